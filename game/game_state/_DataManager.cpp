/*
 * Puts the game's progress, balances, settings and boosters behind named getters and setters, with
 * one live instance kept across scene changes. The accessors cache nothing: a getter reads the
 * current world's store through a typed key, so a change made elsewhere under the same key shows
 * at the next call. Some setters flush the store at once, others leave the write for a later
 * flush. The registration at the end exposes the same accessors by name, so writes made that way
 * keep the setters' rules.
 */
#include "game/game_state/_DataManager.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/game_state/StoredAmount.h"
#include "game/game_state/StoredKeys.h"

namespace game {

void _DataManager::awake() {
  // The first live instance wins. A later copy destroys its whole scene object, with every other
  // component on it, and returns before it can replace Instance. A reference to an instance that
  // is no longer live doesn't count, so the next one to wake takes over.
  if (Instance.live() && Instance.get() != this) {
    world().destroy(&gameObject());
    return;
  }
  Instance = this;
  world().dontDestroyOnLoad(gameObject());
}

// Setters from here through setLevelsUnlocked flush after writing.
int _DataManager::CurrentLevelNo() const { return keys::get(keys::kCurrentLevelNo); }
void _DataManager::setCurrentLevelNo(int v) { keys::setFlushed(keys::kCurrentLevelNo, v); }
std::string _DataManager::CurrentReward() const { return keys::get(keys::kCurrentReward); }
void _DataManager::setCurrentReward(std::string v) { keys::setFlushed(keys::kCurrentReward, v); }
// Passes 1 in place of the key's own default of 0, so with nothing stored this returns 1 while a
// plain keys::get of the same key returns 0.
int _DataManager::CurrentNos() const { return keys::get(keys::kCurrentNos, 1); }
void _DataManager::setCurrentNos(int v) { keys::setFlushed(keys::kCurrentNos, v); }
int _DataManager::loadNo() const { return keys::get(keys::kLoadNo); }
void _DataManager::setloadNo(int v) { keys::setFlushed(keys::kLoadNo, v); }
int _DataManager::CurrentAd() const { return keys::get(keys::kCurrentAd); }
void _DataManager::setCurrentAd(int v) { keys::setFlushed(keys::kCurrentAd, v); }
int _DataManager::RaceRewardsCash() const { return keys::get(keys::kRaceReward); }
void _DataManager::setRaceRewardsCash(int v) { keys::setFlushed(keys::kRaceReward, v); }
int _DataManager::RaceRewardsGem() const { return keys::get(keys::kRaceRewardGem); }
void _DataManager::setRaceRewardsGem(int v) { keys::setFlushed(keys::kRaceRewardGem, v); }
int _DataManager::CurrentCarNo() const { return keys::get(keys::kCurrentCarNo); }
// The range isn't checked on writing. With the checked store, car number 15 would be stored, but
// reads would return the default 0 because the range ends at 14.
void _DataManager::setCurrentCarNo(int v) { keys::setFlushed(keys::kCurrentCarNo, v); }
int _DataManager::RateUs() const { return keys::get(keys::kRateUs); }
void _DataManager::setRateUs(int v) { keys::setFlushed(keys::kRateUs, v); }

int _DataManager::LevelsUnlocked() const { return keys::get(keys::kLevelsUnlocked); }
// Only raises the value: with 5 stored, passing 3 or 5 neither writes nor flushes, and 6 does
// both. Replaying an early level therefore can't lock later ones again.
void _DataManager::setLevelsUnlocked(int v) {
  if (keys::get(keys::kLevelsUnlocked) < v) keys::setFlushed(keys::kLevelsUnlocked, v);
}

// The setters from here on write without flushing; a caller that needs the value durable at once
// has to flush the store itself.
int _DataManager::EnemyDamage_Multiplier() const { return keys::get(keys::kEnemyDamage_Multiplier); }
void _DataManager::setEnemyDamage_Multiplier(int v) { keys::set(keys::kEnemyDamage_Multiplier, v); }
int _DataManager::Speed_Multiplier() const { return keys::get(keys::kSpeed_Multiplier); }
void _DataManager::setSpeed_Multiplier(int v) { keys::set(keys::kSpeed_Multiplier, v); }
int _DataManager::Health_Multiplier() const { return keys::get(keys::kHealth_Multiplier); }
void _DataManager::setHealth_Multiplier(int v) { keys::set(keys::kHealth_Multiplier, v); }
bool _DataManager::UseTimeBooster() const { return keys::get(keys::kTimer_Booster); }
void _DataManager::setUseTimeBooster(bool v) { keys::set(keys::kTimer_Booster, v); }
bool _DataManager::UseShieldBooster() const { return keys::get(keys::kShield_Booster); }
void _DataManager::setUseShieldBooster(bool v) { keys::set(keys::kShield_Booster, v); }
int _DataManager::Coins() const { return keys::get(keys::kCoins); }
void _DataManager::setCoins(int v) { keys::set(keys::kCoins, v); }
int _DataManager::Cash() const { return keys::get(keys::kCash); }
void _DataManager::setCash(int v) { keys::set(keys::kCash, v); }
std::vector<bool> _DataManager::currentPlayer() const { return keys::get(keys::kOwned); }
void _DataManager::setcurrentPlayer(std::vector<bool> v) { keys::set(keys::kOwned, v); }
int _DataManager::Total_Bonus_Given() const { return keys::get(keys::kTotal_Bonus_Given); }
void _DataManager::setTotal_Bonus_Given(int v) { keys::set(keys::kTotal_Bonus_Given, v); }
// Reads 5 until something is stored, from the key's default.
int _DataManager::Total_NOS() const { return keys::get(keys::kTotal_NOS); }
void _DataManager::setTotal_NOS(int v) { keys::set(keys::kTotal_NOS, v); }
int _DataManager::Total_Speed() const { return keys::get(keys::kTotal_Speed); }
void _DataManager::setTotal_Speed(int v) { keys::set(keys::kTotal_Speed, v); }
int _DataManager::Splash_Video() const { return keys::get(keys::kSPLASH_VIDEO); }
void _DataManager::setSplash_Video(int v) { keys::set(keys::kSPLASH_VIDEO, v); }
int _DataManager::Tutorial_Video() const { return keys::get(keys::kTUTORIAL); }
void _DataManager::setTutorial_Video(int v) { keys::set(keys::kTUTORIAL, v); }

// Returns the new balance, which stops at the 32-bit limit: 2147483600 plus 100 stores 2147483647.
// The limit is not zero, so a negative delta needs its balance check before the call.
int _DataManager::AddCoins(int delta) { return addToStoredInt(keys::kCoins, delta); }
int _DataManager::AddCash(int delta) { return addToStoredInt(keys::kCash, delta); }

// Each bonus id has its own flag, so id 7 sets "BONUS_7" to 1. Setting it again changes nothing.
void _DataManager::SET_BONUS_SHOWN(int bonusId) { keys::set(keys::bonusShownOf(bonusId), true); }
bool _DataManager::IS_BONUS_SHOWN(int bonusId) const { return keys::get(keys::bonusShownOf(bonusId)); }

KESTREL_REGISTER(_DataManager) {
  using D = _DataManager;
  // The key-name fields are registered as data, but the accessors above take their names from the
  // key table, so changing a field doesn't redirect any read or write.
  r.field(MEMBER(_currentLevelNoPrefKey))
      .field(MEMBER(_currentRewardKey))
      .field(MEMBER(_currentNosPrefKey))
      .field(MEMBER(_loadNoPrefKey))
      .field(MEMBER(_currentAdPrefKey))
      .field(MEMBER(RaceReward))
      .field(MEMBER(RaceRewardGem))
      .field(MEMBER(_currentCarNoPrefKey))
      .field(MEMBER(_levelsUnlockedPrefKey))
      .field(MEMBER(_rateUsPrefsKey))
      .field(MEMBER(BuyPlayer))
      .prop(MEMBER(CurrentLevelNo), &D::setCurrentLevelNo)
      .prop(MEMBER(CurrentReward), &D::setCurrentReward)
      .prop(MEMBER(CurrentNos), &D::setCurrentNos)
      .prop(MEMBER(loadNo), &D::setloadNo)
      .prop(MEMBER(CurrentAd), &D::setCurrentAd)
      .prop(MEMBER(RaceRewardsCash), &D::setRaceRewardsCash)
      .prop(MEMBER(RaceRewardsGem), &D::setRaceRewardsGem)
      .prop(MEMBER(CurrentCarNo), &D::setCurrentCarNo)
      .prop(MEMBER(LevelsUnlocked), &D::setLevelsUnlocked)
      .prop(MEMBER(RateUs), &D::setRateUs)
      .prop(MEMBER(EnemyDamage_Multiplier), &D::setEnemyDamage_Multiplier)
      .prop(MEMBER(Speed_Multiplier), &D::setSpeed_Multiplier)
      .prop(MEMBER(Health_Multiplier), &D::setHealth_Multiplier)
      .prop(MEMBER(UseTimeBooster), &D::setUseTimeBooster)
      .prop(MEMBER(UseShieldBooster), &D::setUseShieldBooster)
      .prop(MEMBER(Coins), &D::setCoins)
      .prop(MEMBER(Cash), &D::setCash)
      .prop(MEMBER(currentPlayer), &D::setcurrentPlayer)
      .prop(MEMBER(Total_Bonus_Given), &D::setTotal_Bonus_Given)
      .prop(MEMBER(Total_NOS), &D::setTotal_NOS)
      .prop(MEMBER(Total_Speed), &D::setTotal_Speed)
      .prop(MEMBER(Splash_Video), &D::setSplash_Video)
      .prop(MEMBER(Tutorial_Video), &D::setTutorial_Video)
      .op(MEMBER(AddCoins))
      .op(MEMBER(AddCash))
      .op(MEMBER(SET_BONUS_SHOWN))
      .op(MEMBER(IS_BONUS_SHOWN));
}

}  // namespace game
