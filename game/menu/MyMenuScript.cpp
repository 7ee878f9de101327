/*
 * Runs the menu's ride setup and its smaller controls. Each setup page stores its choice under its
 * own key: mode, environment with the start level, weather, time of day and traffic. The traffic
 * choice comes last, because SetTraffic also loads the gameplay scene, and the ride can then read
 * the rest from the store. start brings the menu to its opening state: locks, display car, owned
 * car, sound and player name. The remaining methods switch popups, open links, request ads and
 * grant free currency.
 */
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

engine::KeyValueStore& kv() { return engine::store(); }

// Writes a set of 0/1 flags where exactly the one named `chosen` is 1; false when `chosen`
// names none of the choices (then nothing is written).
bool writeFlagSet(const std::array<std::pair<const char*, std::string_view>, 4>& choices, const std::string& chosen) {
  bool known = false;
  // The name is checked in a pass of its own before any write, so a misspelt one cannot clear the
  // current choice.
  for (auto& [name, key] : choices) known = known || chosen == name;
  if (!known) return false;
  // Writing all four clears the earlier choice: "rain" stores 0, 0, 1, 0 in the order of the
  // weather table.
  for (auto& [name, key] : choices) kv().setInt(key, chosen == name ? 1 : 0);
  return true;
}

}  // namespace

// Each environment spans five levels, so 0 to 3 begin at levels 0, 5, 10 and 15.
int MyMenuScript::firstLevelOf(int env) { return env >= 0 && env <= 3 ? 5 * env : -1; }

// The switch comes at first + 5: environment 0 gives level 4 with 4 unlocked, but level 0 with 5.
// The result may lie below the environment's own range: with 7 unlocked, environment 3 gives 7,
// since 7 < 20.
int MyMenuScript::startLevelFor(int env, int unlocked) {
  int first = firstLevelOf(env);
  if (first < 0) return -1;
  // Until the environment's last level is unlocked, play on from the highest unlocked level.
  return unlocked < first + 5 ? unlocked : first;
}

void MyMenuScript::start() {
  engine::time::setTimeScale(1);
  int unlocked = kv().getInt(keys::kLevelsUnlocked, 0);
  // Lock i opens at 5 * i levels, so 10 unlocked opens locks 1 and 2. Index 0 is skipped, as the
  // first environment needs no progress. The size check allows a shorter list.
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
  menu::setText(NameText, kv().getString(keys::kPlayerNameString, ""));
  // The name prompt comes up at each menu start until NameEntered has stored the flag.
  menu::show(NameInputPannel, kv().getInt(keys::kNameEnable, 0) == 0);
}

// Exactly one mode flag is 1 after a known name. The drift flag also decides which worlds
// EnvironmentCards shows.
void MyMenuScript::SetModes(std::string btnname) {
  static const std::array<std::pair<const char*, std::string_view>, 4> kModes = {{{"freeride", keys::kFreeRide},
                                                                                  {"classicrace", keys::kClassicRace},
                                                                                  {"driftmode", keys::kDriftMode},
                                                                                  {"timemode", keys::kTimerMode}}};
  if (!writeFlagSet(kModes, btnname))
    engine::log::error(engine::cat("SetModes: unknown mode \"", btnname, "\"; the mode flags stay as they were"));
}

// A separate number beside the flags of SetModes; it is stored unchecked and changes none of them.
void MyMenuScript::SetMode(int mode) {
  kv().setInt(keys::kMode, mode);
  engine::log::line(engine::cat("MODE SELECTED :", mode));
}

void MyMenuScript::SetEnvironment(int env) {
  kv().setInt(keys::kEnvironment, env);
  engine::log::line(engine::cat("Environment SELECTED :", env));
  // The start level is worked out from the progress at the moment of the press. With 7 unlocked,
  // environment 1 gives level 7 and environment 0 gives level 0.
  int level = startLevelFor(env, kv().getInt(keys::kLevelsUnlocked, 0));
  if (level < 0) {
    engine::log::error(engine::cat("SetEnvironment: no environment ", env, "; the start level stays as it was"));
    return;
  }
  menu::writeFlushed(keys::kCurrentLevelNo, level);
}

void MyMenuScript::SetWeather(std::string btnname) {
  // The ad is requested before the name is looked at, so each press asks for one, whatever the
  // weather.
  VelmoraAdsManager::showInterstitialAdVelmora();
  static const std::array<std::pair<const char*, std::string_view>, 4> kWeather = {
      {{"sunny", keys::kSunnyView}, {"night", keys::kNightView}, {"rain", keys::kRainView}, {"snow", keys::kSnowView}}};
  if (!writeFlagSet(kWeather, btnname))
    engine::log::error(
        engine::cat("SetWeather: unknown weather \"", btnname, "\"; the weather flags stay as they were"));
  engine::log::error(engine::cat("SnowView ", kv().getInt(keys::kSnowView, 0)));
}

void MyMenuScript::SetTime(int Daytime) {
  kv().setInt(keys::kDayTime, Daytime);
  engine::log::line(engine::cat("DayTime SELECTED :", Daytime));
}

void MyMenuScript::SetTraffic(int traffic) {
  kv().setInt(keys::kTraffic, traffic);
  engine::log::line(engine::cat("Traffic SELECTED :", traffic));
  // Leaves the menu, so every other setup choice has to be stored before this call.
  engine::scenes::load(sceneNames::kSceneGameplay);
}

// Hides the menu's home object and nothing more; loading the ride is left to SetTraffic.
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
  // Stored whatever the name is, so an empty name also counts as answered and the prompt stays
  // away at the next start.
  kv().setInt(keys::kNameEnable, 1);
  // The name is kept exactly as typed: any script, emoji, quotes, any length, or nothing.
  std::string name = NameField.live() ? NameField->text() : std::string();
  kv().setString(keys::kPlayerNameString, name);
  menu::show(NameInputPannel, false);
  menu::setText(NameText, name);
  engine::log::line(engine::cat("NameEntered :", name));
}

// Remembers which screen closeoption is to bring back; a name other than "garage" or "modescreen"
// makes closeoption do nothing.
void MyMenuScript::carbackchoice(std::string btnname) { choosescreen = std::move(btnname); }

void MyMenuScript::closeoption() {
  if (choosescreen == "garage")
    menu::show(mainscreen, true);
  else if (choosescreen == "modescreen")
    menu::show(modescreen, true);
}

void MyMenuScript::CarChanging() {
  // The index below is drawn for four cars, so a shorter list could be read past its end.
  if (DummyCars.size() < 4) {
    engine::log::error(engine::cat("CarChanging: ", DummyCars.size(), " display cars set, four expected"));
    return;
  }
  // Temp keeps the drawn car for TurnOff. A new draw does not hide the earlier car, so call
  // TurnOff first or two cars may stand there at once.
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
  // The reward's name is recorded before the ad is requested, so it is already in place when the
  // ad ends. Without a live manager it is written to the store and flushed at once.
  if (_DataManager::Instance.live()) {
    _DataManager::Instance->setCurrentReward(Reward);
  } else {
    kv().setString(keys::kCurrentReward, Reward);
    kv().flush();
  }
  VelmoraAdsManager::showRewardedVideoAdVelmora(Reward);
}

void MyMenuScript::InterstitialAd() { VelmoraAdsManager::showInterstitialAdVelmora(); }

void MyMenuScript::OnWithdrawButtonClicked() { menu::show(SettingsPopup, true); }

// Puts the consent popup back to its unanswered state: both buttons visible and both "after"
// objects hidden, whatever an earlier answer left.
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
  // Presses below the threshold are just counted. With grant.presses at 3 the third press pays,
  // and since count is not set back here, so does each later one.
  if (count < grant.presses) return;
  menu::addCoins(grant.coins);
  menu::addGems(grant.gems);
  // The sum saturates instead of overflowing, which could turn it negative. With 2 unlocked and a
  // grant of 5 levels, 7 is passed on.
  menu::raiseLevelsUnlocked(saturatingAdd(kv().getInt(keys::kLevelsUnlocked, 0), grant.levels));
}

KESTREL_REGISTER(MyMenuScript) {
  using M = MyMenuScript;
  // The strings are the registered names and are independent of the C++ identifiers: renaming a
  // member leaves its string as it was, and changing a string affects whatever looks the member up
  // by name.
  r.field("MenuScene", &M::MenuScene)
      .field("LevelSelection", &M::LevelSelection)
      .field("ModeSelection", &M::ModeSelection)
      .field("EnvironmentSelection", &M::EnvironmentSelection)
      .field("TrafficSelection", &M::TrafficSelection)
      .field("ChapterLocks", &M::ChapterLocks)
      .field("SettingsPopup", &M::SettingsPopup)
      .field("GDPRPopup", &M::GDPRPopup)
      .field("AccetptButton", &M::AccetptButton)
      .field("AfterAccetpt", &M::AfterAccetpt)
      .field("OkButton", &M::OkButton)
      .field("AfterOk", &M::AfterOk)
      .field("NameInputPannel", &M::NameInputPannel)
      .field("NameField", &M::NameField)
      .field("NameText", &M::NameText)
      .field("_audioSource", &M::_audioSource)
      .field("DummyCars", &M::DummyCars)
      .field("Temp", &M::Temp)
      .field("mainscreen", &M::mainscreen)
      .field("modescreen", &M::modescreen)
      .field("choosescreen", &M::choosescreen)
      .field("count", &M::count)
      .op("SetModes", &M::SetModes)
      .op("SetMode", &M::SetMode)
      .op("SetEnvironment", &M::SetEnvironment)
      .op("SetWeather", &M::SetWeather)
      .op("SetTime", &M::SetTime)
      .op("SetTraffic", &M::SetTraffic)
      .op("Play", &M::Play)
      .op("Back", &M::Back)
      .op("NameEntered", &M::NameEntered)
      .op("carbackchoice", &M::carbackchoice)
      .op("closeoption", &M::closeoption)
      .op("CarChanging", &M::CarChanging)
      .op("TurnOff", &M::TurnOff)
      .op("RateUS", &M::RateUS)
      .op("MoreApps", &M::MoreApps)
      .op("CallLink", &M::CallLink)
      .op("RewardedVideo", &M::RewardedVideo)
      .op("InterstitialAd", &M::InterstitialAd)
      .op("OnWithdrawButtonClicked", &M::OnWithdrawButtonClicked)
      .op("OnSettingsYesClicked", &M::OnSettingsYesClicked)
      .op("OnSettingsNoClicked", &M::OnSettingsNoClicked)
      .op("GiveFreeCoins", &M::GiveFreeCoins)
      .op("ShowLeaderBoard", &M::ShowLeaderBoard)
      .op("RewardedVideo_Completed", &M::RewardedVideo_Completed);
}

}  // namespace game
