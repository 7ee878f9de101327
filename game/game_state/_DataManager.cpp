#include "game/game_state/_DataManager.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/store/BoolArray.h"
#include "engine/store/KeyValueStore.h"
#include "game/game_state/StoredAmount.h"
#include "game/game_state/StoredKeys.h"
#include "game/game_state/StoredRanges.h"

namespace game {
namespace {
engine::KeyValueStore& kv() { return engine::store(); }
int readInt(std::string_view key, int def) { return kv().getInt(key, def); }
void writeFlushed(std::string_view key, int v) {
  kv().setInt(key, v);
  kv().flush();
}
}  // namespace

void _DataManager::awake() {
  if (Instance.live() && Instance.get() != this) {
    world().destroy(&gameObject());
    return;
  }
  Instance = this;
  world().dontDestroyOnLoad(gameObject());
}

int _DataManager::CurrentLevelNo() const { return readInt(_currentLevelNoPrefKey, 0); }
void _DataManager::setCurrentLevelNo(int v) { writeFlushed(_currentLevelNoPrefKey, v); }
std::string _DataManager::CurrentReward() const { return kv().getString(_currentRewardKey, "Null"); }
void _DataManager::setCurrentReward(std::string v) {
  kv().setString(_currentRewardKey, v);
  kv().flush();
}
int _DataManager::CurrentNos() const { return readInt(_currentNosPrefKey, 1); }
void _DataManager::setCurrentNos(int v) { writeFlushed(_currentNosPrefKey, v); }
int _DataManager::loadNo() const { return readInt(_loadNoPrefKey, 0); }
void _DataManager::setloadNo(int v) { writeFlushed(_loadNoPrefKey, v); }
int _DataManager::CurrentAd() const { return readInt(_currentAdPrefKey, 0); }
void _DataManager::setCurrentAd(int v) { writeFlushed(_currentAdPrefKey, v); }
int _DataManager::RaceRewardsCash() const { return readInt(RaceReward, 0); }
void _DataManager::setRaceRewardsCash(int v) { writeFlushed(RaceReward, v); }
int _DataManager::RaceRewardsGem() const { return readInt(RaceRewardGem, 0); }
void _DataManager::setRaceRewardsGem(int v) { writeFlushed(RaceRewardGem, v); }
int _DataManager::CurrentCarNo() const { return readInt(_currentCarNoPrefKey, 0); }
void _DataManager::setCurrentCarNo(int v) { writeFlushed(_currentCarNoPrefKey, v); }
int _DataManager::RateUs() const { return readInt(_rateUsPrefsKey, 0); }
void _DataManager::setRateUs(int v) { writeFlushed(_rateUsPrefsKey, v); }

int _DataManager::LevelsUnlocked() const { return readInt(_levelsUnlockedPrefKey, 0); }
void _DataManager::setLevelsUnlocked(int v) {
  if (readInt(_levelsUnlockedPrefKey, 0) < v) writeFlushed(_levelsUnlockedPrefKey, v);
}

int _DataManager::EnemyDamage_Multiplier() const { return readInt(keys::kEnemyDamage_Multiplier, 0); }
void _DataManager::setEnemyDamage_Multiplier(int v) { kv().setInt(keys::kEnemyDamage_Multiplier, v); }
int _DataManager::Speed_Multiplier() const { return readInt(keys::kSpeed_Multiplier, 0); }
void _DataManager::setSpeed_Multiplier(int v) { kv().setInt(keys::kSpeed_Multiplier, v); }
int _DataManager::Health_Multiplier() const { return readInt(keys::kHealth_Multiplier, 0); }
void _DataManager::setHealth_Multiplier(int v) { kv().setInt(keys::kHealth_Multiplier, v); }
bool _DataManager::UseTimeBooster() const { return readInt(keys::kTimer_Booster, 0) != 0; }
void _DataManager::setUseTimeBooster(bool v) { kv().setInt(keys::kTimer_Booster, v ? 1 : 0); }
bool _DataManager::UseShieldBooster() const { return readInt(keys::kShield_Booster, 0) != 0; }
void _DataManager::setUseShieldBooster(bool v) { kv().setInt(keys::kShield_Booster, v ? 1 : 0); }
int _DataManager::Coins() const { return readInt(keys::kCoins, 0); }
void _DataManager::setCoins(int v) { kv().setInt(keys::kCoins, v); }
int _DataManager::Cash() const { return readInt(keys::kCash, 0); }
void _DataManager::setCash(int v) { kv().setInt(keys::kCash, v); }
std::vector<bool> _DataManager::currentPlayer() const {
  return engine::boolarray::get(kv(), BuyPlayer, keys::kOwnedLength);
}
void _DataManager::setcurrentPlayer(std::vector<bool> v) { engine::boolarray::set(kv(), BuyPlayer, v); }
int _DataManager::Total_Bonus_Given() const { return readInt(keys::kTotal_Bonus_Given, 0); }
void _DataManager::setTotal_Bonus_Given(int v) { kv().setInt(keys::kTotal_Bonus_Given, v); }
int _DataManager::Total_NOS() const { return readInt(keys::kTotal_NOS, 5); }
void _DataManager::setTotal_NOS(int v) { kv().setInt(keys::kTotal_NOS, v); }
int _DataManager::Total_Speed() const { return readInt(keys::kTotal_Speed, 0); }
void _DataManager::setTotal_Speed(int v) { kv().setInt(keys::kTotal_Speed, v); }
int _DataManager::Splash_Video() const { return readInt(keys::kSPLASH_VIDEO, 0); }
void _DataManager::setSplash_Video(int v) { kv().setInt(keys::kSPLASH_VIDEO, v); }
int _DataManager::Tutorial_Video() const { return readInt(keys::kTUTORIAL, 0); }
void _DataManager::setTutorial_Video(int v) { kv().setInt(keys::kTUTORIAL, v); }

int _DataManager::AddCoins(int delta) { return addToStoredInt(keys::kCoins, delta); }
int _DataManager::AddCash(int delta) { return addToStoredInt(keys::kCash, delta); }

void _DataManager::SET_BONUS_SHOWN(int bonusId) { kv().setInt(keys::bonusShownOf(bonusId), 1); }
bool _DataManager::IS_BONUS_SHOWN(int bonusId) const { return readInt(keys::bonusShownOf(bonusId), 0) != 0; }

KESTREL_REGISTER(_DataManager) {
  using D = _DataManager;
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
