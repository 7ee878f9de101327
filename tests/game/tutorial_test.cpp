// The tutorial scene: objectives one after another behind OK and seven seconds, then the
// level framework's gameplay scene two seconds after the last; and what happens past the end.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "content/ui/Widgets.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Text.h"
#include "game/levels/TutorialManager.h"
#include "game/levels/TutorialUIManager.h"

using namespace game;
using engine::GameObject;
using engine::Vec2;
using engine::World;

namespace {

constexpr double kFrame = 1.0 / 60;

// t and ui point at objects of the Tutorial scene, so once GamePlay has loaded the tests look only
// at the scene name and the log.
struct Tutorial : ::testing::Test {
  World w;
  TutorialManager* t = nullptr;
  TutorialUIManager* ui = nullptr;

  void SetUp() override {
    // The log is shared by the whole process, and lines from an earlier test would satisfy these
    // searches.
    engine::log::clear();
    w.scenes().add("Tutorial", [](World&) {});
    w.scenes().add("GamePlay", [](World& world) { world.createObject("GamePlayRoot"); });
  }
  // Steps once after loading the empty scene, before creating anything, and once more at the end
  // so that both managers have started when a test looks. The panel begins hidden, so a visible
  // one was opened by the managers.
  void build(std::vector<std::string> objectives) {
    w.loadScene("Tutorial");
    w.step(kFrame);
    w.build([&] {
      t = &w.createObject("TutorialManager").addComponent<TutorialManager>();
      t->_tutorialObjectives = std::move(objectives);
      auto& canvas = w.createObject("Canvas");
      ui = &canvas.addComponent<TutorialUIManager>();
      auto& panel = content::ui::widget(w, "ObjectivePanel", &canvas, Vec2(0.5f, 0.5f), Vec2(0, 0), Vec2(800, 300));
      panel.setActive(false);
      ui->_objectivePanel = &panel;
      ui->_objectiveText =
          &content::ui::label(w, "ObjectiveText", &panel, Vec2(0.5f, 0.5f), Vec2(0, 0), Vec2(700, 200), "", 30);
    });
    w.step(kFrame);
  }
  void run(double seconds) {
    for (long i = std::lround(seconds / kFrame); i > 0; --i) w.step(kFrame);
  }
  bool panelShown() { return ui->_objectivePanel->activeSelf(); }
  std::string text() { return ui->_objectiveText->text; }
};

TEST_F(Tutorial, ThreeObjectivesThenTheGameplayScene) {
  build({"Drive", "Steer", "Brake"});
  EXPECT_TRUE(engine::log::contains("Tutorial scene"));
  EXPECT_TRUE(engine::log::contains("Reset UI called"));
  EXPECT_TRUE(engine::log::contains("Objective No: 0"));
  EXPECT_TRUE(engine::log::contains("Set Objective"));
  EXPECT_EQ(w.store().getInt("Tutorial_Shown", 0), 1);
  EXPECT_EQ(t->_tutorialTextCounter, 0);
  EXPECT_TRUE(panelShown());
  EXPECT_EQ(text(), "Drive");

  ui->Objective_OK_Pressed();
  EXPECT_FALSE(panelShown());
  // 6.9 s and then 0.2 s bracket the seven-second wait: still hidden before it, shown just after.
  run(6.9);
  EXPECT_FALSE(panelShown());
  run(0.2);
  EXPECT_TRUE(panelShown());
  EXPECT_EQ(text(), "Steer");
  EXPECT_TRUE(engine::log::contains("Objective No: 1"));

  // Cleared so that the two absence checks below cover only the step to the last objective.
  engine::log::clear();
  ui->Objective_OK_Pressed();
  run(7.1);
  EXPECT_TRUE(panelShown());
  EXPECT_EQ(text(), "Brake");
  EXPECT_EQ(t->_tutorialTextCounter, 2);
  EXPECT_FALSE(engine::log::contains("Objective No: 2")) << "the last is shown without Set_Objective's lines";
  EXPECT_FALSE(engine::log::contains("Set Objective"));
  // The last objective appeared about 0.1 s ago, so this reaches 1.9 s, short of the two-second
  // delay. The next 0.3 s crosses it.
  run(1.8);
  EXPECT_EQ(w.activeSceneName(), "Tutorial");
  run(0.3);
  EXPECT_TRUE(engine::log::contains("Load Gameplay Called from TutorialManager"));
  EXPECT_EQ(w.activeSceneName(), "GamePlay");
}

// With one entry, index 0 is already the last, so OK must show it again and queue the gameplay
// scene instead of moving the counter on.
TEST_F(Tutorial, OneObjectiveStaysOnItAndLeadsOnToTheGame) {
  build({"Only one"});
  ui->Objective_OK_Pressed();
  run(7.1);
  EXPECT_TRUE(panelShown()) << "the last objective is shown again";
  EXPECT_EQ(text(), "Only one");
  EXPECT_EQ(t->_tutorialTextCounter, 0) << "never past the end";
  for (const auto& e : engine::log::history()) EXPECT_NE(e.level, engine::LogLevel::Error) << e.text;
  run(2.1);
  EXPECT_EQ(w.activeSceneName(), "GamePlay");
}

// The first call moves from 0 to 1 and queues the load; the second finds the counter at the end.
// No step runs between them, so a duplicate would still be waiting in pendingInvokes.
TEST_F(Tutorial, ASecondNextOnTheLastObjectiveLoadsTheGameOnce) {
  build({"First", "Last"});
  t->Next_Objective();
  EXPECT_EQ(text(), "Last");
  t->Next_Objective();
  EXPECT_EQ(text(), "Last");
  EXPECT_EQ(t->_tutorialTextCounter, 1);
  int loads = 0;
  for (auto& p : w.pendingInvokes())
    if (p.op == "Load_Gameplay") ++loads;
  EXPECT_EQ(loads, 1);
}

// Even index 0 is out of range here, so start-up logs the error. Next_Objective must still queue
// the load, which 2.1 s is enough to reach.
TEST_F(Tutorial, NoObjectivesIsAnErrorThatStillLeadsToTheGame) {
  build({});
  EXPECT_TRUE(engine::log::contains("Tutorial: no objective 0 (there are 0)"));
  t->Next_Objective();
  run(2.1);
  EXPECT_EQ(w.activeSceneName(), "GamePlay");
}

TEST_F(Tutorial, SetObjectiveOutsideTheListChangesNothing) {
  build({"A", "B"});
  t->Set_Objective(5);
  EXPECT_TRUE(engine::log::contains("Tutorial: no objective 5 (there are 2)"));
  EXPECT_EQ(text(), "A");
  // build() never links the two managers, so each accessor has to find the other by itself.
  EXPECT_EQ(ui->mTutorialManager(), t);
  EXPECT_EQ(t->mTutorialUIManager(), ui);
}

}  // namespace
