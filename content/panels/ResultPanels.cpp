#include "content/panels/ResultPanels.h"

#include "content/panels/FinishingOrderBoard.h"
#include "content/panels/RatePrompt.h"
#include "content/tuning/Tune.h"
#include "content/ui/Widgets.h"

#include <string>

#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"
#include "game/levels/Gameover_ViewPresenter.h"
#include "game/levels/LevelComplete_ViewPresenter.h"
#include "game/levels/MainUI_ViewPresenter.h"
#include "game/levels/PausePanel_ViewPresenter.h"
#include "game/levels/ScoreUpdate.h"
#include "game/levels/_UIController.h"
#include "game/rewards/AdCalls.h"
#include "game/rewards/VelmoraAdsManager.h"
#include "game/rewards/_AdsManager.h"

namespace content::panels {
namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using engine::World;

// Panels sit at their layout rectangle plus their transform's offset: the on-screen marker
// is no offset, the off-screen one lifts a panel well above the top of the screen.
const Vec3 kOnScreen(0, 0, 0);
const Vec3 kAway(0, 2000, 0);

using ui::widget;

engine::Text& label(World& w, const std::string& name, GameObject* parent, Vec2 pos, const std::string& text, int size) {
  return ui::label(w, name, parent, Vec2(0.5f, 0.5f), pos, Vec2(320, 80), text, size);
}

engine::Button& button(World& w, const std::string& name, GameObject* parent, Vec2 pos, const char* sprite) {
  return ui::button(w, name, parent, Vec2(0.5f, 0.5f), pos, Vec2(220, 110), sprite);
}

GameObject& panel(World& w, const std::string& name, GameObject* parent, const char* sprite, Vec2 size) {
  GameObject& o = widget(w, name, parent, Vec2(0.5f, 0.5f), Vec2(0, 0), size);
  o.addComponent<engine::Image>().sprite = sprite;
  o.transform().setLocalPosition(kAway);  // every panel waits off screen
  return o;
}

// The final-position label of a result panel: enabled by the result flow.
game::ScoreUpdate& finalPosition(World& w, GameObject& p, const std::string& prefix) {
  auto& s = p.addComponent<game::ScoreUpdate>();
  s.setEnabled(false);
  label(w, prefix + "_PositionTitle", &p, Vec2(-120, 130), "Position", 40);
  s.POS = &label(w, prefix + "_Position", &p, Vec2(120, 130), "-", 56);
  return s;
}

bool hasBinding(const engine::Button& b, void (game::_UIController::*op)()) {
  for (const auto& c : b.onClick)
    if (c.calls(op)) return true;
  return false;
}

}  // namespace

ResultPanels buildResultPanels(World& w, const ResultPanelsSetup& setup) {
  ResultPanels out;
  GameObject* canvas = setup.canvas;
  if (!canvas) {
    canvas = &w.createObject("ResultsCanvas");
    canvas->addComponent<engine::UiRect>();
  }

  auto& onScreen = w.createObject("PanelPosition", canvas);
  onScreen.transform().setLocalPosition(kOnScreen);
  auto& away = w.createObject("AwayPosition", canvas);
  away.transform().setLocalPosition(kAway);
  out.onScreenMarker = &onScreen;
  out.awayMarker = &away;

  auto& uiObj = w.createObject("UI", canvas);
  auto& ui = uiObj.addComponent<game::_UIController>();
  out.controller = &ui;
  tuning::tune(ui);
  ui._samplePanelPosition = &onScreen;
  ui._sampleAwayPosition = &away;
  if (GameObject* cam = w.findWithTag("MainCamera")) ui.MainCamera = cam;

  // The in-ride interface: timer, level name, pause button.
  auto& mainUIObj = w.createObject("MainUI", canvas);
  auto& mainUI = mainUIObj.addComponent<game::MainUI_ViewPresenter>();
  engine::Text* timer = setup.timerText;
  if (!timer) {
    timer = &label(w, "Timer_Text", &mainUIObj, Vec2(0, 0), "", 40);
    timer->gameObject().setActive(false);
  }
  mainUI.Timer_Text = timer;
  mainUI.LevelText = setup.levelText ? setup.levelText : &label(w, "LevelText", &mainUIObj, Vec2(0, 480), "", 36);
  auto& pauseButton = button(w, "PauseButton", &mainUIObj, Vec2(-820, 440), "button_pause");
  pauseButton.bind(ui, &game::_UIController::Toggle_Pause, true);
  pauseButton.navigable = false;  // the back key and the gamepad's B and Start pause the ride
  mainUI.btn_pauseButton = &pauseButton;
  ui.mainUI_panel = &mainUI;

  // Level passed.
  auto& passed = panel(w, "LevelPassedPanel", canvas, "panel_level_passed", Vec2(1000, 700));
  auto& complete = passed.addComponent<game::LevelComplete_ViewPresenter>();
  label(w, "Passed_Title", &passed, Vec2(0, 260), "Level Complete", 64);
  ui.CompleteCash = &label(w, "CompleteCash", &passed, Vec2(-160, 20), "0", 52);
  ui.CompleteGem = &label(w, "CompleteGem", &passed, Vec2(160, 20), "0", 52);
  finalPosition(w, passed, "Passed");
  complete.next_btn = &button(w, "Passed_Next", &passed, Vec2(280, -240), "button_next");
  complete.restartLevel_btn = &button(w, "Passed_Restart", &passed, Vec2(0, -240), "button_restart");
  complete.mainMenu_btn = &button(w, "Passed_Menu", &passed, Vec2(-280, -240), "button_menu");
  complete.next_btn->bind(ui, &game::_UIController::Next_Level);
  complete.restartLevel_btn->bind(ui, &game::_UIController::Restart_Game);
  complete.mainMenu_btn->bind(ui, &game::_UIController::Main_Menu);
  auto& x2complete = button(w, "Passed_DoubleReward", &passed, Vec2(0, -100), "button_double_reward");
  x2complete.bind(ui, &game::_UIController::DoubleReward, true);
  ui.x2complete = &x2complete.gameObject();
  ui.levelPassed_panel = &complete;
  out.levelPassed = &passed;

  // Game over.
  auto& failed = panel(w, "GameOverPanel", canvas, "panel_game_over", Vec2(1000, 700));
  auto& over = failed.addComponent<game::Gameover_ViewPresenter>();
  label(w, "Failed_Title", &failed, Vec2(0, 260), "Level Failed", 64);
  ui.Failcash = &label(w, "Failcash", &failed, Vec2(-160, 20), "0", 52);
  ui.Failgem = &label(w, "Failgem", &failed, Vec2(160, 20), "0", 52);
  finalPosition(w, failed, "Failed");
  over.restartLevel_btn = &button(w, "Failed_Restart", &failed, Vec2(0, -240), "button_restart");
  over.mainMenu_btn = &button(w, "Failed_Menu", &failed, Vec2(-280, -240), "button_menu");
  over.restartLevel_btn->bind(ui, &game::_UIController::Restart_Game);
  over.mainMenu_btn->bind(ui, &game::_UIController::Main_Menu);
  button(w, "Failed_Revive", &failed, Vec2(280, -240), "button_revive").bind(ui, &game::_UIController::Revive);
  auto& x2fail = button(w, "Failed_DoubleReward", &failed, Vec2(0, -100), "button_double_reward");
  x2fail.bind(ui, &game::_UIController::DoubleReward, false);
  ui.x2fail = &x2fail.gameObject();
  ui.gameOver_panel = &over;
  out.gameOver = &failed;

  // Pause.
  auto& pause = panel(w, "PausePanel", canvas, "panel_pause", Vec2(800, 600));
  auto& pausePresenter = pause.addComponent<game::PausePanel_ViewPresenter>();
  label(w, "Pause_Title", &pause, Vec2(0, 220), "Paused", 64);
  pausePresenter._objectiveText = &label(w, "Pause_Objective", &pause, Vec2(0, 100), "", 36);
  button(w, "Pause_Resume", &pause, Vec2(0, -40), "button_resume").bind(ui, &game::_UIController::Toggle_Pause, false);
  button(w, "Pause_Restart", &pause, Vec2(-200, -200), "button_restart").bind(ui, &game::_UIController::Restart_Game);
  button(w, "Pause_Menu", &pause, Vec2(200, -200), "button_menu").bind(ui, &game::_UIController::Main_Menu);
  ui.pause_panel = &pause;
  out.pause = &pause;

  // Rate prompt: rating hands back to the results (the star row belongs to the rate prompt).
  auto& rate = panel(w, "RateUsPanel", canvas, "panel_rate_us", Vec2(800, 500));
  label(w, "Rate_Title", &rate, Vec2(0, 160), "Enjoying the ride?", 52);
  auto& rateButton = button(w, "Rate_Rate", &rate, Vec2(150, -150), "button_rate");
  button(w, "Rate_Later", &rate, Vec2(-150, -150), "button_later").bind(ui, &game::_UIController::Rateus_Panel_Away);
  ui.Rate_US_Panel = &rate;
  out.rate = &rate;
  addRatePrompt(w, rate, *canvas, ui, rateButton);  // stars, rate button, thanks, and when to ask

  // The finishing order on both result panels, filled when the ride ends.
  showBoardsAtRideEnd(uiObj, addFinishingOrderBoard(w, passed, "Passed"), addFinishingOrderBoard(w, failed, "Failed"));

  // The banner the player car shows at the finish.
  auto& banner = widget(w, "RaceFinished", canvas, Vec2(0.5f, 0.5f), Vec2(0, 200), Vec2(900, 160));
  banner.addComponent<engine::Image>().sprite = "banner_race_finished";
  label(w, "RaceFinished_Text", &banner, Vec2(0, 0), "Race Finished", 72);
  banner.setActive(false);
  ui.RaceFinished = &banner;
  out.raceFinished = &banner;

  // The objective panel: the controller slides it; its OK hands the ride back at time scale 1.
  if (setup.objectivePanel) {
    ui.Objective_Panel = setup.objectivePanel;
    const engine::TypeInfo* t = setup.objectivePanel->typeInfo();
    const engine::FieldInfo* okField = t ? t->findField("ok_btn") : nullptr;
    if (okField && okField->get) {
      engine::Value v = okField->get(*setup.objectivePanel);
      if (v.is<engine::Ref<engine::Component>>())
        if (auto* ok = dynamic_cast<engine::Button*>(v.as<engine::Ref<engine::Component>>().get()))
          if (!hasBinding(*ok, &game::_UIController::OK_Objective_Panel))
            ok->bind(ui, &game::_UIController::OK_Objective_Panel);
    }
  }
  return out;
}

void addAdManagers(World& w) {
  tuning::tune(w.createObject("AdCalls").addComponent<game::AdCalls>());
  auto& facade = w.createObject("VelmoraAdsManager");
  facade.addComponent<game::VelmoraAdsManager>();
  facade.addComponent<game::_AdsManager>();  // goes and stays with the facade
}

}  // namespace content::panels
