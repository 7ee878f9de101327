#include "game/levels/_UIController.h"

#include <cmath>
#include <optional>

#include "engine/ads/Ads.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"
#include "engine/tween/Tween.h"
#include "game/app_flow/SceneNames.h"
#include "game/game_state/StoredAmount.h"
#include "game/game_state/StoredKeys.h"
#include "game/game_state/_DataManager.h"
#include "game/game_state/_EventManager.h"
#include "game/game_state/_GameManager.h"
#include "game/levels/Checkpoint.h"
#include "game/levels/Level.h"
#include "game/levels/ScoreUpdate.h"
#include "game/rewards/VelmoraAdsManager.h"

namespace game {

namespace {
int storedInt(std::string_view key) { return engine::store().getInt(key, 0); }

// A label the scene leaves out is skipped, so callers need no check of their own. The amount is 64
// bits wide to hold the doubled rewards of RewardCallback.
void show(const engine::Ref<engine::Text>& label, std::int64_t amount) {
  if (label.live()) label->text = std::to_string(amount);
}

void raiseLevelsUnlocked(int v) {
  // Raise-only: the data manager's setter ignores a value not above the stored one.
  if (_DataManager* dm = _DataManager::Instance.get()) {
    dm->setLevelsUnlocked(v);
  } else if (storedInt(keys::kLevelsUnlocked) < v) {
    // Without a data manager the same raise-only rule is kept by hand: with 5 stored, 4 changes
    // nothing and 6 is written and flushed.
    engine::store().setInt(keys::kLevelsUnlocked, v);
    engine::store().flush();
  }
}

void setGameState(eGameState s) {
  if (_GameManager* gm = _GameManager::Instance.get())
    gm->currentGameState = s;
  else
    engine::log::warning("No game manager in the scene: the game state stays as it was");
}

// Positions are compared within a thousandth of a unit, because a float position at the end of a
// slide need not equal the marker's exactly.
bool near(engine::Vec3 a, engine::Vec3 b) { return glm::length(a - b) < 1e-3f; }

// Without an ad system this is false, so scene loads go ahead at once and pausing is not blocked.
bool adOnScreen() {
  const auto* ads = engine::world().findSystem<engine::ads::AdSystem>();
  return ads && ads->screen().showing;
}
}  // namespace

// ---------------- life ----------------

void _UIController::awake() {
  // The first live controller keeps the role; a later one takes it only when the earlier reference
  // is no longer live.
  if (!Instance.live()) Instance = this;
}

// Paired with onDisable: both must name the same events and methods, or a disabled controller
// would go on receiving level events.
void _UIController::onEnable() {
  _EventManager::OnLevelPassed().add(this, &_UIController::Level_Passed);
  _EventManager::OnLevelFailed().add(this, &_UIController::Level_Failed);
}

void _UIController::onDisable() {
  _EventManager::OnLevelPassed().remove(this, &_UIController::Level_Passed);
  _EventManager::OnLevelFailed().remove(this, &_UIController::Level_Failed);
}

void _UIController::start() {
  engine::log::line("UIController started");
  // A result pauses the listener and Restart_Game does not lift that itself, so the controller of
  // the next ride does it here.
  engine::audio::setListenerPaused(false);
  FailPass = false;
  LvlFail = false;
}

void _UIController::update() {
  pauseOnBackKeyOrFocusLoss();
  // A revive that moves the game-over panel away itself (the parking challenge's revive
  // control does) also lets the ride end once more.
  if (result_ != Result::Failed || !gameOver_panel.live() || !_samplePanelPosition.live()) return;
  engine::GameObject& panel = gameOver_panel->gameObject();
  // During a slide the panel is at neither marker, so its position is judged only once the tween
  // has ended.
  if (engine::tween::isTweening(panel)) return;
  // Re-arming takes two steps: the panel must first be seen at the on-screen marker, and only then
  // does finding it elsewhere count as a revive. Without failPanelShown_, a panel still waiting
  // off screen after a fail would clear the result at once.
  bool onScreen = near(panel.transform().position(), _samplePanelPosition->transform().position());
  if (onScreen)
    failPanelShown_ = true;
  else if (failPanelShown_)
    reArm();
}

// ---------------- one result per ride ----------------

bool _UIController::claimResult(Result r, const char* what) {
  // Every level event must pass here before it pays or shows anything. After a pass, a late fail
  // finds result_ at Passed, gets false and changes nothing.
  if (result_ != Result::None) {
    engine::log::line(engine::cat("Ride already ended (", rideResult(), "): ", what, " ignored"));
    return false;
  }
  result_ = r;
  // Cleared with each new result, so that a sighting of the panel from an earlier fail cannot
  // re-arm this one.
  failPanelShown_ = false;
  return true;
}

// Opens the gate for another result after a revive. passRewardPaid_ is left alone, so re-arming
// never allows a second pass reward.
void _UIController::reArm() {
  result_ = Result::None;
  failPanelShown_ = false;
}

std::string _UIController::rideResult() const {
  switch (result_) {
    case Result::Passed:
      return "passed";
    case Result::Failed:
      return "failed";
    case Result::None:
      break;
  }
  return "";
}

// ---------------- pass and fail ----------------

void _UIController::Level_Passed() {
  if (!claimResult(Result::Passed, "level passed")) return;
  engine::audio::setListenerPaused(true);
  _EventManager* hub = _EventManager::Instance();
  engine::log::line(engine::cat("Level Passed called from UIController ", hub->_winCounter));
  enableFinalPosition(levelPassed_panel.get());
  ++hub->_winCounter;
  if (unlocksLevels) raiseLevelsUnlocked(storedInt(keys::kCurrentLevelNo) + 1);
  Level_Pass_Functionality();
  show(CompleteCash, storedInt(keys::kRaceReward));
  show(CompleteGem, storedInt(keys::kRaceRewardGem));
}

// Runs from Level_Passed and again from Rateus_Panel_Away, so whatever is added here must bear
// being run twice in one ride. The reward is guarded by passRewardPaid_ for that reason.
void _UIController::Level_Pass_Functionality() {
  engine::audio::setListenerPaused(true);
  if (!passRewardPaid_) {
    // Set before paying, and set even when the level has no table entry, so the lookup happens
    // once.
    passRewardPaid_ = true;
    LevelReward();
  }
  engine::time::setTimeScale(1);
  if (levelPassed_panel.live()) slide(&levelPassed_panel->gameObject(), _samplePanelPosition, kPanelSlide);
  // The delay of 0.7 s is longer than the 0.4 s slide, so the panel arrives before the game slows
  // down.
  invoke(&_UIController::TimeScaleMethod, kResultSlowDownDelay);
  engine::log::line(engine::cat("Time scale value ", engine::time::timeScale()));
}

void _UIController::LevelReward() {
  int level = storedInt(keys::kCurrentLevelNo);
  // With a table of 3 entries, levels 0 to 2 pay and level 3 does not. An empty table pays
  // nothing, and the rest of the pass presentation still runs.
  if (level < 0 || level >= static_cast<int>(passRewards.size())) {
    engine::log::line(engine::cat("No pass reward for level ", level));
    return;
  }
  const PassReward& r = passRewards[static_cast<std::size_t>(level)];
  addToStoredInt(keys::kCoins, r.coins);
  // Gems are kept under the kCash key, here and in Level_Failed alike.
  addToStoredInt(keys::kCash, r.gems);
}

void _UIController::Level_Failed() {
  if (!claimResult(Result::Failed, "level failed")) return;
  if (!failRewardPaid_) {  // a fail after a revive keeps the labels of the one that paid
    failRewardPaid_ = true;
    int coins = storedInt(keys::kRaceReward) / 2;  // integer halves, toward zero
    int gems = storedInt(keys::kRaceRewardGem) / 2;
    addToStoredInt(keys::kCoins, coins);
    addToStoredInt(keys::kCash, gems);
    show(Failcash, coins);
    show(Failgem, gems);
  } else {
    engine::log::line("Ride failed again after a revive: the fail reward was paid already");
  }
  engine::audio::setListenerPaused(true);
  Level_Failed_Functionality();
  enableFinalPosition(gameOver_panel.get());
}

void _UIController::Level_Failed_Functionality() {
  engine::audio::setListenerPaused(true);
  if (gameOver_panel.live()) slide(&gameOver_panel->gameObject(), _samplePanelPosition, kPanelSlide);
  invoke(&_UIController::TimeScaleMethod, kResultSlowDownDelay);
}

void _UIController::enableFinalPosition(engine::Component* panel) {
  if (!panel) return;
  // The game:: qualifier is needed: inside this class the plain name ScoreUpdate finds the member
  // function, not the component type.
  if (auto* s = panel->gameObject().getComponent<game::ScoreUpdate>()) s->setEnabled(true);
}

// ---------------- leaving the results ----------------

void _UIController::Next_Level() {
  VelmoraAdsManager::showInterstitialAdVelmoraAfter2min();
  int level = storedInt(keys::kCurrentLevelNo);
  engine::log::line(engine::cat("Current level: ", level));
  engine::audio::setListenerPaused(false);
  if (level == kLastLevel) {
    const engine::SceneDef* first = world().scenes().find(0);
    loadAfterAd(first ? first->name : std::string());  // after the last level: the game's first scene
    return;
  }
  engine::store().setInt(keys::kCurrentLevelNo, level + 1);
  engine::store().flush();
  engine::log::line(engine::cat("Current level - After incrementing: ", level + 1));
  loadAfterAd(sceneNames::kScenePlay);
}

void _UIController::Restart_Game() {
  VelmoraAdsManager::showInterstitialAdVelmoraAfter2min();
  loadAfterAd(sceneNames::kScenePlay);
}

// An interstitial asked for on the way out shows over the results and the next scene loads
// once it has closed, so that it never covers the next ride's objective panel.
void _UIController::loadAfterAd(std::string scene) {
  if (!adOnScreen()) {
    world().loadScene(scene);
    return;
  }
  startCoroutine(&_UIController::LoadWhenAdCloses, scene);
}

// The scene name is taken by value, so the coroutine holds its own copy while it is suspended; a
// reference could outlive the caller's string.
engine::Routine _UIController::LoadWhenAdCloses(std::string scene) {
  co_await engine::wait::until([] { return !adOnScreen(); });
  world().loadScene(scene);
}

bool _UIController::objectivePanelUp() const {
  // A missing panel or marker counts as not up, so an incomplete scene does not block the back key
  // for good.
  if (!Objective_Panel.live() || !_sampleAwayPosition.live()) return false;
  engine::GameObject& panel = Objective_Panel->gameObject();
  // A panel on its way out still counts as up until its slide has ended.
  return engine::tween::isTweening(panel) ||
         !near(panel.transform().position(), _sampleAwayPosition->transform().position());
}

void _UIController::Main_Menu() {
  engine::audio::setListenerPaused(false);
  world().loadScene(sceneNames::kMyMenu);
}

void _UIController::Revive() { world().loadScene(sceneNames::kSceneGameplay); }

// Brings a failed ride back without reloading the scene, whereas Revive loads one. The half reward
// already paid by Level_Failed stays paid.
void _UIController::ReviveFunctionality() {
  cancelInvoke(&_UIController::TimeScaleMethod);  // the game-over panel's slow-down, if still to come
  engine::time::setTimeScale(1);
  if (gameOver_panel.live()) slide(&gameOver_panel->gameObject(), _sampleAwayPosition, kPanelSlide);
  reArm();
}

// Takes the same steps as ReviveFunctionality, but also pauses the audio listener.
void _UIController::FailPannelAway() {
  engine::audio::setListenerPaused(true);
  cancelInvoke(&_UIController::TimeScaleMethod);
  engine::time::setTimeScale(1);
  if (gameOver_panel.live()) slide(&gameOver_panel->gameObject(), _sampleAwayPosition, kPanelSlide);
  reArm();
}

// ---------------- double reward ----------------

void _UIController::DoubleReward(bool completed) {
  // Set before the ad is requested, so the choice is already in place when the ad manager acts on
  // it.
  VelmoraAdsManager::completed = completed;
  VelmoraAdsManager::showRewardedVideoAdVelmora("gcr_doublereward");
}

// Changes only what is shown; the stored balances are not touched here. For a stored reward of 75
// the pass label goes to 150, and the fail label from its half, 37, to 75.
void _UIController::RewardCallback() {
  // Widened to 64 bits before doubling: twice 1,500,000,000 would overflow a 32-bit int.
  std::int64_t coins = storedInt(keys::kRaceReward), gems = storedInt(keys::kRaceRewardGem);
  show(CompleteCash, 2 * coins);
  show(CompleteGem, 2 * gems);
  show(Failcash, coins);
  show(Failgem, gems);
  // Both controls are hidden whichever result is up, so the doubling cannot be asked for again
  // from either panel.
  if (x2fail.live()) x2fail->setActive(false);
  if (x2complete.live()) x2complete->setActive(false);
}

// ---------------- rate panel ----------------

void _UIController::Rateus_Panel_Away() {
  // The result's slow-down still to come (an answer within 0.7 s of the result) would land in
  // the middle of the hand-off's slides; the presentation that follows brings its own.
  cancelInvoke(&_UIController::TimeScaleMethod);
  engine::time::setTimeScale(1);
  if (Rate_US_Panel.live()) slide(Rate_US_Panel.get(), _sampleAwayPosition, kPanelSlide);
  // Calls the presentation directly and not Level_Passed or Level_Failed: the ride's result is
  // already claimed, so those would be ignored and no panel would come in.
  if (FailPass)
    Level_Pass_Functionality();
  else
    Level_Failed_Functionality();
}

void _UIController::RateUs() {
  engine::store().setInt(keys::kRateUs, 1);
  engine::store().flush();
  Rateus_Panel_Away();
}

// ---------------- panels, pause, objective ----------------

void _UIController::Move_Away_Panels(std::string name) {
  engine::GameObject* panel = nullptr;
  if (name == "level_passed")
    panel = levelPassed_panel.live() ? &levelPassed_panel->gameObject() : nullptr;
  else if (name == "level_failed")
    panel = gameOver_panel.live() ? &gameOver_panel->gameObject() : nullptr;
  else if (name == "pause_panel")
    panel = pause_panel.get();
  else
    return;
  // An unknown name has returned by now, and a panel missing from the scene is skipped. After a
  // fail, sending "level_failed" away also makes update re-arm the ride once the slide is over.
  if (panel) slide(panel, _sampleAwayPosition, kPanelAway);
}

// The back key pauses a ride under way and resumes a paused one; the window losing the focus
// pauses it (under the same rule as the pause control, see Toggle_Pause).
void _UIController::pauseOnBackKeyOrFocusLoss() {
  engine::Input& in = world().input();
  const bool back = in.getKeyUp(engine::Key::Escape), lost = in.focusLost();
  if (!back && !lost) return;
  if (paused_) {
    if (back) Toggle_Pause(false);
    return;
  }
  if (pauseAllowed()) Toggle_Pause(true);
}

// A ride pauses only while it is under way: not behind the objective panel (it holds the game
// itself, and a resume would set the time going with the panel still up), a result or an ad;
// those have their own controls.
bool _UIController::pauseAllowed() const { return result_ == Result::None && !objectivePanelUp() && !adOnScreen(); }

void _UIController::Toggle_Pause(bool p_value) {
  if (p_value && !pauseAllowed()) {
    engine::log::line("Pause left out: the ride is not under way");
    return;
  }
  paused_ = p_value;
  if (p_value) {
    slide(pause_panel.get(), _samplePanelPosition, kPanelSlide);
    setGameState(eGameState::GamePause);
    engine::audio::setListenerPaused(true);
    invoke(&_UIController::TimeMethod, kPauseSlowDownDelay);
  } else {
    cancelInvoke(&_UIController::TimeMethod);  // the pause panel's slow-down, if still to come
    setGameState(eGameState::Gameplay);
    engine::audio::setListenerPaused(false);
    engine::time::setTimeScale(1);
    slide(pause_panel.get(), _sampleAwayPosition, kPanelSlide);
  }
}

void _UIController::OK_Objective_Panel() {
  dropFreezesBehindObjectivePanel();
  engine::time::setTimeScale(1);
  if (Objective_Panel.live()) slide(&Objective_Panel->gameObject(), _sampleAwayPosition, kPanelSlide);
}

// A level and each of its checkpoints freeze the game a moment after they bring the objective
// panel in (Level.Pause_Timescale, Checkpoint.CheckpointTimer). A freeze still to come when
// the panel is confirmed was meant for the panel that is now going: left pending, it would
// land on the next checkpoint's panel or stop the panel half-way on its way out, frozen with
// nothing on screen to confirm. So the panel takes its freezes with it. A checkpoint shown by
// the same confirmation (the ride's start) schedules its own freeze after this.
void _UIController::dropFreezesBehindObjectivePanel() {
  for (Level* level : world().findObjectsOfType<Level>(true)) level->cancelInvoke(&Level::Pause_Timescale);
  for (Checkpoint* cp : world().findObjectsOfType<Checkpoint>(true)) cp->cancelInvoke(&Checkpoint::CheckpointTimer);
}

void _UIController::Show_Checkpoint_Panel(std::string objective) {
  if (!Objective_Panel.live()) {
    engine::log::error("Show_Checkpoint_Panel: the results controller has no objective panel");
    return;
  }
  if (engine::Text* label = Objective_Panel->objective_text.get())
    label->text = objective;
  else
    engine::log::error("Show_Checkpoint_Panel: the objective panel has no objective_text label");
  slide(&Objective_Panel->gameObject(), _samplePanelPosition, kPanelSlide);
}

// A slow-down still to come when its panel goes (resume, revive) is cancelled there, so the
// ride never stays slowed with no panel up.
void _UIController::TimeScaleMethod() { engine::time::setTimeScale(0.01); }
void _UIController::TimeMethod() { engine::time::setTimeScale(0.1); }

// Every panel movement ends here. A null panel is an optional part and is skipped silently, while
// a missing marker is logged, since the panel would then stay where it is.
void _UIController::slide(engine::GameObject* panel, const engine::Ref<engine::GameObject>& marker, float seconds) {
  if (!panel) return;
  if (!marker.live()) {
    engine::log::error(engine::cat("Results controller: no marker to move '", panel->name(), "' to"));
    return;
  }
  engine::tween::move(panel->transform(), marker->transform().position(), seconds);
}

KESTREL_REGISTER(_UIController) {
  using U = _UIController;
  r.field("mainUI_panel", &U::mainUI_panel)
      .field("levelPassed_panel", &U::levelPassed_panel)
      .field("gameOver_panel", &U::gameOver_panel)
      .field("pause_panel", &U::pause_panel)
      .field("RaceFinished", &U::RaceFinished)
      .field("Objective_Panel", &U::Objective_Panel)
      .field("Rate_US_Panel", &U::Rate_US_Panel)
      .field("Failcash", &U::Failcash)
      .field("Failgem", &U::Failgem)
      .field("CompleteCash", &U::CompleteCash)
      .field("CompleteGem", &U::CompleteGem)
      .field("Dublereward", &U::Dublereward)
      .field("x2fail", &U::x2fail)
      .field("x2complete", &U::x2complete)
      .staticField("modValue", &U::modValue)
      .field("_samplePanelPosition", &U::_samplePanelPosition)
      .field("_sampleAwayPosition", &U::_sampleAwayPosition)
      .field("MainCamera", &U::MainCamera)
      .field("FailPass", &U::FailPass)
      .field("unlocksLevels", &U::unlocksLevels)
      .staticField("LvlFail", &U::LvlFail)
      .prop("rideResult", &U::rideResult)
      .op("Level_Passed", &U::Level_Passed)
      .op("Level_Failed", &U::Level_Failed)
      .op("Level_Pass_Functionality", &U::Level_Pass_Functionality)
      .op("Level_Failed_Functionality", &U::Level_Failed_Functionality)
      .op("LevelReward", &U::LevelReward)
      .op("Next_Level", &U::Next_Level)
      .op("Restart_Game", &U::Restart_Game)
      .op("Main_Menu", &U::Main_Menu)
      .op("Revive", &U::Revive)
      .op("ReviveFunctionality", &U::ReviveFunctionality)
      .op("FailPannelAway", &U::FailPannelAway)
      .op("DoubleReward", &U::DoubleReward)
      .op("RewardCallback", &U::RewardCallback)
      .op("Rateus_Panel_Away", &U::Rateus_Panel_Away)
      .op("RateUs", &U::RateUs)
      .op("Move_Away_Panels", &U::Move_Away_Panels)
      .op("Toggle_Pause", &U::Toggle_Pause)
      .op("OK_Objective_Panel", &U::OK_Objective_Panel)
      .op("Show_Checkpoint_Panel", &U::Show_Checkpoint_Panel)
      .op("TimeScaleMethod", &U::TimeScaleMethod)
      .op("TimeMethod", &U::TimeMethod)
      .op("ScoreUpdate", &U::ScoreUpdate)
      .prop("objectivePanelUp", &U::objectivePanelUp)
      .routine("LoadWhenAdCloses", &U::LoadWhenAdCloses);
}

}  // namespace game
