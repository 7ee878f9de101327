/*
 * At start, the time since the last saved visit decides whether one daily bonus is offered.
 * InitializeDailyLoginBonus reads that time, Check_Time turns the gap into whole days, Fetch_Bonus
 * picks the first record still open, and Show_Bonus marks it, opens the panel and enables its
 * button. The records live in DailyBonusManager, and the coins are not paid here but when the
 * button is pressed.
 */
#include "game/rewards/DailyBonus.h"

#include <cstdio>
#include <cstdlib>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"
#include "game/game_state/StoredAmount.h"
#include "game/rewards/BonusPanel_ViewPresenter.h"
#include "game/rewards/DailyBonusManager.h"

namespace game {
namespace {

constexpr long long kDay = 86400;

// A stored time is readable when it parses and prints back to the very same text (this also
// refuses dates such as the 31st of February, which would silently move on to March).
bool readTime(const std::string& text, engine::LocalDateTime& out) {
  engine::LocalDateTime t;
  if (!engine::LocalDateTime::parse(text, t)) return false;
  // Goes through seconds and prints again: a text that is not already in normal form comes back
  // different and is refused. out is written only on success.
  const engine::LocalDateTime normal = engine::LocalDateTime::fromSeconds(t.toSeconds());
  if (normal.toString() != text) return false;
  out = normal;
  return true;
}

// A time span as "[-][d.]hh:mm:ss".
std::string spanText(long long seconds) {
  const bool negative = seconds < 0;
  // Negated as unsigned, so even the lowest long long does not overflow. 93784 seconds gives
  // "1.02:03:04" and -90 gives "-00:01:30".
  unsigned long long s =
      negative ? 0ULL - static_cast<unsigned long long>(seconds) : static_cast<unsigned long long>(seconds);
  unsigned long long days = s / kDay;
  s %= kDay;
  char buf[64];
  if (days > 0)
    std::snprintf(buf, sizeof buf, "%s%llu.%02llu:%02llu:%02llu", negative ? "-" : "", days, s / 3600, s % 3600 / 60,
                  s % 60);
  else
    std::snprintf(buf, sizeof buf, "%s%02llu:%02llu:%02llu", negative ? "-" : "", s / 3600, s % 3600 / 60, s % 60);
  return buf;
}

}  // namespace

DailyBonusManager* DailyBonus::manager() const { return DailyBonusManager::Instance.get(); }

// Returns a copy: changes to it do not reach the manager's list.
std::vector<BonusItem> DailyBonus::bonusItems() const {
  DailyBonusManager* m = manager();
  return m ? m->_dailyBonuses : std::vector<BonusItem>{};
}

void DailyBonus::start() {
  engine::log::line("Start of DailyBonus called");
  DailyBonusManager* m = manager();
  if (!m) {
    engine::log::error("DailyBonus: there is no daily bonus manager in the scene; no daily check");
    return;
  }
  if (!m->_useDailyBonus) return;
  InitializeDailyLoginBonus();
}

void DailyBonus::saveNow(const std::string& now) { keys::setFlushed(GAME_LAST_OPENED, now); }

void DailyBonus::InitializeDailyLoginBonus() {
  const std::string now = engine::clock::now().toString();
  // On a first visit nothing is stored and now is the default, so the gap is 0 and no bonus is
  // due.
  std::string last = keys::get(GAME_LAST_OPENED, now);
  engine::LocalDateTime parsed;
  if (!readTime(last, parsed)) {
    engine::log::error(engine::cat("Daily bonus: the stored last-opened time \"", last,
                                   "\" cannot be read; counting from now, no bonus this visit"));
    last = now;
  }
  if (last == now)
    saveNow(now);
  else
    engine::log::line(engine::cat("local and current time are not same last opened: ", last, " current: ", now));

  unlockIndex = keys::get(UNLOCK_ITEM_INDEX);
  unlockDelay = keys::get(UNLOCK_DELAY);
  unlockDelay = 1;

  int days = Check_Time(last, now);
  if (days < unlockDelay)
    engine::log::line("No time to give bonus right now");
  else
    Fetch_Bonus();
  // Saved after each check, bonus or not, so the gap runs from visit to visit: two visits 20 hours
  // apart count 0 days.
  saveNow(now);
}

int DailyBonus::Check_Time(std::string lastOpened, std::string current) {
  engine::LocalDateTime last, now;
  if (!readTime(lastOpened, last) || !readTime(current, now)) {
    engine::log::error(engine::cat("Check_Time: \"", lastOpened, "\" or \"", current, "\" is not a date and time"));
    return 0;
  }
  long long span = now.toSeconds() - last.toSeconds();
  // Full spans of 86400 seconds, not calendar dates: 23:00 to 01:00 is 0 days and 47 hours is 1. A
  // clock set back gives a negative span and counts as 0.
  int days = span > 0 ? static_cast<int>(span / kDay) : 0;
  engine::log::line(engine::cat("Last Opened Time: ", lastOpened));
  engine::log::line(engine::cat("Difference", spanText(span)));
  engine::log::line(engine::cat("Days", days));
  return days;
}

void DailyBonus::Fetch_Bonus() {
  DailyBonusManager* m = manager();
  if (!m) return;
  for (std::size_t i = 0; i < m->_dailyBonuses.size(); ++i) {
    const BonusItem& b = m->_dailyBonuses[i];
    // One bonus per check: the first open record in list order wins, and the rest wait.
    if (b._useBonus && !b._bonusGiven) {
      Show_Bonus(static_cast<int>(i));
      return;
    }
  }
  engine::log::line("Every daily bonus has been given");
  m->_useDailyBonus = false;
}

void DailyBonus::Show_Bonus(int record) {
  DailyBonusManager* m = manager();
  if (!m || record < 0 || record >= static_cast<int>(m->_dailyBonuses.size())) {
    engine::log::error(engine::cat("Show_Bonus: no daily bonus record ", record));
    return;
  }
  BonusItem& b = m->_dailyBonuses[static_cast<std::size_t>(record)];
  b._bonusGiven = true;
  if (_bonusPanelObject.live())
    _bonusPanelObject->setActive(true);
  else
    engine::log::warning("Show_Bonus: the daily bonus has no panel to open");
  if (BonusPanel.live()) BonusPanel->Activate_Bonus_Button(b.id);
  // Written when the bonus is offered, not when its button is pressed, so the next due check moves
  // on to the following record.
  b.Save_Item();
  addToStoredInt(keys::kTotal_Bonus_Given, 1);
  saveNow(engine::clock::now().toString());
}

KESTREL_REGISTER(DailyBonus) {
  r.field(MEMBER(unlockDelay))
      .field(MEMBER(unlockIndex))
      .field(MEMBER(BonusPanel))
      .field(MEMBER(_bonusPanelObject))
      .prop(MEMBER(bonusItems))
      .op(MEMBER(InitializeDailyLoginBonus))
      .op(MEMBER(Check_Time))
      .op(MEMBER(Fetch_Bonus))
      .op(MEMBER(Show_Bonus));
}

}  // namespace game
