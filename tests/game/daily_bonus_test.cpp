// The daily bonus on the real "MyMenu" scene: a player coming back at least one whole day after
// the last visit gets the next of five one-time coin bonuses; the day counts from the last
// visit; a clock set back, an unreadable stored time and a stored delay other than one day are
// handled; and the daily check's own rules on small scenes of their own.
#include <gtest/gtest.h>

#include <string>

#include "content/Scenes.h"
#include "content/tuning/DailyBonus.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/rewards/BonusButton.h"
#include "game/rewards/BonusPanel_ViewPresenter.h"
#include "game/rewards/DailyBonus.h"
#include "game/rewards/DailyBonusManager.h"
#include "support/CountingStore.h"

using namespace game;
using engine::World;

namespace {

// A text that does not parse fails the test through EXPECT_TRUE but does not stop it; the function
// still returns a time, so the failure message with the text is the first one to read.
engine::LocalDateTime at(const char* text) {
  engine::LocalDateTime t;
  EXPECT_TRUE(engine::LocalDateTime::parse(text, t)) << text;
  return t;
}

// Runs the check in the full menu scene over a store the tests can inspect. The world owns the
// store; the raw pointer only borrows it, for the flush count and for writes made before a visit.
struct DailyBonusMenu : ::testing::Test {
  World w;
  testing_support::CountingStore* store = nullptr;

  void SetUp() override {
    auto s = std::make_unique<testing_support::CountingStore>();
    // The pointer has to be taken before the move below, which leaves s empty.
    store = s.get();
    w.setStore(std::move(s));
    content::installScenes(w);
    engine::log::clear();
  }
  // The clock is set globally, not per world, so a fixed time left in place would carry over into
  // later tests.
  void TearDown() override { engine::clock::useSystem(); }

  // A visit: the menu opens at the given local time and runs its first frames.
  void visitAt(const char* when) {
    // The clock is set before the scene loads because the check reads it while the menu starts up.
    // The log is emptied so that a line such as "Days0" can only come from this visit. The store
    // is left alone: it is what links one visit to the next.
    engine::clock::set(at(when));
    engine::log::clear();
    w.loadScene("MyMenu");
    w.frames(3);
  }
  engine::GameObject& obj(const std::string& name) {
    // Inactive objects are searched too, since the panel is normally closed and tests ask about it
    // in that state.
    auto* o = w.findIncludingInactive(name);
    EXPECT_NE(o, nullptr) << name;
    return *o;
  }
  bool panelOpen() { return obj("BonusPanel").activeSelf(); }
  engine::Button& dayButton(int day) {
    // Buttons are named from 1 but the stored bonus ids start at 0, so BonusButton1 belongs to
    // BONUS_0 and BonusButton5 to BONUS_4.
    return *obj("BonusButton" + std::to_string(day)).getComponent<engine::Button>();
  }
  std::string dayLabel(int day) {
    return obj("BonusButton" + std::to_string(day) + "Label").getComponent<engine::Text>()->text;
  }
  int coins() { return w.store().getInt("Coins", 0); }
  std::string lastOpened() { return w.store().getString("GAME_LAST_OPENED", "<none>"); }
  int given(int id) { return w.store().getInt("BONUS_" + std::to_string(id), 0); }
};

// With no stored time there is nothing to count from, so the first visit only records its own time
// as the starting point. No flag is written, which keeps the first bonus available for a later
// day.
TEST_F(DailyBonusMenu, FreshInstallGivesNothingAndStoresTheTime) {
  visitAt("2030-03-10 12:00:00");
  EXPECT_FALSE(panelOpen());
  EXPECT_EQ(lastOpened(), "2030-03-10 12:00:00");
  EXPECT_TRUE(engine::log::contains("No time to give bonus right now"));
  EXPECT_FALSE(w.store().hasKey("BONUS_0"));
  EXPECT_EQ(w.store().getInt("Total_Bonus_Given", 0), 0);
  EXPECT_GE(store->flushes, 1) << "the check's writes are flushed";
}

// The second visit comes 23 hours 59 minutes after the first, which is zero whole days, yet it
// still overwrites the stored time. The third visit is therefore measured from 11:59 and sees only
// 31 minutes, although 24 hours 30 minutes have passed since the first.
TEST_F(DailyBonusMenu, AlmostADayLaterGivesNothingAndTheTimeMovesOn) {
  visitAt("2030-03-10 12:00:00");
  visitAt("2030-03-11 11:59:00");
  EXPECT_FALSE(panelOpen());
  EXPECT_EQ(lastOpened(), "2030-03-11 11:59:00");
  EXPECT_TRUE(engine::log::contains("Days0"));
  // The day counts from the last visit: a day after the first visit is not enough.
  visitAt("2030-03-11 12:30:00");
  EXPECT_FALSE(panelOpen());
}

// Exactly 24 hours is enough. Opening the panel and paying are two separate steps: the check marks
// the bonus as given when the panel opens, and the coins arrive only when the button is pressed.
TEST_F(DailyBonusMenu, ADayLaterTheNextBonusIsActiveAndPaysOnce) {
  visitAt("2030-03-10 12:00:00");
  visitAt("2030-03-11 12:00:00");
  ASSERT_TRUE(panelOpen());
  EXPECT_TRUE(dayButton(1).interactable());
  EXPECT_EQ(dayLabel(1), "Click to avail Bonus");
  for (int d = 2; d <= 5; ++d) EXPECT_FALSE(dayButton(d).interactable()) << "day " << d;
  EXPECT_EQ(dayLabel(2), "DAY 2\n500 COINS");
  // Marked given and saved as the panel opens.
  EXPECT_EQ(given(0), 1);
  EXPECT_EQ(w.store().getInt("Total_Bonus_Given", 0), 1);
  EXPECT_EQ(lastOpened(), "2030-03-11 12:00:00");
  EXPECT_TRUE(engine::log::contains(
      "local and current time are not same last opened: 2030-03-10 12:00:00 current: 2030-03-11 12:00:00"));
  // The difference is written as days, a dot, then hours, minutes and seconds; under one day the
  // day part is left out.
  EXPECT_TRUE(engine::log::contains("Difference1.00:00:00"));

  dayButton(1).press();
  EXPECT_EQ(coins(), content::tuning::kDailyBonuses[0].coins);
  EXPECT_FALSE(dayButton(1).interactable());
  EXPECT_TRUE(obj("CoinShower").activeSelf());
  dayButton(1).press();
  // This calls the handler directly, past the button's own interactable state, so it proves that
  // the handler itself refuses a second payment and does not rely on the button being disabled.
  w.findObjectOfType<BonusPanel_ViewPresenter>()->Avail_Bonus(obj("BonusButton1").getComponent<BonusButton>());
  EXPECT_EQ(coins(), content::tuning::kDailyBonuses[0].coins) << "paid once";
  EXPECT_TRUE(engine::log::contains("Avail_Bonus: that bonus button is not active; nothing paid"));

  obj("BonusCloseButton").getComponent<engine::Button>()->press();
  EXPECT_FALSE(panelOpen());
}

// The length of the absence only decides whether a bonus is due, not how many. With BONUS_0
// already set, ten days lead to id 1 alone, and the visit does not touch id 2.
TEST_F(DailyBonusMenu, TenDaysAwayGiveOneBonusTheNextInOrder) {
  // The flag must be in the store before the scene loads, because the manager reads the flags when
  // it starts.
  store->setInt("BONUS_0", 1);
  visitAt("2030-03-10 12:00:00");
  visitAt("2030-03-20 12:00:00");
  ASSERT_TRUE(panelOpen());
  EXPECT_TRUE(engine::log::contains("Days10"));
  EXPECT_FALSE(dayButton(1).interactable());
  EXPECT_TRUE(dayButton(2).interactable());
  EXPECT_FALSE(dayButton(3).interactable());
  EXPECT_EQ(given(1), 1);
  EXPECT_FALSE(w.store().hasKey("BONUS_2"));
  // The total counts bonuses handed out by the check, not flags that are set: two flags are set
  // here, but the one written by the test was never counted.
  EXPECT_EQ(w.store().getInt("Total_Bonus_Given", 0), 1);
}

// The flag is saved when the panel opens, so closing it without a press still uses up that bonus.
// The next day moves on to button 2, and the balance stays at 0.
TEST_F(DailyBonusMenu, ClosingWithoutTakingTheCoinsForfeitsThatDay) {
  visitAt("2030-03-10 12:00:00");
  visitAt("2030-03-11 12:00:00");
  obj("BonusCloseButton").getComponent<engine::Button>()->press();
  visitAt("2030-03-12 12:00:00");
  ASSERT_TRUE(panelOpen());
  EXPECT_FALSE(dayButton(1).interactable());
  EXPECT_TRUE(dayButton(2).interactable());
  EXPECT_EQ(coins(), 0);
}

// Going from 10 March back to 8 March gives a difference of minus two days, which is logged as it
// is but counted as 0. The earlier time is stored, so the following day counts from 8 March.
TEST_F(DailyBonusMenu, AClockSetBackGivesNothing) {
  visitAt("2030-03-10 12:00:00");
  visitAt("2030-03-08 12:00:00");
  EXPECT_FALSE(panelOpen());
  EXPECT_TRUE(engine::log::contains("Difference-2.00:00:00"));
  EXPECT_TRUE(engine::log::contains("Days0"));
  EXPECT_EQ(lastOpened(), "2030-03-08 12:00:00");
}

TEST_F(DailyBonusMenu, OnceAllFiveAreGivenNoPanelEverOpens) {
  // This visit only stores the starting time; each of the five dates below is exactly one day
  // after the visit before it.
  visitAt("2030-03-01 12:00:00");
  const char* days[] = {"2030-03-02 12:00:00", "2030-03-03 12:00:00", "2030-03-04 12:00:00", "2030-03-05 12:00:00",
                        "2030-03-06 12:00:00"};
  int paid = 0;
  for (int d = 1; d <= 5; ++d) {
    visitAt(days[d - 1]);
    ASSERT_TRUE(panelOpen()) << "day " << d;
    ASSERT_TRUE(dayButton(d).interactable()) << "day " << d;
    dayButton(d).press();
    // The tuning table is indexed from 0, so day 1 pays entry 0 and day 5 pays entry 4.
    paid += content::tuning::kDailyBonuses[static_cast<std::size_t>(d - 1)].coins;
  }
  EXPECT_EQ(coins(), paid);
  EXPECT_EQ(w.store().getInt("Total_Bonus_Given", 0), 5);
  // These visits come 1, 25 and 275 days after the one before, so enough time has passed each time
  // and only the five set flags keep the panel closed.
  for (const char* later : {"2030-03-07 12:00:00", "2030-04-01 12:00:00", "2031-01-01 12:00:00"}) {
    visitAt(later);
    EXPECT_FALSE(panelOpen()) << later;
    EXPECT_FALSE(w.findObjectOfType<DailyBonusManager>()->_useDailyBonus) << "cleared for the rest of the visit";
  }
  EXPECT_EQ(coins(), paid);
}

// If the stored 3 were used, a single day would not be enough. The panel opens after 24 hours and
// the field reads 1, so the stored value has no effect on the wait and is left as it was.
TEST_F(DailyBonusMenu, AStoredDelayOfThreeStillMeansOneDay) {
  store->setInt("UNLOCK_DELAY", 3);
  visitAt("2030-03-10 12:00:00");
  visitAt("2030-03-11 12:00:00");
  EXPECT_TRUE(panelOpen());
  EXPECT_EQ(w.findObjectOfType<DailyBonus>()->unlockDelay, 1);
  EXPECT_EQ(store->getInt("UNLOCK_DELAY", 0), 3) << "the check never writes it";
}

struct Unreadable {
  const char* stored;
};
// Deriving from the menu fixture lets each text run through the real scene with its own fresh
// store.
class UnreadableTime : public DailyBonusMenu, public ::testing::WithParamInterface<Unreadable> {};

// An unreadable time is treated as the current one, so the difference is zero and no bonus is due.
// The visit then stores a valid time, which is why the second visit, a day later, does open the
// panel.
TEST_P(UnreadableTime, CountsAsNowWithAnErrorLineAndNoBonus) {
  store->setString("GAME_LAST_OPENED", GetParam().stored);
  visitAt("2030-03-10 12:00:00");
  EXPECT_FALSE(panelOpen());
  EXPECT_TRUE(engine::log::contains("cannot be read; counting from now"));
  EXPECT_EQ(lastOpened(), "2030-03-10 12:00:00") << "rewritten in the readable form";
  visitAt("2030-03-11 12:00:00");
  EXPECT_TRUE(panelOpen()) << "the next day counts from the visit that rewrote it";
}

// The texts include a different field order, a month written as a word, a date that does not exist
// (31 February) and a valid time with extra text after it. A parser that skipped the calendar
// check or stopped at the first complete time would accept the last two.
INSTANTIATE_TEST_SUITE_P(Texts, UnreadableTime,
                         ::testing::Values(Unreadable{"03/09/2030 12:00:00"}, Unreadable{"9. März 2030 12:00"},
                                           Unreadable{""}, Unreadable{"2030-02-31 12:00:00"},
                                           Unreadable{"2030-03-09 12:00:00 extra"}));

// ---- the check's own rules, on a small scene ----

struct DailyBonusRules : ::testing::Test {
  World w;
  DailyBonusManager* manager = nullptr;
  DailyBonus* daily = nullptr;
  BonusPanel_ViewPresenter* panel = nullptr;
  // Borrowed pointers in creation order, so an index here is also the button's index in the
  // panel's list.
  std::vector<engine::Button*> buttons;

  void SetUp() override { engine::log::clear(); }
  void TearDown() override { engine::clock::useSystem(); }

  // Builds the records (coins, use) and a panel with `buttonCount` buttons; runs the check.
  void build(std::vector<std::pair<int, bool>> records, int buttonCount, bool useDailyBonus = true) {
    // Tests set the stored time, the flags and the clock before calling this, because the check
    // runs in the frames at the end. All objects are created and linked within this one callback,
    // before those frames.
    w.build([&] {
      auto& panelObj = w.createObject("Panel");
      panel = &panelObj.addComponent<BonusPanel_ViewPresenter>();
      for (int i = 0; i < buttonCount; ++i) {
        auto& b = w.createObject("Day" + std::to_string(i), &panelObj);
        auto& button = b.addComponent<engine::Button>();
        // Buttons start disabled, so one found enabled afterwards was enabled by the check.
        button.setInteractable(false);
        w.createObject("Label", &b).addComponent<engine::Text>();
        auto& day = b.addComponent<BonusButton>();
        // The button hands its own BonusButton to the panel's handler, so a press in these tests
        // takes the same paying path as a direct call to Avail_Bonus.
        button.bind(*panel, &BonusPanel_ViewPresenter::Avail_Bonus,
                    engine::Value(engine::Ref<engine::Component>(&day)));
        panel->_bonusButtonList.emplace_back(&day);
        buttons.push_back(&button);
      }
      panelObj.setActive(false);
      auto& o = w.createObject("DailyBonus");
      manager = &o.addComponent<DailyBonusManager>();
      manager->_useDailyBonus = useDailyBonus;
      // Cleared first so that the manager holds just the records of the test, whatever it starts
      // with.
      manager->_dailyBonuses.clear();
      for (auto [coins, use] : records) {
        BonusItem item;
        item._coinsReward = coins;
        item._useBonus = use;
        manager->_dailyBonuses.push_back(item);
      }
      daily = &o.addComponent<DailyBonus>();
      daily->BonusPanel = panel;
      daily->_bonusPanelObject = &panelObj;
    });
    w.frames(2);
  }
};

// No last visit is stored, so the check gives nothing and the flags seen here are purely what was
// loaded: only record 1 is marked. Ids are the positions in the list, 0 to 2.
TEST_F(DailyBonusRules, TheManagerNumbersItsRecordsAndLoadsTheirFlags) {
  w.store().setInt("BONUS_1", 1);
  build({{10, true}, {20, true}, {30, true}}, 3);
  ASSERT_EQ(manager->_dailyBonuses.size(), 3u);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(manager->_dailyBonuses[static_cast<std::size_t>(i)].id, i);
  EXPECT_FALSE(manager->_dailyBonuses[0]._bonusGiven);
  EXPECT_TRUE(manager->_dailyBonuses[1]._bonusGiven);
  EXPECT_TRUE(engine::log::contains("Awake of DailyBonusManager called"));
  EXPECT_TRUE(engine::log::contains("Setting data"));
  EXPECT_EQ(daily->bonusItems().size(), 3u);
}

// A skipped record keeps its place in the numbering. Record 0 is neither marked nor paid, and
// record 1 still uses button index 1 and the key BONUS_1 instead of moving up to 0.
TEST_F(DailyBonusRules, RecordsNotTakingPartAreSkipped) {
  w.store().setString("GAME_LAST_OPENED", "2030-03-09 12:00:00");
  engine::clock::set(at("2030-03-10 12:00:00"));
  build({{10, false}, {20, true}}, 2);
  ASSERT_TRUE(w.findIncludingInactive("Panel")->activeSelf());
  EXPECT_FALSE(buttons[0]->interactable());
  EXPECT_TRUE(buttons[1]->interactable());
  EXPECT_FALSE(w.store().hasKey("BONUS_0"));
  EXPECT_EQ(w.store().getInt("BONUS_1", 0), 1);
  buttons[1]->press();
  EXPECT_EQ(w.store().getInt("Coins", 0), 20);
}

// The next bonus is id 1, but the only button has index 0. The missing button is logged; the panel
// opens and BONUS_1 is set all the same, so that bonus counts as used.
TEST_F(DailyBonusRules, ARecordWithoutAButtonStillOpensThePanel) {
  w.store().setInt("BONUS_0", 1);
  w.store().setString("GAME_LAST_OPENED", "2030-03-09 12:00:00");
  engine::clock::set(at("2030-03-10 12:00:00"));
  build({{10, true}, {20, true}}, 1);
  EXPECT_TRUE(w.findIncludingInactive("Panel")->activeSelf());
  EXPECT_FALSE(buttons[0]->interactable());
  EXPECT_EQ(w.store().getInt("BONUS_1", 0), 1);
  EXPECT_TRUE(engine::log::contains("Activate_Bonus_Button: the bonus panel has no button 1"));
}

// Nine days have passed, which would be enough with the switch on. The log line at the end shows
// that the component did start, so the unchanged time is due to the switch and not to a check that
// never ran.
TEST_F(DailyBonusRules, TheSwitchOffLeavesTheStoredTimeAlone) {
  w.store().setString("GAME_LAST_OPENED", "2030-03-01 12:00:00");
  engine::clock::set(at("2030-03-10 12:00:00"));
  build({{10, true}}, 1, false);
  EXPECT_EQ(w.store().getString("GAME_LAST_OPENED", ""), "2030-03-01 12:00:00");
  EXPECT_FALSE(w.findIncludingInactive("Panel")->activeSelf());
  EXPECT_TRUE(engine::log::contains("Start of DailyBonus called"));
}

TEST_F(DailyBonusRules, ThePanelGivesEachButtonItsIndex) {
  w.store().setString("GAME_LAST_OPENED", "2030-03-09 12:00:00");
  engine::clock::set(at("2030-03-10 12:00:00"));
  build({{10, true}, {20, true}, {30, true}}, 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(panel->_bonusButtonList[static_cast<std::size_t>(i)]->_bonusId, i);
}

struct Span {
  const char* last;
  const char* now;
  int days;
  // Expected text right after the word "Difference" in the log; the sign and the day part appear
  // only when needed.
  const char* difference;
};
class CheckTime : public ::testing::TestWithParam<Span> {};

TEST_P(CheckTime, WholeDaysTowardZeroNeverNegative) {
  World w;
  engine::log::clear();
  // The method needs only its two texts: no manager, panel or stored value is set up here, and no
  // frame is run.
  auto& daily = w.createObject("D").addComponent<DailyBonus>();
  const Span& s = GetParam();
  EXPECT_EQ(daily.Check_Time(s.last, s.now), s.days);
  EXPECT_TRUE(engine::log::contains(std::string("Difference") + s.difference)) << s.difference;
  EXPECT_TRUE(engine::log::contains(std::string("Last Opened Time: ") + s.last));
}

// The rows cover the edges: one second short of a day gives 0 and exactly a day gives 1. 28
// February to 1 March is one day because 2030 is not a leap year. The row across New Year drops
// its extra 1:30:15 and gives 10, and the negative span gives 0 while its log text keeps the sign.
INSTANTIATE_TEST_SUITE_P(Spans, CheckTime,
                         ::testing::Values(Span{"2030-03-10 12:00:00", "2030-03-10 12:00:00", 0, "00:00:00"},
                                           Span{"2030-03-10 12:00:00", "2030-03-11 11:59:59", 0, "23:59:59"},
                                           Span{"2030-03-10 12:00:00", "2030-03-11 12:00:00", 1, "1.00:00:00"},
                                           Span{"2030-02-28 23:00:00", "2030-03-01 23:00:00", 1, "1.00:00:00"},
                                           Span{"2030-12-31 08:00:00", "2031-01-10 09:30:15", 10, "10.01:30:15"},
                                           Span{"2030-03-10 12:00:00", "2030-03-08 11:00:00", 0, "-2.01:00:00"}));

// Zero days means that no bonus is due, so a text that cannot be read never earns one. The log
// line quotes the text, which makes the bad value easy to find.
TEST(CheckTimeInput, AnUnreadableTimeGivesZeroDaysAndAnErrorLine) {
  World w;
  engine::log::clear();
  auto& daily = w.createObject("D").addComponent<DailyBonus>();
  EXPECT_EQ(daily.Check_Time("yesterday", "2030-03-10 12:00:00"), 0);
  EXPECT_TRUE(engine::log::contains("Check_Time: \"yesterday\""));
}

}  // namespace
