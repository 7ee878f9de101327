#pragma once
// The one-per-game wrapper of the most used stored keys. It keeps no values of its own:
// every property read goes to the store and every write goes to the store at once; some
// writes flush at once (see each setter).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/game_state/StoredKeys.h"

namespace game {

class _DataManager : public engine::Component {
 public:
  static inline engine::Ref<_DataManager> Instance;

  // The stored names, shown as fields; the properties below read and write the typed keys.
  std::string _currentLevelNoPrefKey{keys::kCurrentLevelNo.name};
  std::string _currentRewardKey{keys::kCurrentReward.name};
  std::string _currentNosPrefKey{keys::kCurrentNos.name};
  std::string _loadNoPrefKey{keys::kLoadNo.name};
  std::string _currentAdPrefKey{keys::kCurrentAd.name};
  std::string RaceReward{keys::kRaceReward.name};
  std::string RaceRewardGem{keys::kRaceRewardGem.name};
  std::string _currentCarNoPrefKey{keys::kCurrentCarNo.name};
  std::string _levelsUnlockedPrefKey{keys::kLevelsUnlocked.name};
  std::string _rateUsPrefsKey{keys::kRateUs.name};
  std::string BuyPlayer{keys::kOwned.name};

  void awake() override;

  // Written and flushed.
  int CurrentLevelNo() const;
  void setCurrentLevelNo(int v);
  std::string CurrentReward() const;
  void setCurrentReward(std::string v);
  int CurrentNos() const;
  void setCurrentNos(int v);
  int loadNo() const;
  void setloadNo(int v);
  int CurrentAd() const;
  void setCurrentAd(int v);
  int RaceRewardsCash() const;
  void setRaceRewardsCash(int v);
  int RaceRewardsGem() const;
  void setRaceRewardsGem(int v);
  int CurrentCarNo() const;
  void setCurrentCarNo(int v);
  int RateUs() const;
  void setRateUs(int v);
  // Raise-only: a value not above the stored one is ignored; a higher one is written and flushed.
  int LevelsUnlocked() const;
  void setLevelsUnlocked(int v);

  // Written without a flush.
  int EnemyDamage_Multiplier() const;
  void setEnemyDamage_Multiplier(int v);
  int Speed_Multiplier() const;
  void setSpeed_Multiplier(int v);
  int Health_Multiplier() const;
  void setHealth_Multiplier(int v);
  bool UseTimeBooster() const;
  void setUseTimeBooster(bool v);
  bool UseShieldBooster() const;
  void setUseShieldBooster(bool v);
  int Coins() const;
  void setCoins(int v);
  int Cash() const;  // gems
  void setCash(int v);
  std::vector<bool> currentPlayer() const;  // owned cars
  void setcurrentPlayer(std::vector<bool> v);
  int Total_Bonus_Given() const;
  void setTotal_Bonus_Given(int v);
  int Total_NOS() const;
  void setTotal_NOS(int v);
  int Total_Speed() const;
  void setTotal_Speed(int v);
  int Splash_Video() const;
  void setSplash_Video(int v);
  int Tutorial_Video() const;
  void setTutorial_Video(int v);

  // Balances change through these: read, add, write back, saturating at the 32-bit limits.
  int AddCoins(int delta);
  int AddCash(int delta);

  void SET_BONUS_SHOWN(int bonusId);
  bool IS_BONUS_SHOWN(int bonusId) const;
};

}  // namespace game
