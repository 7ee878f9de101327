// Checkpoint chains: numbering and hiding, one visible checkpoint at a time, each announcing
// its objective and freezing the game behind the objective panel, the hand-over to the next,
// the pass after the last, and the trigger volume's watcher.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "content/panels/ResultPanels.h"
#include "content/ui/Widgets.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/game_state/_EventManager.h"
#include "game/game_state/_GameManager.h"
#include "game/gameplay/CollisionDetectionManager.h"
#include "game/levels/Checkpoint.h"
#include "game/levels/CheckpointGate.h"
#include "game/levels/CheckpointManager_ViewPresenter.h"
#include "game/levels/Checkpoint_Behaviour.h"
#include "game/levels/ObjectivePanel_ViewPresenter.h"
#include "game/levels/_GameplayManager.h"
#include "game/levels/_UIController.h"
#include "support/ObjectivePanelScene.h"
#include "support/RideOutcomes.h"

using namespace game;
using engine::GameObject;
using engine::Vec2;
using engine::World;

namespace {

// One simulated frame in seconds; run() converts a duration into a whole number of these steps.
constexpr double kFrame = 1.0 / 60;

// Members are initialised in the order they are declared, so the world has to stay above outcomes,
// which is constructed from it. GoogleTest makes a new fixture for each test, so the checkpoint
// list and the pass count start afresh, while the log is shared and has to be cleared by hand.
struct Checkpoints : ::testing::Test {
  World w;
  content::panels::ResultPanels ui;
  GameObject* objectivePanel = nullptr;
  engine::Text* objectiveText = nullptr;
  GameObject* chainObject = nullptr;
  CheckpointManager_ViewPresenter* chain = nullptr;
  // Filled in creation order, so cps[i] is the checkpoint expected to get ID i. buildChain()
  // appends without clearing, so call it once per test.
  std::vector<Checkpoint*> cps;
  testing_support::RideOutcomes outcomes{w, "checkpoints_test"};

  void SetUp() override {
    engine::log::clear();
    w.build([&] {
      w.createObject("_GameManager").addComponent<_GameManager>();
      auto scene = testing_support::buildObjectivePanelScene(w);
      ui = scene.ui;
      objectivePanel = scene.objectivePanel;
      objectiveText = scene.objectiveText;
    });
    // Parks the panel at the away marker, so that a later onScreen() proves the panel was really
    // moved rather than left where the scene placed it.
    objectivePanel->transform().setPosition(ui.awayMarker->transform().position());
    w.step(kFrame);
  }

  // A chain of n checkpoints ("CP0".."CPn-1", objectives "Objective 0"...), each with its gate
  // (first child, the waypoint) and its objective marker. The chain object starts hidden.
  void buildChain(int n) {
    // The chain object is switched off before its component and children are added. The tests then
    // choose the moment the chain starts with setActive(true), when all its checkpoints already
    // exist and can be collected.
    w.build([&] {
      chainObject = &w.createObject("Chain");
      chainObject->setActive(false);
      chain = &chainObject->addComponent<CheckpointManager_ViewPresenter>();
      for (int i = 0; i < n; ++i) {
        auto& o = w.createObject("CP" + std::to_string(i), chainObject);
        auto& cp = o.addComponent<Checkpoint>();
        cp._checkpointObjective = "Objective " + std::to_string(i);
        // The gate has to be created before the marker: the first child becomes the waypoint, and
        // the first test expects that to be "Gate0".
        auto& gate = w.createObject("Gate" + std::to_string(i), &o);
        gate.addComponent<Checkpoint_Behaviour>();
        cp.Checkpoint_Objectives_GO = &w.createObject("Marker" + std::to_string(i), &o);
        cps.push_back(&cp);
      }
    });
  }
  void run(double seconds) {
    // Rounds instead of truncating, because a quotient such as 0.35 / (1/60) may land just under
    // 21 and would lose a frame. So run(0.35) is 21 steps, run(0.1) is 6 and run(0.45) is 27.
    for (long i = std::lround(seconds / kFrame); i > 0; --i) w.step(kFrame);
  }
  // Goes through the panel's own button, so the tests resume the game the way a player's click
  // does.
  void ok() { objectivePanel->findChild("ObjectiveOK")->getComponent<engine::Button>()->press(); }
  // Judges by position and not by the active flag, with a small tolerance for float error.
  bool onScreen() {
    return glm::length(objectivePanel->transform().position() - ui.onScreenMarker->transform().position()) < 1e-3f;
  }
  // Reads each checkpoint's own flag in chain order, so one comparison covers the whole chain:
  // {true, false, false} means only the first is showing.
  std::vector<bool> shown() {
    std::vector<bool> v;
    for (auto* c : cps) v.push_back(c->gameObject().activeSelf());
    return v;
  }
};

TEST_F(Checkpoints, ChainOfThreeNumberedHiddenThenTheFirstAnnouncesItselfAndFreezes) {
  buildChain(3);
  // Switching the chain on does all its set-up inside this call: no frame is stepped before the
  // expectations on numbering, visibility and objective text.
  chainObject->setActive(true);
  ASSERT_EQ(chain->checkpoints.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(chain->checkpoints[static_cast<std::size_t>(i)].get(), cps[static_cast<std::size_t>(i)]);
    EXPECT_EQ(cps[static_cast<std::size_t>(i)]->ID, i);
  }
  EXPECT_EQ(shown(), (std::vector<bool>{true, false, false}));
  EXPECT_EQ(chain->_current_active_checkpoint.get(), cps[0]);
  EXPECT_TRUE(cps[0]->isActivated);
  EXPECT_FALSE(cps[1]->isActivated);
  EXPECT_EQ(cps[0]->waypoint_position->name(), "Gate0");
  EXPECT_EQ(objectiveText->text, "Objective 0");
  EXPECT_TRUE(objectivePanel->activeSelf());

  // 21 frames, 0.35 s, is still short of the 0.4 s delay. The 6 frames after it bring the total to
  // 0.45 s, so the freeze must fall between the two checks.
  run(0.35);
  EXPECT_DOUBLE_EQ(w.time().timeScale, 1);
  run(0.1);
  EXPECT_DOUBLE_EQ(w.time().timeScale, 0) << "frozen 0.4 s after it was shown";
  EXPECT_TRUE(engine::log::contains("--- >>> Doing Timescale 0 :D"));
  EXPECT_TRUE(onScreen());
  ok();
  EXPECT_DOUBLE_EQ(w.time().timeScale, 1);
}

TEST_F(Checkpoints, EachCompletionHandsOverToTheNextAndTheLastPassesTheLevel) {
  buildChain(3);
  chainObject->setActive(true);
  // Half a second takes the game past the first freeze, and OK then releases it, so the freeze
  // checked further down can only come from the second checkpoint.
  run(0.5);
  ok();
  run(1);

  // Cleared so that the lines matched below belong to this completion and not to the start of the
  // chain.
  engine::log::clear();
  cps[0]->Update_Checkpoint();
  EXPECT_TRUE(engine::log::contains("Update checkpoint called"));
  EXPECT_TRUE(engine::log::contains("Checkpoint completed called"));
  EXPECT_TRUE(engine::log::contains("Getting Next checkopoint: CP1"));
  EXPECT_TRUE(engine::log::contains("Next checkpoint id: 1"));
  EXPECT_TRUE(cps[0]->isCompleted);
  EXPECT_FALSE(cps[0]->isActivated);
  EXPECT_EQ(shown(), (std::vector<bool>{false, true, false}));
  EXPECT_EQ(chain->_current_active_checkpoint.get(), cps[1]);
  EXPECT_EQ(objectiveText->text, "Objective 1");
  run(0.45);
  EXPECT_TRUE(onScreen());
  EXPECT_DOUBLE_EQ(w.time().timeScale, 0) << "the next one freezes the game again";
  ok();
  run(1);

  cps[1]->Update_Checkpoint();
  EXPECT_EQ(shown(), (std::vector<bool>{false, false, true}));
  run(0.5);
  ok();
  EXPECT_EQ(outcomes.passed, 0);

  // Checkpoint 2 has no successor, so its completion ends in the pass instead of a hand-over,
  // within the same call.
  engine::log::clear();
  cps[2]->Update_Checkpoint();
  EXPECT_TRUE(engine::log::contains("Level Completed"));
  EXPECT_EQ(outcomes.passed, 1);
  EXPECT_TRUE(cps[2]->isCompleted);
  EXPECT_EQ(shown(), (std::vector<bool>{false, false, true})) << "the last stays visible";
  cps[2]->Update_Checkpoint();
  EXPECT_EQ(outcomes.passed, 1) << "a completed checkpoint passes nothing again";
}

TEST_F(Checkpoints, AChainOfOnePassesAtOnce) {
  buildChain(1);
  // The only checkpoint is both first and last, so its first report goes straight to the pass. No
  // frame has run since the chain started, which shows that completion does not wait for the
  // objective panel.
  chainObject->setActive(true);
  EXPECT_EQ(shown(), (std::vector<bool>{true}));
  cps[0]->Update_Checkpoint();
  EXPECT_EQ(outcomes.passed, 1);
  EXPECT_TRUE(engine::log::contains("Level Completed"));
  EXPECT_TRUE(cps[0]->gameObject().activeSelf());
}

TEST_F(Checkpoints, ARepeatedReportAdvancesTheChainOnce) {
  buildChain(3);
  chainObject->setActive(true);
  cps[0]->Update_Checkpoint();
  engine::log::clear();
  // The second report is still logged on entry but stops before the completion step, which is why
  // one line is expected and the other is not.
  cps[0]->Update_Checkpoint();
  EXPECT_TRUE(engine::log::contains("Update checkpoint called"));
  EXPECT_FALSE(engine::log::contains("Checkpoint completed called"));
  EXPECT_EQ(chain->_current_active_checkpoint.get(), cps[1]);
  EXPECT_EQ(shown(), (std::vector<bool>{false, true, false}));
  EXPECT_EQ(outcomes.passed, 0);
}

TEST_F(Checkpoints, AnIndexOutsideTheChainChangesNothing) {
  buildChain(2);
  chainObject->setActive(true);
  // With two checkpoints the valid indexes are 0 and 1, so these are the nearest values outside on
  // either side.
  for (int id : {2, -1}) {
    engine::log::clear();
    chain->Update_CheckpointManager(id);
    EXPECT_TRUE(engine::log::contains(engine::cat("Checkpoint chain Chain: no checkpoint ", id, " (0 to 1)")));
    EXPECT_EQ(chain->_current_active_checkpoint.get(), cps[0]);
  }
  EXPECT_EQ(shown(), (std::vector<bool>{true, false}));
  // A valid index still works after the refused ones, and it moves the chain without the first
  // checkpoint being completed.
  chain->Update_CheckpointManager(1);
  EXPECT_EQ(chain->_current_active_checkpoint.get(), cps[1]);
}

TEST_F(Checkpoints, EnablingTheChainAgainShowsTheFirstAgain) {
  buildChain(3);
  chainObject->setActive(true);
  // Two completions move the chain on to its third checkpoint, so finding the first one current
  // again shows that enabling starts over instead of resuming.
  cps[0]->Update_Checkpoint();
  cps[1]->Update_Checkpoint();
  chainObject->setActive(false);
  chainObject->setActive(true);
  EXPECT_EQ(chain->_current_active_checkpoint.get(), cps[0]);
  EXPECT_TRUE(cps[0]->gameObject().activeSelf());
  EXPECT_TRUE(cps[0]->isCompleted) << "nothing resets a completion";
}

TEST_F(Checkpoints, AChildWithoutACheckpointIsLeftOutWithAnErrorLine) {
  // Built by hand because buildChain() gives every child a Checkpoint. The stray sits between the
  // two real ones, so a numbering taken from child positions would give B the ID 2 instead of 1.
  w.build([&] {
    chainObject = &w.createObject("Chain");
    chainObject->setActive(false);
    chain = &chainObject->addComponent<CheckpointManager_ViewPresenter>();
    auto& a = w.createObject("A", chainObject);
    cps.push_back(&a.addComponent<Checkpoint>());
    w.createObject("A_Gate", &a);
    w.createObject("Stray", chainObject);
    auto& b = w.createObject("B", chainObject);
    cps.push_back(&b.addComponent<Checkpoint>());
    w.createObject("B_Gate", &b);
  });
  chainObject->setActive(true);
  EXPECT_TRUE(engine::log::contains("Checkpoint chain Chain: 'Stray' has no Checkpoint and is left out"));
  ASSERT_EQ(chain->checkpoints.size(), 2u);
  EXPECT_EQ(cps[1]->ID, 1);
  // The hand-over has to step over the stray as well: from A, index 0, to B, index 1 in the
  // collected list.
  cps[0]->Update_Checkpoint();
  EXPECT_EQ(chain->_current_active_checkpoint.get(), cps[1]);
}

TEST_F(Checkpoints, TheOtherOperationsAndCachedLookups) {
  GameObject* gmObject = nullptr;
  w.build([&] {
    gmObject = &w.createObject("_GameplayManager");
    gmObject->addComponent<_GameplayManager>();
  });
  buildChain(2);
  chainObject->setActive(true);
  EXPECT_EQ(chain->mGameplayManager(), gmObject->getComponent<_GameplayManager>());
  EXPECT_EQ(cps[1]->mCheckpointManager(), chain);
  EXPECT_EQ(cps[0]->mUIController(), ui.controller);
  cps[1]->Initialize_Checkpoint();
  EXPECT_TRUE(cps[1]->isActivated);
  // Sets the scale to 1 first, so the 0 below can only come from CheckpointTimer(), which freezes
  // at once without a frame being stepped.
  w.setTimeScale(1);
  cps[0]->CheckpointTimer();
  EXPECT_DOUBLE_EQ(w.time().timeScale, 0);
}

TEST_F(Checkpoints, TheVolumesWatcherFindsItsChainTwoLevelsUp) {
  buildChain(2);
  chainObject->setActive(true);
  // The watcher is checked after a frame has run; the path it has to climb is Gate0, CP0, Chain.
  w.step(kFrame);
  auto* watcher = cps[0]->gameObject().findChild("Gate0")->getComponent<Checkpoint_Behaviour>();
  EXPECT_EQ(watcher->checkpoint_parent.get(), chain);
  EXPECT_FALSE(engine::log::contains("checkpoint parent is still null"));
  EXPECT_NE(watcher->_Game_Manager(), nullptr);

  // Only a collider tagged "helicopter" is noticed, and nothing else happens.
  GameObject* heli = nullptr;
  GameObject* car = nullptr;
  w.build([&] {
    heli = &w.createObject("Heli");
    heli->setTag("helicopter");
    heli->addComponent<engine::BoxCollider>();
    car = &w.createObject("Car");
    car->setTag("Player");
    car->addComponent<engine::BoxCollider>();
  });
  // The handler is called directly, so no physics overlap is needed. The car goes first, because
  // the log line must still be absent when the helicopter's turn comes.
  watcher->onTriggerExit(*car->getComponent<engine::BoxCollider>());
  EXPECT_FALSE(engine::log::contains("Deactivating switching button"));
  watcher->onTriggerExit(*heli->getComponent<engine::BoxCollider>());
  EXPECT_TRUE(engine::log::contains("Deactivating switching button"));
  EXPECT_EQ(chain->_current_active_checkpoint.get(), cps[0]);
  EXPECT_FALSE(cps[0]->isCompleted);
}

TEST_F(Checkpoints, AWatcherWithoutAChainSaysSoAndKeepsRunning) {
  GameObject* lone = nullptr;
  // The gate has a parent but no grandparent, so there is nothing two levels up to find. The
  // watcher is expected to log that and stay enabled.
  w.build([&] {
    auto& parent = w.createObject("Parent");
    lone = &w.createObject("LoneGate", &parent);
    lone->addComponent<Checkpoint_Behaviour>();
  });
  w.step(kFrame);
  EXPECT_TRUE(engine::log::contains("checkpoint parent is still null"));
  EXPECT_TRUE(lone->getComponent<Checkpoint_Behaviour>()->isActiveAndEnabled());
}

TEST_F(Checkpoints, AGateHandsItsCheckpointToThePlayersCollisionComponentOnce) {
  buildChain(2);
  GameObject *player = nullptr, *truck = nullptr, *stranger = nullptr;
  w.build([&] {
    for (auto* cp : cps)
      cp->gameObject().findChild("Gate" + std::to_string(cp == cps[0] ? 0 : 1))->addComponent<CheckpointGate>();
    // Cars carry their colliders on children, as the player cars do.
    auto vehicle = [&](const char* name, const char* tag, bool reporting) {
      auto& root = w.createObject(name);
      root.setTag(tag);
      // The truck has the component but the wrong tag, and the stranger has the tag but no
      // component, so each fails exactly one of the two conditions.
      if (reporting) root.addComponent<CollisionDetectionManager>();
      w.createObject(std::string(name) + "_Body", &root).addComponent<engine::BoxCollider>();
      return &root;
    };
    player = vehicle("PlayerCar", "Player", true);
    truck = vehicle("Truck", "Truck", true);
    stranger = vehicle("Stranger", "Player", false);
  });
  chainObject->setActive(true);
  w.step(kFrame);
  auto* gate = cps[0]->gameObject().findChild("Gate0")->getComponent<CheckpointGate>();
  // Tag and component sit on the root while the collider is on its first child, so the gate has to
  // get from the collider it is handed to the car above it.
  auto collider = [](GameObject* car) { return car->children().front()->getComponent<engine::BoxCollider>(); };

  gate->onTriggerEnter(*collider(truck));
  gate->onTriggerEnter(*collider(stranger));
  // Waits as long as the accepted case below does, so a report that arrived a few frames late
  // would still be caught here.
  run(0.1);
  EXPECT_FALSE(cps[0]->isCompleted) << "only the player's reporting car counts";
  // Refused cars must not use up the gate's single report, or the player's entry below would be
  // ignored.
  EXPECT_FALSE(gate->reported());

  gate->onTriggerEnter(*collider(player));
  gate->onTriggerEnter(*collider(player));  // a second collider of the same car
  run(0.1);
  EXPECT_TRUE(engine::log::contains("Case 0"));
  EXPECT_TRUE(cps[0]->isCompleted);
  EXPECT_FALSE(cps[0]->Checkpoint_Objectives_GO->activeSelf()) << "its objective marker is put away";
  EXPECT_EQ(chain->_current_active_checkpoint.get(), cps[1]);
  EXPECT_TRUE(gate->reported());
  // Counts entries, since contains() cannot tell one report from two. The log has not been cleared
  // since SetUp(), so the count covers the whole test.
  int reports = 0;
  for (const auto& e : engine::log::history())
    if (e.text == "Update checkpoint called") ++reports;
  EXPECT_EQ(reports, 1) << "the gate reports once";
}

}  // namespace
