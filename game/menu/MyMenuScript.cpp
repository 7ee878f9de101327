#include "game/menu/MyMenuScript.h"

#include <array>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/services/App.h"
#include "engine/store/KeyValueStore.h"
#include "game/app_flow/SceneNames.h"
#include "game/app_flow/settingPannel.h"
#include "game/game_state/StoredAmount.h"
#include "game/game_state/StoredKeys.h"
#include "game/game_state/_DataManager.h"
#include "game/menu/EnvironmentSelection.h"
#include "game/menu/MenuSupport.h"
#include "game/menu/PlayerSelection.h"
#include "game/rewards/VelmoraAdsManager.h"

namespace game {
namespace {

// Writes a set of 0/1 flags where exactly the one named `chosen` is 1; false when `chosen`
// names none of the choices (then nothing is written).
bool writeFlagSet(const std::array<std::pair<const char*, const keys::Key<bool>*>, 4>& choices,
                  const std::string& chosen) {
  bool known = false;
  for (auto& [name, key] : choices) known = known || chosen == name;
  if (!known) return false;
  for (auto& [name, key] : choices) keys::set(*key, chosen == name);
  return true;
}

}  // namespace

int MyMenuScript::firstLevelOf(int env) { return env >= 0 && env <= 3 ? 5 * env : -1; }

int MyMenuScript::startLevelFor(int env, int unlocked) {
  int first = firstLevelOf(env);
  if (first < 0) return -1;
  // Until the environment's last level is unlocked, play on from the highest unlocked level.
  return unlocked < first + 5 ? unlocked : first;
}

void MyMenuScript::start() {
  engine::time::setTimeScale(1);
  int unlocked = keys::get(keys::kLevelsUnlocked);
  for (int i = 1; i <= 3; ++i)
    if (unlocked >= 5 * i && i < static_cast<int>(ChapterLocks.size()))
      openChapterLocks({ChapterLocks[static_cast<std::size_t>(i)]});
  CarChanging();
  // The ride set up here drives the selected car: always one the player owns.
  if (auto* garage = world().findObjectOfType<PlayerSelection>(true)) garage->SelectOwnedCar();
  _audioSource = applyStoredSoundSetting();
  menu::show(LevelSelection, false);
  menu::show(MenuScene, true);
  engine::time::setTimeScale(1);
  menu::setText(NameText, keys::get(keys::kPlayerNameString));
  menu::show(NameInputPannel, !keys::get(keys::kNameEnable));
}

void MyMenuScript::SetModes(std::string btnname) {
  static const std::array<std::pair<const char*, const keys::Key<bool>*>, 4> kModes = {
      {{"freeride", &keys::kFreeRide},
       {"classicrace", &keys::kClassicRace},
       {"driftmode", &keys::kDriftMode},
       {"timemode", &keys::kTimerMode}}};
  if (!writeFlagSet(kModes, btnname))
    engine::log::error(engine::cat("SetModes: unknown mode \"", btnname, "\"; the mode flags stay as they were"));
}

void MyMenuScript::SetMode(int mode) {
  keys::set(keys::kMode, mode);
  engine::log::line(engine::cat("MODE SELECTED :", mode));
}

void MyMenuScript::SetEnvironment(int env) {
  keys::set(keys::kEnvironment, env);
  engine::log::line(engine::cat("Environment SELECTED :", env));
  int level = startLevelFor(env, keys::get(keys::kLevelsUnlocked));
  if (level < 0) {
    engine::log::error(engine::cat("SetEnvironment: no environment ", env, "; the start level stays as it was"));
    return;
  }
  keys::setFlushed(keys::kCurrentLevelNo, level);
}

void MyMenuScript::SetWeather(std::string btnname) {
  VelmoraAdsManager::showInterstitialAdVelmora();
  static const std::array<std::pair<const char*, const keys::Key<bool>*>, 4> kWeather = {{{"sunny", &keys::kSunnyView},
                                                                                          {"night", &keys::kNightView},
                                                                                          {"rain", &keys::kRainView},
                                                                                          {"snow", &keys::kSnowView}}};
  if (!writeFlagSet(kWeather, btnname))
    engine::log::error(
        engine::cat("SetWeather: unknown weather \"", btnname, "\"; the weather flags stay as they were"));
  engine::log::error(engine::cat("SnowView ", static_cast<int>(keys::get(keys::kSnowView))));
}

void MyMenuScript::SetTime(int Daytime) {
  keys::set(keys::kDayTime, Daytime);
  engine::log::line(engine::cat("DayTime SELECTED :", Daytime));
}

void MyMenuScript::SetTraffic(int traffic) {
  keys::set(keys::kTraffic, traffic);
  engine::log::line(engine::cat("Traffic SELECTED :", traffic));
  engine::scenes::load(sceneNames::kSceneGameplay);
}

void MyMenuScript::Play() {
  engine::log::line("PlayPressed");
  menu::show(MenuScene, false);
}

void MyMenuScript::Back() {
  engine::log::line("BackPressed");
  menu::show(MenuScene, true);
  menu::show(LevelSelection, false);
}

void MyMenuScript::NameEntered() {
  keys::set(keys::kNameEnable, true);
  // The name is kept exactly as typed: any script, emoji, quotes, any length, or nothing.
  std::string name = NameField.live() ? NameField->text() : std::string();
  keys::set(keys::kPlayerNameString, name);
  menu::show(NameInputPannel, false);
  menu::setText(NameText, name);
  engine::log::line(engine::cat("NameEntered :", name));
}

void MyMenuScript::carbackchoice(std::string btnname) { choosescreen = std::move(btnname); }

void MyMenuScript::closeoption() {
  if (choosescreen == "garage")
    menu::show(mainscreen, true);
  else if (choosescreen == "modescreen")
    menu::show(modescreen, true);
}

void MyMenuScript::CarChanging() {
  if (DummyCars.size() < 4) {
    engine::log::error(engine::cat("CarChanging: ", DummyCars.size(), " display cars set, four expected"));
    return;
  }
  Temp = DummyCars[static_cast<std::size_t>(engine::random::range(0, 4))];
  menu::show(Temp, true);
}

void MyMenuScript::TurnOff() { menu::show(Temp, false); }

void MyMenuScript::RateUS() { engine::app::openUrl(engine::app::storePageLink(engine::app::packageIdentifier())); }

void MyMenuScript::MoreApps() { engine::app::openUrl(kDeveloperPage); }

// Only web and store links are opened, by the engine's opener, never through a shell;
// anything else is refused there with an error line.
void MyMenuScript::CallLink(std::string link) { engine::app::openUrl(link); }

void MyMenuScript::RewardedVideo(std::string Reward) {
  engine::log::line("rewarded video Shown");
  if (_DataManager::Instance.live()) {
    _DataManager::Instance->setCurrentReward(Reward);
  } else {
    keys::setFlushed(keys::kCurrentReward, Reward);
  }
  VelmoraAdsManager::showRewardedVideoAdVelmora(Reward);
}

void MyMenuScript::InterstitialAd() { VelmoraAdsManager::showInterstitialAdVelmora(); }

void MyMenuScript::OnWithdrawButtonClicked() { menu::show(SettingsPopup, true); }

void MyMenuScript::OnSettingsYesClicked() {
  menu::show(SettingsPopup, false);
  menu::show(GDPRPopup, true);
  menu::show(AccetptButton, true);
  menu::show(OkButton, true);
  menu::show(AfterAccetpt, false);
  menu::show(AfterOk, false);
}

void MyMenuScript::OnSettingsNoClicked() { menu::show(SettingsPopup, false); }

void MyMenuScript::GiveFreeCoins() {
  ++count;
  if (count < grant.presses) return;
  menu::addCoins(grant.coins);
  menu::addGems(grant.gems);
  menu::raiseLevelsUnlocked(saturatingAdd(keys::get(keys::kLevelsUnlocked), grant.levels));
}

KESTREL_REGISTER(MyMenuScript) {
  r.field(MEMBER(MenuScene))
      .field(MEMBER(LevelSelection))
      .field(MEMBER(ModeSelection))
      .field(MEMBER(EnvironmentSelection))
      .field(MEMBER(TrafficSelection))
      .field(MEMBER(ChapterLocks))
      .field(MEMBER(SettingsPopup))
      .field(MEMBER(GDPRPopup))
      .field(MEMBER(AccetptButton))
      .field(MEMBER(AfterAccetpt))
      .field(MEMBER(OkButton))
      .field(MEMBER(AfterOk))
      .field(MEMBER(NameInputPannel))
      .field(MEMBER(NameField))
      .field(MEMBER(NameText))
      .field(MEMBER(_audioSource))
      .field(MEMBER(DummyCars))
      .field(MEMBER(Temp))
      .field(MEMBER(mainscreen))
      .field(MEMBER(modescreen))
      .field(MEMBER(choosescreen))
      .field(MEMBER(count))
      .op(MEMBER(SetModes))
      .op(MEMBER(SetMode))
      .op(MEMBER(SetEnvironment))
      .op(MEMBER(SetWeather))
      .op(MEMBER(SetTime))
      .op(MEMBER(SetTraffic))
      .op(MEMBER(Play))
      .op(MEMBER(Back))
      .op(MEMBER(NameEntered))
      .op(MEMBER(carbackchoice))
      .op(MEMBER(closeoption))
      .op(MEMBER(CarChanging))
      .op(MEMBER(TurnOff))
      .op(MEMBER(RateUS))
      .op(MEMBER(MoreApps))
      .op(MEMBER(CallLink))
      .op(MEMBER(RewardedVideo))
      .op(MEMBER(InterstitialAd))
      .op(MEMBER(OnWithdrawButtonClicked))
      .op(MEMBER(OnSettingsYesClicked))
      .op(MEMBER(OnSettingsNoClicked))
      .op(MEMBER(GiveFreeCoins))
      .op(MEMBER(ShowLeaderBoard))
      .op(MEMBER(RewardedVideo_Completed));
}

}  // namespace game
