/*
 * Sets up a ride and runs its on-screen controls. In awake it creates the chosen car, then the
 * weather, the spawn pose and the environment from the stored level and view flags. In start it
 * sets the clock, refills the nitrous and schedules the countdown, which hands control to the
 * player and releases the rivals. From then on update refreshes the displays, while the button
 * methods work on the car, the nitrous gauge and the two-step tutorial. Most choices come from the
 * key-value store, so they must be stored before the scene loads.
 */
#include "game/gameplay/gameplayController.h"

#include <array>
#include <cmath>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/render/CameraEffect.h"
#include "engine/render/RenderSettings.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/vehicles/PedalInput.h"
#include "engine/vehicles/VehicleController.h"
#include "game/app_flow/_SoundManager.h"
#include "game/app_flow/settingPannel.h"
#include "game/game_state/StoredAmount.h"
#include "game/game_state/StoredKeys.h"
#include "game/gameplay/AICars.h"
#include "game/gameplay/LevelController.h"
#include "game/gameplay/PlayerPosition.h"
#include "game/gameplay/PutCarBack.h"

namespace game {
namespace {
engine::KeyValueStore& kv() { return engine::store(); }
// Only a stored 1 counts as on; a missing key or any other number is off.
bool isSet(std::string_view key) { return kv().getInt(key, 0) == 1; }

// Drift mode's spawn points, by level (levels that ignore drift mode keep their own).
constexpr std::array<int, 20> kDriftSpawn = {0,  11, 10, 11, 10, 11, 11, 12, 10, 12,
                                             12, 10, 13, 10, 13, 10, 12, 10, 14, 10};
}  // namespace

// The level must be 0 to 19, because it indexes kDriftSpawn; SpawnPosition checks this before
// calling.
RidePlacement placementFor(int level, bool driftMode, bool snow) {
  int m = level % 4;
  RidePlacement p;
  // Level 0 and the levels of environment 2 ignore drift mode.
  if (driftMode && level != 0 && m != 2) {
    // Drift mode returns before snow is looked at. Level 5 in drift mode gets environment 2 and
    // spawn point 11, with or without snow.
    p.environment = 2;
    p.spawnPoint = kDriftSpawn[static_cast<std::size_t>(level)];
    return p;
  }
  // Levels 0 and 4 never take the snow version of their environment.
  p.environment = m + (snow && level != 0 && level != 4 ? 4 : 0);
  // Each of the four base environments has five spawn points in a row. Level 7 has m = 3 and takes
  // point 5 * 3 + 1 = 16; with snow its environment is 7, but the point stays 16.
  p.spawnPoint = 5 * m + level / 4;
  return p;
}

// Levels past the end share the last limit: with three limits, level 5 gets the third. A negative
// level gets the first, and an empty list gives no limit at all.
std::optional<float> timeLimitFor(const std::vector<float>& limits, int level) {
  if (limits.empty()) return std::nullopt;
  if (level < 0) level = 0;
  return limits[std::min(static_cast<std::size_t>(level), limits.size() - 1)];
}

std::string timeLeftText(float seconds) {
  // Written as a negated comparison so that a NaN also ends here and never reaches the conversions
  // to int.
  if (!(seconds > 0)) return "Time Left\n00 : 00";
  // For 125.4 seconds this gives 2, the rest rounds to 5, and the text ends in "02 : 05".
  int minutes = static_cast<int>(std::floor(seconds / 60.0f));
  // The rest rounds to the nearest whole second, halves to the even one; 59.5 and more show 60.
  int rest = static_cast<int>(std::nearbyint(std::fmod(seconds, 60.0f)));
  char buf[64];
  std::snprintf(buf, sizeof buf, "Time Left\n%02d : %02d", minutes, rest);
  return buf;
}

void gameplayController::awake() {
  if (!instance.live()) instance = this;
  // ManageCars picks the template by CarPref, so the stored number has to be read first.
  CarPref = kv().getInt(keys::kCurrentCarNo, 0);
  ManageCars();
  applyStoredSoundSetting();  // sound off holds in the ride too, its cars' engines among it
}

void gameplayController::ManageCars() {
  int index = CarPref;
  if (Cars.empty()) {
    engine::log::error("gameplayController: the scene gives no car templates");
  } else if (index < 0 || index >= static_cast<int>(Cars.size())) {
    engine::log::error(
        engine::cat("gameplayController: no car template for car number ", CarPref, "; the first car is used"));
    // Only the local index falls back; CarPref keeps the stored number.
    index = 0;
  }
  if (index < static_cast<int>(Cars.size()) && Cars[static_cast<std::size_t>(index)]) {
    auto& car = world().instantiate(Cars[static_cast<std::size_t>(index)]);
    car.setActive(true);
    SelectedCar = &car;
    if (auto* v = car.getComponent<engine::VehicleController>())
      v->topSpeed = static_cast<float>(kv().getInt(keys::kTotal_Speed, 0));
  }
  // Called even when no car was created, since the weather, the camera and the environment still
  // have to be set up.
  SpawnPosition();
}

void gameplayController::SpawnPosition() {
  SelectedLevel = kv().getInt(keys::kCurrentLevelNo, 0);
  // Keeps the level within the twenty that placementFor can handle. On this path the weather and
  // the camera are left alone too, and environment 0 is used.
  if (SelectedLevel < 0 || SelectedLevel > 19) {
    engine::log::error(engine::cat("gameplayController: level ", SelectedLevel,
                                   " is not a level of the game; the car stays where it is"));
    Environment = 0;
    if (!Env.empty() && Env[0]) world().instantiate(Env[0]);
    return;
  }
  SetWaether();
  RidePlacement p = placementFor(SelectedLevel, isSet(keys::kDriftMode), isSet(keys::kSnowView));
  Environment = p.environment;
  // A missing or destroyed spawn point leaves the car and camera where they are; the environment
  // below is still created.
  if (p.spawnPoint < static_cast<int>(LevelPositions.size()) &&
      LevelPositions[static_cast<std::size_t>(p.spawnPoint)].live()) {
    auto& spawn = LevelPositions[static_cast<std::size_t>(p.spawnPoint)]->transform();
    if (SelectedCar.live()) SelectedCar->transform().setPositionAndRotation(spawn.position(), spawn.rotation());
    if (CameraAnim.live()) CameraAnim->transform().setPositionAndRotation(spawn.position(), spawn.rotation());
  }
  if (Environment < static_cast<int>(Env.size()) && Env[static_cast<std::size_t>(Environment)])
    world().instantiate(Env[static_cast<std::size_t>(Environment)]);
}

// The flags are tried in the order sunny, rain, night, snow, and the first one set wins. With none
// set the scene keeps its own look.
void gameplayController::SetWaether() {
  if (isSet(keys::kSunnyView)) {
    engine::render::setSkybox(daysky);
  } else if (isSet(keys::kRainView)) {
    if (raindrops.live()) raindrops->setActive(true);
  } else if (isSet(keys::kNightView)) {
    engine::render::setSkybox(nightsky);
  } else if (isSet(keys::kSnowView)) {
    if (snow.live()) snow->setActive(true);
  }
}

void gameplayController::SetTime() {
  // Without a limit, time keeps the value it already has.
  if (auto limit = timeLimitFor(timeLimits, SelectedLevel)) time = *limit;
}

void gameplayController::refillNitrous() {
  int s = kv().getInt(keys::kCurrentNos, 0);
  int m = kv().getInt(keys::kMaxNos, 1);
  // A stock below the maximum is filled up to it and a larger one is kept: 1 of 3 becomes 3, while
  // 5 of 3 stays 5.
  if (s < m || s <= 0) {
    kv().setInt(keys::kCurrentNos, 0);
    kv().setInt(keys::kCurrentNos, m);
  }
  // Reached when the maximum itself is 0 or less, so that a ride can still begin with a charge.
  if (kv().getInt(keys::kCurrentNos, 0) <= 0) addToStoredInt(keys::kCurrentNos, 1);
}

void gameplayController::start() {
  SetTime();
  // Looked up in start, after awake has created the car and the environment, so components inside
  // them can be found.
  levelcontroller = world().findObjectOfType<LevelController>();
  // The qualified name is needed because the member PlayerPosition hides the class of the same
  // name.
  Ppos = world().findObjectOfType<::game::PlayerPosition>();
  refillNitrous();
  tutorialOk = SecondOk = firstOk = false;
  AiArray.clear();
  for (auto* ai : world().findObjectsOfType<AICars>()) AiArray.emplace_back(ai);  // the shown set's
  invoke(&gameplayController::MapActive, kCountdownDelay);
  // Comes after SetTime, which has then already used the unchanged level number. ManageLevels
  // would show level 0 from here on.
  if (SelectedLevel >= 20) SelectedLevel = 0;
}

// StartCounting presses the camera button a second time at "Go", so the two calls belong together.
void gameplayController::MapActive() {
  ChangeCamera();
  startCoroutine(&gameplayController::StartCounting);
}

void gameplayController::ChangeCamera() {
  // Exactly what a press of the camera button does.
  if (MainCamera.live()) MainCamera->invokeClick();
}

engine::Routine gameplayController::StartCounting() {
  // The label is checked again at every step, since it can be destroyed during the waits between
  // them.
  auto say = [this](const char* text) {
    if (!CountingText.live()) return;
    CountingText->gameObject().setActive(true);
    CountingText->text = text;
  };
  say("3");
  if (auto* s = _SoundManager::Instance.get()) s->play3();
  co_await engine::wait::seconds(kCountdownStep);
  say("2");
  if (auto* s = _SoundManager::Instance.get()) s->play2();
  co_await engine::wait::seconds(kCountdownStep);
  say("1");
  if (auto* s = _SoundManager::Instance.get()) s->play1();
  co_await engine::wait::seconds(kCountdownStep);
  if (CountingText.live()) CountingText->fontSize = 150;
  say("Go");
  // No wait lies between this and the loop over the rivals, so the player's controls and the
  // rivals' threetwo calls come in the same frame.
  if (SelectedCar.live())
    if (auto* v = SelectedCar->getComponent<engine::VehicleController>()) v->playerInput = true;
  if (auto* s = _SoundManager::Instance.get()) s->GoS();
  ChangeCamera();
  for (auto& ai : AiArray)
    if (AICars* car = ai.get()) car->threetwo();
  // The stored flag stays 0 until SecondOff writes 1, so an unfinished tutorial starts again on
  // the next ride.
  if (kv().getInt(keys::kTUTORIAL, 0) == 0) startCoroutine(&gameplayController::Tutorial);
  co_await engine::wait::seconds(kCountdownStep);
  if (CountingText.live()) CountingText->gameObject().setActive(false);
}

void gameplayController::update() {
  if (PlayerPosition.live() && Ppos.live()) PlayerPosition->text = std::to_string(Ppos->playerPosition);
  // Read from the store each frame, so a charge spent or gained anywhere shows without a
  // notification.
  if (NosValue.live()) NosValue->text = std::to_string(kv().getInt(keys::kCurrentNos, 0));
  if (isSet(keys::kTimerMode)) {
    if (timer.live()) timer->setActive(true);
    // The clock is not stopped at 0 and runs on into negative values; UpdateTimer shows those as
    // 00 : 00.
    time -= static_cast<float>(engine::time::deltaTime());
    UpdateTimer(time);
  }
}

void gameplayController::UpdateTimer(float seconds) {
  if (!timer.live()) return;
  auto* label = timer->getComponentInChildren<engine::Text>(true);
  // The member time, not the argument, decides whether the clock has run out; the argument is only
  // the value shown while time is above 0.
  if (label) label->text = timeLeftText(time > 0 ? seconds : 0);
}

// Acts as a finger held on the pedal: the flag stays set until GasOff clears it.
void gameplayController::GasOn() {
  if (GasButton.live())
    if (auto* pedal = GasButton->getComponent<engine::PedalInput>()) pedal->pressed = true;
}

void gameplayController::GasOff() {
  if (GasButton.live())
    if (auto* pedal = GasButton->getComponent<engine::PedalInput>()) pedal->pressed = false;
}

void gameplayController::Zooooooooooom() {
  // The exact comparison works with NosDeactive, which sets the gauge to exactly 1; a partly
  // filled gauge does not fire.
  if (!NOSImage.live() || NOSImage->fillAmount() != 1.0f) return;
  // Started on the level controller, so the routine belongs to that component and not to this one.
  if (levelcontroller.live()) levelcontroller->startCoroutine(&LevelController::NosStart);
}

void gameplayController::NosAvtive() {
  if (auto* blur = world().findObjectOfType<engine::MotionBlur>(true)) blur->setEnabled(true);
  // The charge is spent when the boost begins, so NosDeactive later sees the reduced stock.
  addToStoredInt(keys::kCurrentNos, -1);
}

void gameplayController::NosDeactive() {
  if (auto* blur = world().findObjectOfType<engine::MotionBlur>(true)) blur->setEnabled(false);
  // With charges left the gauge refills at once for another boost. With none left the button is
  // disabled and the gauge stays as it is.
  if (kv().getInt(keys::kCurrentNos, 0) > 0) {
    if (NOSImage.live()) NOSImage->setFillAmount(1);
    if (NosButton.live()) NosButton->setEnabled(true);
  } else if (NosButton.live()) {
    NosButton->setEnabled(false);
  }
}

void gameplayController::ResetCar() {
  if (!levelcontroller.live() || !levelcontroller->respawnpoint.live() || !SelectedCar.live()) return;
  auto& spawn = levelcontroller->respawnpoint->transform();
  putCarBack(*SelectedCar, spawn.position(), spawn.rotation());
}

void gameplayController::ObjectivePannelCheck() {
  engine::time::setTimeScale(1);
  kv().setInt(keys::kLoadNo, 1);
}

void gameplayController::ManageLevels() {
  // With SelectedLevel 2 only entry 2 is active; empty entries are skipped without shifting the
  // numbering.
  for (std::size_t i = 0; i < Levels.size(); ++i)
    if (Levels[i].live()) Levels[i]->setActive(static_cast<int>(i) == SelectedLevel);
}

// Changes only the image's alpha, so a hint at 0 is invisible while its button object remains
// active.
void gameplayController::setAlpha(engine::Ref<engine::Button>& b, float a) {
  if (!b.live()) return;
  if (auto* img = b->getComponent<engine::Image>()) img->color.a = a;
}

// The hint appears after a second, and the slow motion then lasts until FirstOff restores the time
// scale.
engine::Routine gameplayController::Tutorial() {
  engine::log::line("Tutorial: steer right");
  co_await engine::wait::seconds(1);
  setAlpha(RightButton, 1);
  engine::time::setTimeScale(0.3);
}

void gameplayController::FirstOff() {
  // Ignored once the tutorial is stored as done, and after the first call in a ride, so repeated
  // presses start Tutorial2 only once.
  if (kv().getInt(keys::kTUTORIAL, 0) != 0 || tutorialOk || firstOk) return;
  engine::log::line("Tutorial: first hint done");
  firstOk = true;
  // Restored before Tutorial2 starts, because its one-second wait is in scaled time and would take
  // about 3.3 real seconds at 0.3.
  engine::time::setTimeScale(1);
  setAlpha(RightButton, 0);
  startCoroutine(&gameplayController::Tutorial2);
}

engine::Routine gameplayController::Tutorial2() {
  engine::log::line("Tutorial: steer left");
  co_await engine::wait::seconds(1);
  setAlpha(LeftButton, 1);
  engine::time::setTimeScale(0.3);
  // Set last, so SecondOff does nothing until the left hint is on screen.
  tutorialOk = true;
}

void gameplayController::SecondOff() {
  if (kv().getInt(keys::kTUTORIAL, 0) != 0 || !tutorialOk || SecondOk) return;
  engine::log::line("Tutorial: second hint done");
  // Stored at the moment the second hint is done, so later rides skip the tutorial.
  kv().setInt(keys::kTUTORIAL, 1);
  SecondOk = true;
  engine::time::setTimeScale(1);
  setAlpha(LeftButton, 0);
  engine::log::line("Tutorial complete");
}

// Registered names are plain strings here, so renaming a member does not rename it for lookups by
// name.
KESTREL_REGISTER(gameplayController) {
  using G = gameplayController;
  r.field("Levels", &G::Levels)
      .field("LevelPositions", &G::LevelPositions)
      .field("SelectedLevel", &G::SelectedLevel)
      .field("CarPref", &G::CarPref)
      .field("Environment", &G::Environment)
      .field("SelectedCar", &G::SelectedCar)
      .field("MainCamera", &G::MainCamera)
      .field("NOSImage", &G::NOSImage)
      .field("AiArray", &G::AiArray)
      .field("CountingText", &G::CountingText)
      .field("PlayerPosition", &G::PlayerPosition)
      .field("NosButton", &G::NosButton)
      .field("GasButton", &G::GasButton)
      .field("RightButton", &G::RightButton)
      .field("LeftButton", &G::LeftButton)
      .field("NosValue", &G::NosValue)
      .field("tutorialOk", &G::tutorialOk)
      .field("SecondOk", &G::SecondOk)
      .field("firstOk", &G::firstOk)
      .field("CameraAnim", &G::CameraAnim)
      .field("levelcontroller", &G::levelcontroller)
      .field("Ppos", &G::Ppos)
      .field("raindrops", &G::raindrops)
      .field("snow", &G::snow)
      .field("timer", &G::timer)
      .field("time", &G::time)
      .op("ManageCars", &G::ManageCars)
      .op("SpawnPosition", &G::SpawnPosition)
      .op("SetWaether", &G::SetWaether)
      .op("SetTime", &G::SetTime)
      .op("MapActive", &G::MapActive)
      .op("ChangeCamera", &G::ChangeCamera)
      .op("UpdateTimer", &G::UpdateTimer)
      .op("GasOn", &G::GasOn)
      .op("GasOff", &G::GasOff)
      .op("Zooooooooooom", &G::Zooooooooooom)
      .op("NosAvtive", &G::NosAvtive)
      .op("NosDeactive", &G::NosDeactive)
      .op("ResetCar", &G::ResetCar)
      .op("ObjectivePannelCheck", &G::ObjectivePannelCheck)
      .op("ManageLevels", &G::ManageLevels)
      .op("FirstOff", &G::FirstOff)
      .op("SecondOff", &G::SecondOff)
      .routine("StartCounting", &G::StartCounting)
      .routine("Tutorial", &G::Tutorial)
      .routine("Tutorial2", &G::Tutorial2);
}

}  // namespace game
