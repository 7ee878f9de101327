#pragma once
// Every name the game stores or reads in the key-value store, in one place:
//
//   engine::store().getInt(keys::kCoins, 0);
//   engine::store().setInt(keys::accLevelOf(car->name()), level);
//
// A key used anywhere in game/ or content/ is one of these constants (or built by one of the
// helpers below), so a misspelt key fails to compile instead of reading a default for ever.
// Booleans are stored as 1 and 0. Coins are stored under "Coins", gems under "Cash".
#include <string>
#include <string_view>

namespace game::keys {

// Currencies and progress.
inline constexpr std::string_view kCoins = "Coins";                    // coin balance
inline constexpr std::string_view kCash = "Cash";                      // gem balance
inline constexpr std::string_view kLevelsUnlocked = "LevelsUnlocked";  // raise-only
inline constexpr std::string_view kCurrentLevelNo = "CurrentLevelNo";  // the level to play next
inline constexpr std::string_view kRaceReward = "RaceReward";          // coin reward of the current level
inline constexpr std::string_view kRaceRewardGem = "RaceRewardGem";    // gem reward of the current level

// Ride setup, written by the main menu before a ride. The four mode flags and the four weather
// flags are always written as a set, exactly one of them 1.
inline constexpr std::string_view kMode = "Mode";  // number passed by the chosen mode control
inline constexpr std::string_view kFreeRide = "FreeRide";
inline constexpr std::string_view kClassicRace = "ClassicRace";
inline constexpr std::string_view kDriftMode = "DriftMode";
inline constexpr std::string_view kTimerMode = "TimerMode";
inline constexpr std::string_view kEnvironment = "Environment";  // 0..3
inline constexpr std::string_view kSunnyView = "SunnyView";
inline constexpr std::string_view kNightView = "NightView";
inline constexpr std::string_view kRainView = "RainView";
inline constexpr std::string_view kSnowView = "SnowView";
inline constexpr std::string_view kDayTime = "DayTime";
inline constexpr std::string_view kTraffic = "Traffic";

// Garage, cars and nitrous.
inline constexpr std::string_view kCurrentCarNo = "CurrentCarNo";  // selected car number
inline constexpr std::string_view kOwned = "Owned";                // bool array: per car number, owned
// The four upgrade levels (0..4). Alone, each is the copy of the shown car's level; followed by
// a car's scene-object name, that car's own level (see the helpers below).
inline constexpr std::string_view kAccLevel = "AccLevel";
inline constexpr std::string_view kSpeedLevel = "SpeedLevel";
inline constexpr std::string_view kNosLevel = "NosLevel";
inline constexpr std::string_view kHandlingLevel = "HandlingLevel";
inline constexpr std::string_view kMaxNos = "MaxNos";          // nitrous charges granted at ride start
inline constexpr std::string_view kCurrentNos = "CurrentNos";  // nitrous charges in stock
// Followed by a car number in decimal digits without leading zeros: that car's top speed.
inline constexpr std::string_view kTopSpeedPrefix = "topspeed";
inline constexpr std::string_view kTotal_Speed = "Total_Speed";  // top speed of the next ride's car
inline constexpr std::string_view kTotal_NOS = "Total_NOS";      // nitrous amount of the player car
inline constexpr std::string_view kLaps = "Laps";                // read by an opponent at a finish line; never written
// Boost percentages shown in the garage.
inline constexpr std::string_view kAcc = "Acc";
inline constexpr std::string_view kTop = "Top";
inline constexpr std::string_view kNosss = "Nosss";
inline constexpr std::string_view kHand = "Hand";

// The level framework's booster store settings.
inline constexpr std::string_view kHealth_Multiplier = "Health_Multiplier";
inline constexpr std::string_view kSpeed_Multiplier = "Speed_Multiplier";
inline constexpr std::string_view kEnemyDamage_Multiplier = "EnemyDamage_Multiplier";
inline constexpr std::string_view kShield_Booster = "Shield_Booster";
inline constexpr std::string_view kTimer_Booster = "Timer_Booster";

// Player, settings and flags.
inline constexpr std::string_view kPlayerNameString = "PlayerNameString";  // string
inline constexpr std::string_view kNameEnable = "NameEnable";              // a name has been entered
inline constexpr std::string_view kCurrentAd = "CurrentAd";                // sound switch: 1 = muted
inline constexpr std::string_view kFullScreen = "FullScreen";              // the window fills the display
inline constexpr std::string_view kSPLASH_VIDEO = "SPLASH_VIDEO";          // intro video watched or skipped
inline constexpr std::string_view kTUTORIAL = "TUTORIAL";                  // driving tutorial completed
inline constexpr std::string_view kTutorial_Shown = "Tutorial_Shown";      // level-framework tutorial started
inline constexpr std::string_view kRateUs = "Rate Us";                     // a rate control was pressed
inline constexpr std::string_view kLoadNo = "LoadNo";
inline constexpr std::string_view kCurrentReward = "CurrentReward";  // string: reward type last asked for

// Daily bonus.
inline constexpr std::string_view kGAME_LAST_OPENED = "GAME_LAST_OPENED";  // string: local date and time
inline constexpr std::string_view kUNLOCK_ITEM_INDEX = "UNLOCK_ITEM_INDEX";
inline constexpr std::string_view kUNLOCK_DELAY = "UNLOCK_DELAY";
inline constexpr std::string_view kTotal_Bonus_Given = "Total_Bonus_Given";
// Followed by a bonus id in decimal digits: that bonus item was already granted.
inline constexpr std::string_view kBonusPrefix = "BONUS_";

// Composed keys.
inline std::string composed(std::string_view prefix, std::string_view suffix) {
  std::string k(prefix);
  k += suffix;
  return k;
}
inline std::string accLevelOf(std::string_view carName) { return composed(kAccLevel, carName); }
inline std::string speedLevelOf(std::string_view carName) { return composed(kSpeedLevel, carName); }
inline std::string nosLevelOf(std::string_view carName) { return composed(kNosLevel, carName); }
inline std::string handlingLevelOf(std::string_view carName) { return composed(kHandlingLevel, carName); }
inline std::string topSpeedOf(int carNo) { return composed(kTopSpeedPrefix, std::to_string(carNo)); }
inline std::string bonusShownOf(int bonusId) { return composed(kBonusPrefix, std::to_string(bonusId)); }

}  // namespace game::keys
