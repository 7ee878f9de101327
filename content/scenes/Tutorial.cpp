// "Tutorial": the level framework's practice drive. The player's car stands on the course with
// the tutorial's objective panel over it; every OK hands (or leaves) the car to the player,
// hides the panel, and 7 s later the next objective comes; 2 s after the last one is shown the
// first level begins ("GamePlay"). The level selection's tutorial control leads here.
//
// It pauses as every ride does: the pause control in the corner, Escape and the gamepad's B,
// Start or Back open the pause panel of the ride's results controller (RESUME; RESTART starts
// the practice over; MENU). The panel slows the drive, and with it the wait for the next
// objective, to a tenth; the results controller's other panels never come, as nothing here
// passes or fails a level.
#include "content/levels/LevelCatalog.h"
#include "content/levels/LevelDrive.h"
#include "content/panels/ResultPanels.h"
#include "content/scenes/Common.h"
#include "content/scenes/SceneBuilders.h"
#include "content/tuning/Levels.h"
#include "content/ui/Style.h"
#include "content/ui/Widgets.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/app_flow/SceneChange.h"
#include "game/app_flow/SceneNames.h"
#include "game/game_state/ControllersManager.h"
#include "game/levels/LevelRide.h"
#include "game/levels/LevelStartPoint.h"
#include "game/levels/TutorialManager.h"
#include "game/levels/TutorialUIManager.h"

namespace content::scenes {

void buildTutorial(engine::World& w) {
  using engine::Vec2;
  w.createObject(game::sceneNames::kTutorial);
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
  // The panel holds the car back while it shows: the dim layer over the drive and its card.
  auto& panel = ui::fill(w, "TutorialPanel", d.hud);
  ui::scrim(panel);
  panel.setActive(false);
  auto& card = ui::card(w, "TutorialCard", &panel, ui::kCentre, Vec2(0, 0), Vec2(800, 380), "panel_objective");
  ui::heading(w, "TutorialTitle", &card, ui::kTop, Vec2(0, -30), Vec2(740, 60), "HOW TO DRIVE", ui::style::kTitle);
  ui._objectiveText =
      &ui::label(w, "TutorialText", &card, ui::kTop, Vec2(0, -104), Vec2(720, 140), "", ui::style::kHeading);
  ui._objectivePanel = &panel;
  auto& ok = ui::textButton(w, "TutorialOK", &card, ui::kBottom, Vec2(0, 30), Vec2(240, 72), "OK", ui::style::kButton);
  ok.bind(ui, &game::TutorialUIManager::Objective_OK_Pressed);
  ok.bind(*d.ride, &game::LevelRide::Start_Ride);

  panels::ResultPanelsSetup results;
  results.canvas = d.hud;
  results.timerText = d.timerText;
  results.levelText = d.levelText;
  panels::buildResultPanels(w, results);
  // RESTART starts the practice over, from its first objective.
  if (const engine::SceneDef* self = w.scenes().find(game::sceneNames::kTutorial))
    if (engine::GameObject* restart = w.findIncludingInactive("Pause_Restart"))
      if (auto* b = restart->getComponent<engine::Button>()) {
        b->onClick.clear();
        b->bind(restart->addComponent<game::SceneChange>(), &game::SceneChange::ChangeScene, self->buildIndex);
      }
}

}  // namespace content::scenes
