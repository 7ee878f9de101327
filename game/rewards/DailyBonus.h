#pragma once
// The daily check: a player who comes back at least one whole day after the last check gets
// the next daily bonus that is still to give (one per qualifying visit, in list order); the
// bonus panel opens with that day's button active.
//
// Before its first frame (when the manager's _useDailyBonus is on) the check runs once:
//   1. last = the stored "GAME_LAST_OPENED" (missing: now); equal texts save now at once.
//   2. unlockIndex and unlockDelay are read back, then unlockDelay is set to 1: a stored
//      "UNLOCK_DELAY" of 3 still means one day.
//   3. days = whole days from last to now (Check_Time), toward zero, never below 0, so a
//      clock set back gives 0. Fewer than one day: no bonus; otherwise Fetch_Bonus.
//   4. Now is saved under "GAME_LAST_OPENED" and the store flushed. The day therefore counts
//      from the last check (the last visit), not from the last bonus.
// Show_Bonus marks the record given and saves it when the panel opens; the coins are paid by
// the panel when the player presses the active button (closing the panel forfeits them).
//
// The stored date and time is the text "YYYY-MM-DD HH:MM:SS" of the local clock, the same on
// every machine whatever its language or date settings, so it always reads back exactly what
// was written. A stored value that cannot be read that way (an older form, a hand edit) counts
// as now: an error line says so, no bonus is given this visit, and the check stores now in the
// readable form, so the next day counts from this visit.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "game/game_state/StoredKeys.h"
#include "game/rewards/BonusItem.h"

namespace game {

class BonusPanel_ViewPresenter;
class DailyBonusManager;

class DailyBonus : public engine::Component {
 public:
  static constexpr const keys::Key<std::string>& GAME_LAST_OPENED = keys::kGAME_LAST_OPENED;
  static constexpr const keys::Key<int>& UNLOCK_ITEM_INDEX = keys::kUNLOCK_ITEM_INDEX;
  static constexpr const keys::Key<int>& UNLOCK_DELAY = keys::kUNLOCK_DELAY;

  int unlockDelay = 1;  // whole days to wait; always 1 when the check runs
  int unlockIndex = 0;  // read back, not used
  engine::Ref<BonusPanel_ViewPresenter> BonusPanel;
  engine::Ref<engine::GameObject> _bonusPanelObject;

  void start() override;

  void InitializeDailyLoginBonus();
  // Whole days from lastOpened to current (both "YYYY-MM-DD HH:MM:SS"); 0 when current is not
  // later by a whole day, or when either text cannot be read (with an error line).
  int Check_Time(std::string lastOpened, std::string current);
  void Fetch_Bonus();
  void Show_Bonus(int record);  // the record's index in the manager's list

  // The manager's records (a copy; empty without a manager).
  std::vector<BonusItem> bonusItems() const;

 private:
  DailyBonusManager* manager() const;
  void saveNow(const std::string& now);
};

}  // namespace game
