/*
 * Runs one level from the moment its object is shown until it is passed or failed. onEnable
 * subscribes to the level events and schedules the freeze, and start then sets the time and begins
 * the repeating Timer. minutes and seconds hold the time left, and Timer alone counts them down.
 * When the time is up, Timer does not call Level_Failed itself but raises OnLevelFailed, which
 * reaches it as a subscriber. Labels and panels belong to the results controller and are tested
 * for before use, so the countdown does not depend on them.
 */
#include "game/levels/Level.h"

#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"
#include "engine/tween/Tween.h"
#include "game/game_state/StoredKeys.h"
#include "game/game_state/_EventManager.h"
#include "game/gameplay/CollisionEx.h"
#include "game/levels/LevelObjectivesManager_ViewPresenter.h"
#include "game/levels/MainUI_ViewPresenter.h"
#include "game/levels/_GameplayManager.h"
#include "game/levels/_UIController.h"
#include "game/menu/MenuSupport.h"

namespace game {
namespace {
const engine::Color kRed{1, 0, 0, 1};

// The sound source on the object of the player vehicle's water-and-explosion component.
engine::AudioSource* playerVehicleSource(engine::World& w) {
  // The vehicle is reached through its CollisionEx, so a scene without one gives null and
  // playerAudioSource stays empty.
  CollisionEx* c = w.findObjectOfType<CollisionEx>(true);
  return c ? c->gameObject().getComponent<engine::AudioSource>() : nullptr;
}

// A piece that is not set is skipped, so a level need not have all three.
void showPiece(const engine::Ref<engine::GameObject>& piece, bool on) {
  if (piece.live()) piece->setActive(on);
}
}  // namespace

// Both parts are padded to two digits: 1 and 5 give "01:05". Minutes above 99 simply take more
// digits, and even the longest int values fit in the buffer.
std::string Level::clockText(int m, int s) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d:%02d", m, s);
  return buf;
}

// ---------------- life ----------------

void Level::awake() {
  minutes = seconds = 0;
  _levelObjectivesGameobject = getComponentInChildren<LevelObjectivesManager_ViewPresenter>(false);
}

void Level::onEnable() {
  engine::log::line(gameObject().name());
  // Paired with the removals in onDisable: the events are shared by the level objects, and a
  // hidden level must not answer a pass or fail meant for the one on show.
  _EventManager::OnLevelPassed().add(this, &Level::Level_Passed);
  _EventManager::OnLevelFailed().add(this, &Level::Level_Failed);
  if (auto* gm = _GameplayManager::Instance.get()) gm->SelectedController = _ControllerForThisLevel;
  _UIController* ui = _UIController::Instance.get();
  if (ui && ui->Objective_Panel.live() && ui->_samplePanelPosition.live())
    engine::tween::move(ui->Objective_Panel->transform(), ui->_samplePanelPosition->transform().position(),
                        kPanelSlideSeconds, true);
  else
    engine::log::error(engine::cat(gameObject().name(), ": no results controller with an objective panel to show"));
  // The slide takes 0.5 s and the freeze is due at 0.9 s, so the panel has time to arrive before
  // the time scale drops to 0.
  invoke(&Level::Pause_Timescale, kFreezeDelay);
  engine::log::line("Neither starting nor ending cutscene");
  showObjectives();
  _levelFailed = false;
}

void Level::start() {
  // References already set are kept; the scene is searched only for empty ones.
  if (!_controllersManager.live()) _controllersManager = world().findObjectOfType<ControllersManager>();
  if (!playerAudioSource.live()) playerAudioSource = playerVehicleSource(world());
  initialise();
  switchEnvironment();
}

void Level::onDisable() {
  _EventManager::OnLevelPassed().remove(this, &Level::Level_Passed);
  _EventManager::OnLevelFailed().remove(this, &Level::Level_Failed);
  // LevelManager_ViewPresenter looks for this flag to find the active level, so a hidden level
  // must not keep it.
  isActivated = false;
  cancelInvoke(&Level::Timer);
}

// ---------------- the countdown ----------------

void Level::initialise() {
  if (_UIController* ui = _UIController::Instance.get(); ui && ui->mainUI_panel.live())
    menu::setText(ui->mainUI_panel->LevelText, gameObject().name());
  int limit = levelTimer;
  if (limit < 0) {
    engine::log::error(engine::cat(gameObject().name(), ": time limit ", limit, " s is negative; counting from 0"));
    limit = 0;
  }
  // A limit of 125 gives 2 and 5, shown as 02:05.
  minutes = limit / 60;
  seconds = limit % 60;
  showTime();
  // With no delay before the first call, one second goes at once: a limit of 125 soon reads 02:04.
  invokeRepeating(&Level::Timer, 0, 1);
  isActivated = true;
}

// Takes one second off per call, with negative minutes as the mark that time is up. From 00:01 the
// next call shows 00:00, the one after moves to -1 and 59 and leaves the label alone, and the
// third finds the negative minutes and fails the level.
void Level::Timer() {
  if (minutes < 0 || seconds < 0) {
    engine::log::line("Level Failed");
    // Stopped before the event goes out, so that the countdown does not announce the same fail
    // again a second later.
    cancelInvoke(&Level::Timer);
    _EventManager::OnLevelFailed().invoke();
    return;
  }
  if (--seconds < 0) {
    --minutes;
    seconds = 59;
  }
  // At 00:30 seconds is not yet below 30, so the warning starts at 00:29. The step past 00:00 has
  // seconds at 59, so it brings no punch or tick.
  if (minutes <= 0 && seconds < kRedSeconds) {
    if (engine::Text* label = timerLabel()) {
      label->color = kRed;
      engine::Vec3 s = label->transform().localScale();
      engine::tween::punchScale(label->transform(), engine::Vec3(s.x + 0.02f, s.y + 0.02f, 0), 0.3f, 1, 0.2f);
    }
    if (_audioSource.live()) _audioSource->playOneShot(_clockTickSound);
  }
  if (minutes >= 0) showTime();  // past 00:00 the label keeps reading 00:00
}

void Level::showTime() {
  // Without a label the time still runs; it is just not shown.
  if (engine::Text* label = timerLabel()) label->text = clockText(minutes, seconds);
}

engine::Text* Level::timerLabel() {
  // The label is fetched when first needed and again if it is lost. It is null while there is no
  // results controller with a main panel, so callers test the result.
  if (!_timerText.live())
    if (_UIController* ui = _UIController::Instance.get(); ui && ui->mainUI_panel.live())
      _timerText = ui->mainUI_panel->Timer_Text;
  return _timerText.get();
}

void Level::Load_Level() {
  engine::log::line("level Initialized");
  // initialise adds a repeating Timer each time it runs, so the old one has to go first.
  cancelInvoke(&Level::Timer);
  initialise();
}

void Level::switchEnvironment() {
  // Each named case sets all three pieces, on or off, so the result does not depend on how the
  // scene left them.
  switch (_environmentType) {
    case eEnvironments::Water_Only:
      showPiece(_env_Military, false);
      showPiece(_env_Port, false);
      showPiece(_env_Water, true);
      break;
    case eEnvironments::Military_Base:
      showPiece(_env_Military, true);
      showPiece(_env_Port, false);
      showPiece(_env_Water, true);
      break;
    case eEnvironments::Sea_Port:
      showPiece(_env_Military, false);
      showPiece(_env_Port, true);
      showPiece(_env_Water, true);
      break;
    default:
      break;  // the pieces stay as the scene has them
  }
}

// ---------------- results ----------------

void Level::Level_Passed() {
  engine::log::line("Level Passed called from Level");
  isCompleted = true;
  // A passed level's countdown is over: left running, it would fail the level behind the
  // level-passed panel (clearing isCompleted and the pass streak, and playing the fail sound).
  cancelInvoke(&Level::Timer);
  isActivated = false;
  // An ID of 4 asks for 5, which the level-selection page takes as the highest button number to
  // open.
  menu::raiseLevelsUnlocked(ID + 1);
  if (_audioSource.live()) {
    // The pass sound replaces the source's clip, while the clock tick goes through playOneShot and
    // leaves the clip as it is.
    _audioSource->clip = _levelCompleteSound;
    _audioSource->play();
  }
  engine::log::line(engine::cat("TOTAL UNLOCKED LEVELS: ", keys::get(keys::kLevelsUnlocked)));
}

void Level::Level_Failed() {
  // The flag and the streak are reset before the sound is looked for, so a level without a sound
  // source still counts as failed.
  isCompleted = false;
  _EventManager::Instance()->_winCounter = 0;
  if (!_audioSource.live()) {
    engine::log::line(engine::cat("No sound source set on level ", gameObject().name(), "; using its own"));
    // The source found here is kept, so later sounds of this level use it too.
    _audioSource = getComponent<engine::AudioSource>();
  }
  engine::AudioSource* source = _audioSource.get();
  if (!source) {
    engine::log::error(engine::cat(gameObject().name(), ": no sound source for the fail sound"));
    return;
  }
  // This names the clip the source held until now; the fail sound is assigned only afterwards.
  engine::log::line(engine::cat("Fail sound on ", source->gameObject().name(), ", clip ",
                                source->clip ? source->clip->name : std::string("none")));
  source->clip = _levelFailedSound;
  // A source set to loop would otherwise repeat the fail sound.
  source->loop = false;
  source->play();
}

// Does the same resets as Level_Failed, but plays no sound, raises no event and leaves the
// countdown alone.
void Level::TimeOut_Level_Failed() {
  isCompleted = false;
  _EventManager::Instance()->_winCounter = 0;
}

// ---------------- the other operations ----------------

void Level::Update_Level_Objectives() { _EventManager::OnLevelPassed().invoke(); }

bool Level::Check_Objectives() { return false; }

void Level::Show_Objective_Panel(std::string objective) {
  engine::log::line("Showing objective panel from Level");
  if (_UIController* ui = _UIController::Instance.get())
    ui->Show_Checkpoint_Panel(std::move(objective));
  else
    engine::log::error("Show_Objective_Panel: no results controller in the scene");
}

void Level::ToggleTimer() {}

void Level::Start_Cutscene_Completed() {
  engine::log::line("Start Cutscene completed");
  // onEnable has already shown the objectives object; this shows it again if it was hidden in
  // between.
  showObjectives();
}

// The time scale is global, so this also halts the countdown, which runs on scaled time, until the
// scale is raised again.
void Level::Pause_Timescale() {
  engine::log::line("--- >>> Doing Timescale 0 :D");
  engine::time::setTimeScale(0);
}

void Level::showObjectives() {
  // The object is the one awake found; if there was none, nothing is shown.
  if (_levelObjectivesGameobject.live()) _levelObjectivesGameobject->gameObject().setActive(true);
}

KESTREL_REGISTER(Level) {
  r.field(MEMBER(_timerText))
      .field(MEMBER(_controllersManager))
      .field(MEMBER(playerAudioSource))
      .field(MEMBER(ID))
      .field(MEMBER(_ControllerForThisLevel))
      .field(MEMBER(_levelObjectivesManager))
      .field(MEMBER(_currentLevel))
      .field(MEMBER(_environmentType))
      .field(MEMBER(_env_Military))
      .field(MEMBER(_env_Port))
      .field(MEMBER(_env_Water))
      .field(MEMBER(levelTimer))
      .field(MEMBER(_showObjectivePanel))
      .field(MEMBER(isLocked))
      .field(MEMBER(objectivesAchieved))
      .field(MEMBER(_hasStartingCutscene))
      .field(MEMBER(_hasEndingCutscene))
      .field(MEMBER(isActivated))
      .field(MEMBER(isCompleted))
      .field(MEMBER(_levelFailed))
      .field(MEMBER(_clockTickSound))
      .field(MEMBER(_levelFailedSound))
      .field(MEMBER(_levelCompleteSound))
      .field(MEMBER(_audioSource))
      .field(MEMBER(minutes))
      .field(MEMBER(seconds))
      .field(MEMBER(timer_Text))
      .field(MEMBER(_levelObjectivesGameobject))
      .op(MEMBER(Load_Level))
      .op(MEMBER(Update_Level_Objectives))
      .op(MEMBER(Check_Objectives))
      .op(MEMBER(Show_Objective_Panel))
      .op(MEMBER(ToggleTimer))
      .op(MEMBER(Start_Cutscene_Completed))
      .op(MEMBER(TimeOut_Level_Failed))
      .op(MEMBER(Pause_Timescale))
      .op(MEMBER(Timer))
      .op(MEMBER(Level_Passed))
      .op(MEMBER(Level_Failed));
}

}  // namespace game
