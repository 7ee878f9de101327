#pragma once
// The ride interface the level framework talks to, for its tests: a canvas with the objective
// panel (its label and OK control) and the results controller's panels around it. Call inside
// World::build.
#include "content/panels/ResultPanels.h"
#include "content/ui/Widgets.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/levels/ObjectivePanel_ViewPresenter.h"

namespace testing_support {

struct ObjectivePanelScene {
  content::panels::ResultPanels ui;
  engine::GameObject* objectivePanel = nullptr;  // with a child "ObjectiveOK"
  engine::Text* objectiveText = nullptr;
};

inline ObjectivePanelScene buildObjectivePanelScene(engine::World& w) {
  using engine::Vec2;
  ObjectivePanelScene s;
  auto& canvas = w.createObject("Canvas");
  s.objectivePanel = &content::ui::widget(w, "ObjectivePanel", &canvas, Vec2(0.5f, 0.5f), Vec2(0, 0), Vec2(900, 600));
  auto& panel = s.objectivePanel->addComponent<game::ObjectivePanel_ViewPresenter>();
  s.objectiveText =
      &content::ui::label(w, "objective_text", s.objectivePanel, Vec2(0.5f, 0.5f), Vec2(0, 0), Vec2(300, 80), "", 40);
  panel.objective_text = s.objectiveText;
  panel.ok_btn =
      &content::ui::button(w, "ObjectiveOK", s.objectivePanel, Vec2(0.5f, 0), Vec2(0, 90), Vec2(100, 60), "ok");
  content::panels::ResultPanelsSetup setup;
  setup.canvas = &canvas;
  setup.objectivePanel = &panel;
  s.ui = content::panels::buildResultPanels(w, setup);
  return s;
}

}  // namespace testing_support
