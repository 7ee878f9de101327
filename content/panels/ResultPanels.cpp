/*
 * Builds the interface around a ride: the pause button, the finish banner and the passed,
 * game-over, pause and rate panels, all steered by one _UIController. The controller and its two
 * position markers are made first, because every later step binds a button to the controller or
 * stores a reference in it. Each panel is a full-canvas root that starts at the away position,
 * with its content on a card inside. The pointers handed back in ResultPanels let the calling
 * scene reach the same objects. The ad managers are built separately and share nothing with the
 * panels.
 */
#include "content/panels/ResultPanels.h"

#include "content/panels/FinishingOrderBoard.h"
#include "content/panels/RatePrompt.h"
#include "content/tuning/Tune.h"
#include "content/ui/RideHud.h"
#include "content/ui/Style.h"
#include "content/ui/Widgets.h"

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"
#include "game/levels/Gameover_ViewPresenter.h"
#include "game/levels/LevelComplete_ViewPresenter.h"
#include "game/levels/MainUI_ViewPresenter.h"
#include "game/levels/ObjectivePanel_ViewPresenter.h"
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

using ui::kBottom;
using ui::kBottomLeft;
using ui::kBottomRight;
using ui::kCentre;
using ui::kLeft;
using ui::kTop;
using ui::kTopLeft;
using ui::kTopRight;
using ui::widget;
namespace style = ui::style;

engine::Button& button(World& w, const std::string& name, GameObject* parent, Vec2 anchor, Vec2 pos, Vec2 size,
                       const std::string& caption, const char* sprite = style::kButtonSecondary) {
  return ui::textButton(w, name, parent, anchor, pos, size, caption, sprite, style::kBody);
}

// A panel: the dim layer over the ride, which keeps the pointer off the ride's controls while
// the panel is on screen, with its card in the middle. The panel slides as a whole; its
// content goes on the card.
struct Panel {
  // The full-canvas layer that slides; presenters and ScoreUpdate are added to this object.
  GameObject* root = nullptr;
  // The child that carries the visible content, so positions of labels and buttons are relative to
  // it.
  GameObject* card = nullptr;
};

// The card's name is the panel's name plus "Card", so "PausePanel" holds "PausePanelCard".
Panel panel(World& w, const std::string& name, GameObject* parent, const char* sprite, Vec2 size) {
  GameObject& o = ui::fill(w, name, parent);
  ui::scrim(o);
  o.transform().setLocalPosition(kAway);  // every panel waits off screen
  return {&o, &ui::card(w, name + "Card", &o, kCentre, {0, 0}, size, sprite)};
}

// The final-position label of a result panel: enabled by the result flow.
game::ScoreUpdate& finalPosition(World& w, const Panel& p, const std::string& prefix) {
  // The component sits on the panel's root while the label it refers to sits on the card, inside
  // the well.
  auto& s = p.root->addComponent<game::ScoreUpdate>();
  s.setEnabled(false);
  auto& well = ui::card(w, prefix + "_PositionWell", p.card, kTopLeft, {40, -120}, {200, 150}, style::kInset);
  auto& title = ui::label(w, prefix + "_PositionTitle", &well, kTop, {0, -10}, {180, 26}, "POSITION", style::kLabel);
  title.color = style::kInkMuted;
  // The label reads "-" until a position is written to it.
  s.POS = &ui::heading(w, prefix + "_Position", &well, kBottom, {0, 14}, {180, 90}, "-", 72);
  return s;
}

// The ride's reward on a result panel: coins and gems, each with its icon and caption.
void rewardRow(World& w, GameObject& p, const std::string& prefix, const std::string& caption, engine::Text** coins,
               engine::Text** gems, const std::string& coinName, const std::string& gemName) {
  // The two text pointers are results for the caller, and both must be valid addresses because
  // they are written without a check. The well starts at x 260, 20 to the right of the position
  // well, which runs from 40 to 240.
  auto& well = ui::card(w, prefix + "_RewardWell", &p, kTopLeft, {260, -120}, {300, 150}, style::kInset);
  auto& title = ui::label(w, prefix + "_RewardTitle", &well, kTop, {0, -10}, {280, 26}, caption, style::kLabel);
  title.color = style::kInkMuted;
  *coins = &ui::amount(w, prefix + "_Coins", &well, kTopLeft, {16, -42}, {268, 50}, style::kIconCoin, "COINS", "0",
                       style::kCoinInk);
  (*coins)->gameObject().setName(coinName);
  *gems = &ui::amount(w, prefix + "_Gems", &well, kTopLeft, {16, -94}, {268, 50}, style::kIconGem, "GEMS", "0",
                      style::kGemInk);
  (*gems)->gameObject().setName(gemName);
}

// Looks through the button's click handlers for one that calls the given controller method. Only
// the method is compared, not the object it is bound to; a button with no handlers gives false.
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
    canvas = &ui::fill(w, "ResultsCanvas", nullptr);
  }

  // The markers are empty objects under the same canvas as the panels, so their local positions
  // can be used directly as the panels' on-screen and away positions.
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
  // The camera is looked up once, here, so it has to exist with its tag before this call;
  // otherwise the controller's reference is left as it was.
  if (GameObject* cam = w.findWithTag("MainCamera")) ui.MainCamera = cam;

  // The in-ride interface: timer, level name, pause button.
  auto& mainUIObj = w.createObject("MainUI", canvas);
  auto& mainUI = mainUIObj.addComponent<game::MainUI_ViewPresenter>();
  // A label supplied by the scene is used as it is; the timer plate is built only when there is
  // none, so a ride never gets two timers from here.
  engine::Text* timer = setup.timerText;
  if (!timer) timer = &ui::addTimerPlate(w, mainUIObj, "Timer_Text");
  mainUI.Timer_Text = timer;
  if (setup.levelText) {
    mainUI.LevelText = setup.levelText;
  } else {
    auto& level = ui::heading(w, "LevelText", &mainUIObj, kTop, {0, -128}, {420, 40}, "", style::kBody);
    mainUI.LevelText = &level;
  }
  auto& pauseButton = ui::addHudButton(w, mainUIObj, "PauseButton", 0, "button_pause");
  // The bound argument tells the two uses of Toggle_Pause apart: true here opens the pause, false
  // on Pause_Resume ends it.
  pauseButton.bind(ui, &game::_UIController::Toggle_Pause, true);
  pauseButton.navigable = false;  // the back key and the gamepad's B and Start pause the ride
  mainUI.btn_pauseButton = &pauseButton;
  ui.mainUI_panel = &mainUI;

  // The banner the player car shows at the finish, under the result panels that follow it.
  auto& banner = ui::card(w, "RaceFinished", canvas, kCentre, {0, 150}, {760, 140}, "banner_race_finished");
  // The banner must not catch the pointer while it shows, or it would block controls beneath it.
  // The unchecked access relies on ui::card putting an Image on its object.
  banner.getComponent<engine::Image>()->raycastTarget = false;
  ui::heading(w, "RaceFinished_Text", &banner, kCentre, {0, 0}, {720, 110}, "Race Finished", 64).color = style::kAmber;
  banner.setActive(false);
  ui.RaceFinished = &banner;
  out.raceFinished = &banner;

  // Three 240-wide actions centred at -290, 0 and 290 leave gaps of 50 and span -410 to 410, which
  // is 70 inside each edge of the 960-wide card.
  const Vec2 resultSize(960, 620), actionSize(240, 72);
  // Level passed.
  const Panel passedPanel = panel(w, "LevelPassedPanel", canvas, "panel_level_passed", resultSize);
  auto& passed = *passedPanel.card;
  auto& complete = passedPanel.root->addComponent<game::LevelComplete_ViewPresenter>();
  ui::heading(w, "Passed_Title", &passed, kTop, {0, -32}, {700, 70}, "Level Complete", 56).color = style::kGoodInk;
  // rewardRow fills both pointers; they are locals because the controller's own fields are not
  // plain Text pointers that could be passed by address.
  engine::Text *completeCash = nullptr, *completeGem = nullptr;
  rewardRow(w, passed, "Passed", "RIDE REWARD", &completeCash, &completeGem, "CompleteCash", "CompleteGem");
  ui.CompleteCash = completeCash;
  ui.CompleteGem = completeGem;
  finalPosition(w, passedPanel, "Passed");
  // The level scene finds several of these buttons by name after this function returns and
  // replaces their handlers, so renaming one here silently leaves it with the handler bound below.
  complete.next_btn = &button(w, "Passed_Next", &passed, kBottom, {290, 36}, actionSize, "NEXT LEVEL", style::kButton);
  complete.restartLevel_btn = &button(w, "Passed_Restart", &passed, kBottom, {0, 36}, actionSize, "RESTART");
  complete.mainMenu_btn = &button(w, "Passed_Menu", &passed, kBottom, {-290, 36}, actionSize, "MENU");
  complete.next_btn->bind(ui, &game::_UIController::Next_Level);
  complete.restartLevel_btn->bind(ui, &game::_UIController::Restart_Game);
  complete.mainMenu_btn->bind(ui, &game::_UIController::Main_Menu);
  // The button runs from x 40 to 560, the combined width of the position and reward wells above
  // it, and starts 30 below them.
  auto& x2complete = button(w, "Passed_DoubleReward", &passed, kTopLeft, {40, -300}, {520, 64},
                            "DOUBLE THE REWARD - WATCH A VIDEO", style::kButton);
  // True marks the passed panel's reward; the game-over panel's button passes false to the same
  // method.
  x2complete.bind(ui, &game::_UIController::DoubleReward, true);
  // The controller keeps the button's object, not the Button component, and the same holds for
  // x2fail.
  ui.x2complete = &x2complete.gameObject();
  ui.levelPassed_panel = &complete;
  out.levelPassed = passedPanel.root;

  // Game over.
  const Panel failedPanel = panel(w, "GameOverPanel", canvas, "panel_game_over", resultSize);
  auto& failed = *failedPanel.card;
  auto& over = failedPanel.root->addComponent<game::Gameover_ViewPresenter>();
  ui::heading(w, "Failed_Title", &failed, kTop, {0, -32}, {700, 70}, "Level Failed", 56).color = style::kBadInk;
  engine::Text *failCash = nullptr, *failGem = nullptr;
  rewardRow(w, failed, "Failed", "HALF THE REWARD", &failCash, &failGem, "Failcash", "Failgem");
  ui.Failcash = failCash;
  ui.Failgem = failGem;
  finalPosition(w, failedPanel, "Failed");
  over.restartLevel_btn = &button(w, "Failed_Restart", &failed, kBottom, {0, 36}, actionSize, "RESTART");
  over.mainMenu_btn = &button(w, "Failed_Menu", &failed, kBottom, {-290, 36}, actionSize, "MENU");
  over.restartLevel_btn->bind(ui, &game::_UIController::Restart_Game);
  over.mainMenu_btn->bind(ui, &game::_UIController::Main_Menu);
  // No pointer to this button is kept. The level scene looks it up by this name to hide it, since
  // its levels have no revive.
  button(w, "Failed_Revive", &failed, kBottom, {290, 36}, actionSize, "REVIVE", style::kButton)
      .bind(ui, &game::_UIController::Revive);
  auto& x2fail = button(w, "Failed_DoubleReward", &failed, kTopLeft, {40, -300}, {520, 64},
                        "FULL REWARD - WATCH A VIDEO", style::kButton);
  x2fail.bind(ui, &game::_UIController::DoubleReward, false);
  ui.x2fail = &x2fail.gameObject();
  ui.gameOver_panel = &over;
  out.gameOver = failedPanel.root;

  // Pause.
  const Panel pausePanel = panel(w, "PausePanel", canvas, "panel_pause", Vec2(640, 480));
  auto& pause = *pausePanel.card;
  auto& pausePresenter = pausePanel.root->addComponent<game::PausePanel_ViewPresenter>();
  ui::heading(w, "Pause_Title", &pause, kTop, {0, -32}, {560, 64}, "Paused", 52);
  pausePresenter._objectiveText =
      &ui::label(w, "Pause_Objective", &pause, kTop, {0, -106}, {560, 80}, "", style::kBody);
  button(w, "Pause_Resume", &pause, kCentre, {0, -30}, {300, 72}, "RESUME", style::kButton)
      .bind(ui, &game::_UIController::Toggle_Pause, false);
  button(w, "Pause_Restart", &pause, kBottom, {-140, 36}, {240, 64}, "RESTART")
      .bind(ui, &game::_UIController::Restart_Game);
  button(w, "Pause_Menu", &pause, kBottom, {140, 36}, {240, 64}, "MENU").bind(ui, &game::_UIController::Main_Menu);
  // The controller gets this panel as a plain object, like the rate panel, whereas it gets the
  // passed and game-over panels through their presenters.
  ui.pause_panel = pausePanel.root;
  out.pause = pausePanel.root;

  // Rate prompt: rating hands back to the results (the star row belongs to the rate prompt).
  const Panel ratePanel = panel(w, "RateUsPanel", canvas, "panel_rate_us", Vec2(720, 420));
  auto& rate = *ratePanel.card;
  ui::heading(w, "Rate_Title", &rate, kTop, {0, -36}, {640, 60}, "Enjoying the ride?", 44);
  // Left unbound here: addRatePrompt receives the button and connects it, while LATER goes
  // straight to the controller.
  auto& rateButton = button(w, "Rate_Rate", &rate, kBottom, {140, 36}, {240, 64}, "RATE", style::kButton);
  button(w, "Rate_Later", &rate, kBottom, {-140, 36}, {240, 64}, "LATER")
      .bind(ui, &game::_UIController::Rateus_Panel_Away);
  ui.Rate_US_Panel = ratePanel.root;
  out.rate = ratePanel.root;
  addRatePrompt(w, *ratePanel.root, rate, *canvas, ui, rateButton);  // stars, rate button, thanks, and when to ask

  // The finishing order on both result panels, filled when the ride ends.
  showBoardsAtRideEnd(uiObj, addFinishingOrderBoard(w, passed, "Passed"), addFinishingOrderBoard(w, failed, "Failed"));

  // The objective panel: the controller slides it; its OK hands the ride back at time scale 1.
  if (setup.objectivePanel) {
    // A panel without an OK button is still handed to the controller. The handler is added only if
    // absent, since a scene may have bound it already and one click would then run it twice.
    // Handlers the scene binds after this call, such as the level ride's start, come later in the
    // list.
    ui.Objective_Panel = setup.objectivePanel;
    if (engine::Button* ok = setup.objectivePanel->ok_btn.get())
      if (!hasBinding(*ok, &game::_UIController::OK_Objective_Panel))
        ok->bind(ui, &game::_UIController::OK_Objective_Panel);
  }
  return out;
}

void addAdManagers(World& w) {
  // Only AdCalls takes values from the tuning table; the two components on the other object keep
  // their defaults.
  tuning::tune(w.createObject("AdCalls").addComponent<game::AdCalls>());
  auto& facade = w.createObject("VelmoraAdsManager");
  facade.addComponent<game::VelmoraAdsManager>();
  facade.addComponent<game::_AdsManager>();  // goes and stays with the facade
}

}  // namespace content::panels
