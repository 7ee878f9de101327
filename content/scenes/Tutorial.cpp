// "Tutorial": the level framework's practice drive. The player's car stands on the course with
// the tutorial's objective panel over it; every OK hands (or leaves) the car to the player,
// hides the panel, and 7 s later the next objective comes; 2 s after the last one is shown the
// first level begins ("GamePlay"). The level selection's tutorial control leads here.
#include "content/levels/LevelCatalog.h"
#include "content/levels/LevelDrive.h"
#include "content/scenes/Common.h"
#include "content/scenes/SceneBuilders.h"
#include "content/tuning/Levels.h"
#include "content/ui/Widgets.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/game_state/ControllersManager.h"
#include "game/levels/LevelRide.h"
#include "game/levels/LevelStartPoint.h"
#include "game/levels/TutorialManager.h"
#include "game/levels/TutorialUIManager.h"

namespace content::scenes {

void buildTutorial(engine::World& w) {
  using engine::Vec2;
  w.createObject("Tutorial");
  addGameManager(w);
  w.createObject("ControllersManager").addComponent<game::ControllersManager>();
  levels::LevelDrive d = levels::buildLevelDrive(w);
  d.timerText->gameObject().setActive(false);  // no clock in practice
  d.levelText->text = "PRACTICE DRIVE";

  auto& start = w.createObject("StartPoint");
  const float s = tuning::kTutorialStart;
  start.transform().setPositionAndRotation(d.course->pointAt(s) + engine::Vec3(0, 0.9f, 0), d.course->rotationAt(s));
  start.addComponent<game::LevelStartPoint>();

  auto& tutorial = w.createObject("TutorialManager").addComponent<game::TutorialManager>();
  tutorial._tutorialObjectives = levels::tutorialObjectives();

  auto& ui = d.hud->addComponent<game::TutorialUIManager>();
  auto& panel = ui::widget(w, "TutorialPanel", d.hud, Vec2(0.5f, 0.5f), Vec2(0, 60), Vec2(900, 380));
  panel.addComponent<engine::Image>().sprite = "panel_objective";
  panel.setActive(false);
  ui::label(w, "TutorialTitle", &panel, Vec2(0.5f, 1), Vec2(0, -50), Vec2(800, 70), "HOW TO DRIVE", 44);
  ui._objectiveText = &ui::label(w, "TutorialText", &panel, Vec2(0.5f, 0.5f), Vec2(0, 10), Vec2(840, 160), "", 32);
  ui._objectivePanel = &panel;
  auto& ok = ui::button(w, "TutorialOK", &panel, Vec2(0.5f, 0), Vec2(0, 70), Vec2(200, 90), "button_ok");
  ok.bind(ui, &game::TutorialUIManager::Objective_OK_Pressed);
  ok.bind(*d.ride, &game::LevelRide::Start_Ride);
}

}  // namespace content::scenes
