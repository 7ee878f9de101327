#pragma once
// The ride's result interface and the one-per-game ad managers, for the scene builders.
//
// Ride scenes ("Scene_Gameplay", "Scene_Play"): call buildResultPanels once while building the
// scene, after the HUD and the objective panel exist, passing them in:
//
//   content::panels::ResultPanelsSetup s;
//   s.canvas = &hud;                 // the panels and their two markers go under it
//   s.objectivePanel = &panel;       // the ObjectivePanel_ViewPresenter (its OK gets OK_Objective_Panel)
//   s.timerText = &timerText;        // optional: the ride's own timer / level labels
//   auto ui = content::panels::buildResultPanels(w, s);
//   // ui.raceFinished is the banner the player car shows at the finish.
//
// It creates the results controller on an object named "UI", the level-passed, game-over,
// pause and rate panels (off screen) with their controls bound to the controller, the pause
// button, and the hidden race-finished banner.
//
// Opening scene: addAdManagers creates the ad caller, the ad facade and the ad hook, which then
// live for the whole run.
#include "engine/core/World.h"
#include "engine/ui/Text.h"

namespace game {
class ObjectivePanel_ViewPresenter;
class _UIController;
}  // namespace game

namespace content::panels {

struct ResultPanelsSetup {
  engine::GameObject* canvas = nullptr;  // parent of everything built here; none: a new "ResultsCanvas"
  // The scene's objective panel, slid by the controller.
  game::ObjectivePanel_ViewPresenter* objectivePanel = nullptr;
  engine::Text* timerText = nullptr;  // the ride's timer label; none: one is made (hidden)
  engine::Text* levelText = nullptr;  // the level name label; none: one is made
};

struct ResultPanels {
  game::_UIController* controller = nullptr;
  engine::GameObject* levelPassed = nullptr;
  engine::GameObject* gameOver = nullptr;
  engine::GameObject* pause = nullptr;
  engine::GameObject* rate = nullptr;
  engine::GameObject* raceFinished = nullptr;  // hidden until the player car shows it
  engine::GameObject* onScreenMarker = nullptr;
  engine::GameObject* awayMarker = nullptr;
};

// Control names (for scenarios: `click Passed_Next`):
//   level-passed: Passed_Next, Passed_Restart, Passed_Menu, Passed_DoubleReward
//   game-over:    Failed_Restart, Failed_Menu, Failed_Revive, Failed_DoubleReward
//   pause:        PauseButton (opens), Pause_Resume, Pause_Restart, Pause_Menu
//   rate:         Rate_Star0 ... Rate_Star4, Rate_Rate, Rate_Later
ResultPanels buildResultPanels(engine::World& w, const ResultPanelsSetup& setup = {});

// The ad caller (AdCalls), the ad facade (VelmoraAdsManager) and the ad hook (_AdsManager).
void addAdManagers(engine::World& w);

}  // namespace content::panels
