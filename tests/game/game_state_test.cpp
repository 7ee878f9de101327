/*
 * Checks the saved player values, the event lists, the pause registry and the start-up of the game
 * manager, each in a world of its own. The save tests write through the data manager, then read
 * the store directly and count flushes to see what was really kept. The event and pause tests
 * register handlers, raise or pause, then disable or destroy a handler's owner and raise again.
 * Destroyed objects are gone only after the world has stepped, so the tests step before they look.
 * The managers are reached through static accessors, and the event lists behind those belong to
 * the current world.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"
#include "game/game_state/StoredAmount.h"
#include "game/game_state/_DataManager.h"
#include "game/game_state/_EventManager.h"
#include "game/game_state/_GameManager.h"
#include "game/game_state/_PauseManager.h"
#include "support/CountingStore.h"

using namespace game;
using engine::World;

namespace {

struct GameState : ::testing::Test {
  World w;
  testing_support::CountingStore* store = nullptr;
  _DataManager* dm = nullptr;
  void SetUp() override {
    auto s = std::make_unique<testing_support::CountingStore>();
    store = s.get();
    // The counting store goes in before the data manager is created, so everything the manager
    // reads or writes passes through it.
    w.setStore(std::move(s));
    dm = &w.createObject("_DataManager").addComponent<_DataManager>();
  }
};

TEST_F(GameState, FreshInstallReadsTheDefaults) {
  EXPECT_EQ(_DataManager::Instance.get(), dm);
  EXPECT_EQ(dm->Coins(), 0);
  EXPECT_EQ(dm->Cash(), 0);
  EXPECT_EQ(dm->LevelsUnlocked(), 0);
  EXPECT_EQ(dm->CurrentLevelNo(), 0);
  EXPECT_EQ(dm->CurrentCarNo(), 0);
  // The defaults belong to the getters and are not written to the store. Code that reads this key
  // directly gets 0 where the data manager gives 1, so the two ways of reading disagree until a
  // value is saved.
  EXPECT_EQ(dm->CurrentNos(), 1) << "through the data manager the stock reads 1";
  EXPECT_EQ(w.store().getInt("CurrentNos"), 0) << "a direct read with the plain default reads 0";
  EXPECT_EQ(dm->Total_NOS(), 5);
  EXPECT_TRUE(dm->currentPlayer().empty());
  // The default is the four-letter text "Null", not an empty string, so an emptiness test does not
  // detect a missing reward.
  EXPECT_EQ(dm->CurrentReward(), "Null");
  EXPECT_FALSE(dm->UseTimeBooster());
}

// The setter keeps the highest level reached: after 7, both 5 and a repeated 7 are ignored without
// a flush, and 8 is stored with exactly one.
TEST_F(GameState, LevelsUnlockedOnlyRises) {
  dm->setLevelsUnlocked(7);
  int flushes = store->flushes;
  dm->setLevelsUnlocked(5);
  dm->setLevelsUnlocked(7);
  EXPECT_EQ(dm->LevelsUnlocked(), 7);
  EXPECT_EQ(store->flushes, flushes) << "an ignored write does not flush";
  dm->setLevelsUnlocked(8);
  EXPECT_EQ(dm->LevelsUnlocked(), 8);
  EXPECT_EQ(store->flushes, flushes + 1);
}

// Setters marked true flush at once; the others only write the value and leave flushing to some
// other call. Moving a setter from one group to the other changes what is already flushed when the
// program stops, so the table fixes the choice for each.
TEST_F(GameState, WhichPropertyWritesFlush) {
  struct Case {
    const char* what;
    std::function<void()> write;
    bool flushes;
  };
  std::vector<Case> cases = {
      {"CurrentLevelNo", [&] { dm->setCurrentLevelNo(3); }, true},
      {"CurrentReward", [&] { dm->setCurrentReward("coins_reward"); }, true},
      {"CurrentNos", [&] { dm->setCurrentNos(2); }, true},
      {"loadNo", [&] { dm->setloadNo(1); }, true},
      {"CurrentAd", [&] { dm->setCurrentAd(1); }, true},
      {"RaceRewardsCash", [&] { dm->setRaceRewardsCash(900); }, true},
      {"RaceRewardsGem", [&] { dm->setRaceRewardsGem(30); }, true},
      {"CurrentCarNo", [&] { dm->setCurrentCarNo(4); }, true},
      {"RateUs", [&] { dm->setRateUs(1); }, true},
      {"Coins", [&] { dm->setCoins(10); }, false},
      {"Cash", [&] { dm->setCash(10); }, false},
      {"Speed_Multiplier", [&] { dm->setSpeed_Multiplier(2); }, false},
      {"UseShieldBooster", [&] { dm->setUseShieldBooster(true); }, false},
      {"currentPlayer",
       [&] {
         dm->setcurrentPlayer({true, false});
       },
       false},
      {"Total_Speed", [&] { dm->setTotal_Speed(220); }, false},
      {"Splash_Video", [&] { dm->setSplash_Video(1); }, false},
  };
  for (auto& c : cases) {
    // The count is taken anew for each row, so a setter that flushed twice would show up as 2 and
    // could not be hidden by its neighbours.
    int before = store->flushes;
    c.write();
    EXPECT_EQ(store->flushes - before, c.flushes ? 1 : 0) << c.what;
  }
  // Keys do not always match the property names: RaceRewardsCash is saved as "RaceReward", RateUs
  // as "Rate Us" with a space, and the shield switch as the number 1. Changing a key would cut
  // players off from values they have already saved.
  EXPECT_EQ(w.store().getInt("RaceReward"), 900);
  EXPECT_EQ(w.store().getInt("Rate Us"), 1);
  EXPECT_EQ(w.store().getString("CurrentReward"), "coins_reward");
  EXPECT_EQ(w.store().getInt("Shield_Booster"), 1);
  EXPECT_EQ(dm->currentPlayer(), (std::vector<bool>{true, false}));
}

TEST_F(GameState, BonusFlags) {
  dm->SET_BONUS_SHOWN(3);
  EXPECT_TRUE(dm->IS_BONUS_SHOWN(3));
  EXPECT_FALSE(dm->IS_BONUS_SHOWN(4));
  EXPECT_EQ(w.store().getInt("BONUS_3"), 1);
}

// A balance stops at the 32-bit limits: kMax - 100 plus 500 would pass the top by 400, so the
// result is kMax. It may go below zero, as 10 - 25 gives -15.
TEST_F(GameState, BalancesSaturateInsteadOfWrapping) {
  constexpr int kMax = std::numeric_limits<std::int32_t>::max();
  constexpr int kMin = std::numeric_limits<std::int32_t>::min();
  dm->setCoins(kMax - 100);
  EXPECT_EQ(dm->AddCoins(500), kMax);
  EXPECT_EQ(dm->Coins(), kMax);
  dm->setCash(10);
  EXPECT_EQ(dm->AddCash(-25), -15) << "subtracting below zero is the spender's check, not the helper's";
  struct Case {
    std::int32_t v;
    std::int64_t d;
    std::int32_t want;
  };
  // The sum of kMax and kMin is -1, which fits and must not be clamped. In the last two rows the
  // change is itself at a 64-bit limit: 5 plus the largest value overflows even in 64 bits, so
  // adding first and clamping afterwards would not work.
  for (auto c : {Case{0, 5, 5}, Case{kMax, 1, kMax}, Case{kMin, -1, kMin}, Case{kMax, kMin, -1},
                 Case{5, std::numeric_limits<std::int64_t>::max(), kMax},
                 Case{5, std::numeric_limits<std::int64_t>::min(), kMin}})
    EXPECT_EQ(saturatingAdd(c.v, c.d), c.want) << c.v << " + " << c.d;
}

// The second manager gives way to the first. Its object goes when the world steps, and Instance
// still points to the first one, so code holding it is not affected.
TEST_F(GameState, SecondDataManagerDestroysItsOwnObject) {
  auto& second = w.createObject("again");
  second.addComponent<_DataManager>();
  engine::Ref<engine::GameObject> ref(&second);
  w.step(1.0 / 60);
  EXPECT_FALSE(ref.live());
  EXPECT_EQ(_DataManager::Instance.get(), dm);
}

// A listener that subscribes in onEnable and unsubscribes in onDisable, so its entry in the list
// follows its enabled state. It notes the call before destroying its target, so its own entry in
// heard comes first.
struct Subscriber : engine::Component {
  int passed = 0;
  std::vector<std::string>* heard = nullptr;
  engine::Ref<engine::GameObject> destroyOnPass;  // destroyed in its turn, as a rule of the ride might
  void onEnable() override { _EventManager::OnLevelPassed().add(this, &Subscriber::Passed); }
  void onDisable() override { _EventManager::OnLevelPassed().remove(this, &Subscriber::Passed); }
  void Passed() {
    ++passed;
    if (heard) heard->push_back(name());
    if (auto* o = destroyOnPass.get()) world().destroy(o);
  }
};

TEST(Events, EventHubIsCreatedOnFirstUseAndSurvivesSceneChanges) {
  World w;
  w.scenes().add("A", [](World& world) { world.createObject("a"); });
  w.scenes().add("B", [](World& world) { world.createObject("b"); });
  w.loadScene("A");
  w.step(1.0 / 60);
  // Confirms that neither the world nor the scene has made a hub, so the one used next is created
  // by the call to Instance().
  ASSERT_EQ(w.findObjectOfType<_EventManager>(), nullptr);
  _EventManager::Instance()->_winCounter = 3;
  _EventManager* first = _EventManager::Instance();
  w.loadScene("B");
  w.step(1.0 / 60);
  EXPECT_EQ(_EventManager::Instance(), first);
  // The counter shows that the object was kept along with its data: a new hub that happened to get
  // the same address would not hold the 3.
  EXPECT_EQ(_EventManager::Instance()->_winCounter, 3);
}

TEST(Events, HandlersFollowEnableAndDisableAndRunInOrder) {
  World w;
  // The starting size is stored instead of assuming 1, so the later comparison holds however many
  // handlers are built in.
  std::size_t base = _EventManager::OnLevelPassed().size();
  EXPECT_GE(base, 1u) << "the do-nothing handler is always there";
  auto& s = w.createObject("s").addComponent<Subscriber>();
  s.setEnabled(false);
  // Switching off and on must leave one subscription. If onDisable failed to remove the first, one
  // raise would count 2.
  s.setEnabled(true);
  _EventManager::RaiseLevelPassed();
  EXPECT_EQ(s.passed, 1);
  // Deactivating the object also triggers onDisable, so the second raise does not reach the
  // handler and the count stays at 1.
  s.gameObject().setActive(false);
  _EventManager::RaiseLevelPassed();
  EXPECT_EQ(s.passed, 1);
  w.destroy(&s.gameObject());
  w.step(1.0 / 60);
  EXPECT_EQ(_EventManager::OnLevelPassed().size(), base);
  _EventManager::RaiseLevelFailed();  // only the do-nothing handler: no effect, no crash

  std::vector<int> order;
  engine::CallbackList<> list;
  list.add("one", [&] { order.push_back(1); });
  list.add("two", [&] {
    order.push_back(2);
    list.add("three", [&] { order.push_back(3); });  // added while raising: runs next time
  });
  list.invoke();
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
  list.remove("never-added");
  // The size is 3 because "three" did join the list, although it did not run in the raise that
  // added it. Removing an unknown name changes nothing.
  EXPECT_EQ(list.size(), 3u);
}

TEST(Events, ASubscriberDestroyedDuringARaiseIsSkippedAndTheOthersStillHear) {
  World w;
  std::vector<std::string> heard;
  auto make = [&](const char* name) -> Subscriber& {
    auto& s = w.createObject(name).addComponent<Subscriber>();
    s.heard = &heard;
    return s;
  };
  Subscriber& a = make("a");
  Subscriber& b = make("b");
  make("c");
  // Handlers run in the order a, b, c, so a destroys b's object just before b's turn. The call to
  // b must be dropped at once, even though the world has not stepped yet, and c must still be
  // reached.
  a.destroyOnPass = &b.gameObject();
  // One that forgets to unsubscribe: its list entry outlives it, and must not be called.
  struct Forgetful : engine::Component {
    std::vector<std::string>* heard = nullptr;
    void Failed() { heard->push_back("forgetful"); }
  };
  auto& f = w.createObject("f").addComponent<Forgetful>();
  f.heard = &heard;
  // The handler is added with its component, which lets the list tell that the component is gone
  // and skip the entry.
  _EventManager::OnLevelFailed().add(&f, &Forgetful::Failed);
  _EventManager::RaiseLevelPassed();
  EXPECT_EQ(heard, (std::vector<std::string>{"a", "c"}));
  w.destroy(&f.gameObject());
  w.step(1.0 / 60);  // b and f are gone for good
  _EventManager::RaiseLevelPassed();
  _EventManager::RaiseLevelFailed();
  EXPECT_EQ(heard, (std::vector<std::string>{"a", "c", "a", "c"}));
}

// Lists belong to a world, and the static calls use the most recently created one that is still
// alive. The sizes show this: 2 in the first world (the do-nothing handler and the subscriber), 1
// in the second.
TEST(Events, EachWorldStartsWithItsOwnFreshLists) {
  std::vector<std::string> heard;
  {
    World first;
    auto& s = first.createObject("first").addComponent<Subscriber>();
    s.heard = &heard;
    _EventManager::OnLevelFailed().add("left behind", [&] { heard.push_back("left behind"); });
    EXPECT_EQ(_EventManager::OnLevelPassed().size(), 2u);
    {
      World second;  // a second world while the first is still there: lists of its own
      EXPECT_EQ(_EventManager::OnLevelPassed().size(), 1u) << "only the do-nothing handler";
      EXPECT_EQ(_EventManager::OnLevelPassed(first).size(), 2u);
      _EventManager::RaiseLevelPassed();
      EXPECT_TRUE(heard.empty());
      _EventManager::RaiseLevelPassed();
    }
    // With the second world gone, the first is current again and its subscriber hears exactly this
    // raise; the two raises made inside the block did not reach it.
    _EventManager::RaiseLevelPassed();
    EXPECT_EQ(heard, (std::vector<std::string>{"first"}));
  }
  World next;
  for (std::size_t n : {_EventManager::OnGamePaused().size(), _EventManager::OnLevelPassed().size(),
                        _EventManager::OnLevelFailed().size(), _EventManager::OnCheckpointAchieved().size(),
                        _EventManager::OnEnemyTargetLocated().size()})
    EXPECT_EQ(n, 1u);
  _EventManager::RaiseLevelFailed();  // nothing of the first world is reached
  _EventManager::OnGamePaused().invoke(true);
  _EventManager::OnEnemyTargetLocated().invoke(false);
  EXPECT_EQ(heard, (std::vector<std::string>{"first"}));
}

// A plain object and not a component, so it has no enabled state; it counts calls until it is
// removed from the registry.
struct Pausable : IPausable {
  int paused = 0, resumed = 0;
  void OnGamePause() override { ++paused; }
  void OnGameResume() override { ++resumed; }
};

TEST(Pause, RegistryCallsWhatIsRegistered) {
  World w;
  auto* pm = _PauseManager::Instance();
  Pausable p, q;
  pm->AddToPause(&p);
  // The first toggle pauses and the second resumes, because the choice depends on isPaused. With
  // the two direct Pause() calls below, the pause count becomes 1 + 2 = 3.
  pm->TogglePause();
  pm->TogglePause();
  EXPECT_EQ(p.paused, 1);
  EXPECT_EQ(p.resumed, 1);
  EXPECT_FALSE(pm->isPaused);
  pm->Pause();
  pm->Pause();
  EXPECT_EQ(p.paused, 3) << "no guard: pausing twice calls again";
  pm->RemoveFromPause(&p);
  pm->RemoveFromPause(&q);  // never added: unchanged
  // Resuming still clears isPaused, although p has been removed and is no longer called.
  pm->Resume();
  EXPECT_EQ(p.resumed, 1);
  EXPECT_FALSE(pm->isPaused);
}

// The count stays at 1 through three more situations: disabled, destroyed, and resumed afterwards.
// An owner that forgets to unregister leaves no entry behind, as the empty list at the end shows.
TEST(Pause, APausableComponentIsHeldWeaklyAndCalledOnlyWhileEnabled) {
  struct PausableComponent : engine::Component, IPausable {
    int* paused = nullptr;
    void OnGamePause() override { ++*paused; }
    void OnGameResume() override {}
  };
  World w;
  auto* pm = _PauseManager::Instance();
  int paused = 0;
  auto& c = w.createObject("pausable").addComponent<PausableComponent>();
  c.paused = &paused;
  pm->AddToPause(&c);
  pm->Pause();
  c.setEnabled(false);
  pm->Pause();
  EXPECT_EQ(paused, 1) << "a disabled component is not called";
  w.destroy(&c.gameObject());  // without RemoveFromPause
  w.step(1.0 / 60);
  pm->Pause();
  pm->Resume();
  EXPECT_EQ(paused, 1);
  EXPECT_TRUE(pm->onPause.empty()) << "nothing left that could run";
}

// The whole object is destroyed, not just the extra manager, so other components must not share an
// object with a manager that may turn out to be a duplicate.
TEST(Pause, SecondPauseManagerDestroysItsWholeObject) {
  World w;
  auto& a = w.createObject("a");
  a.addComponent<_PauseManager>();
  auto& b = w.createObject("b");
  b.addComponent<_PauseManager>();
  auto& other = b.addComponent<Subscriber>();
  engine::Ref<Subscriber> otherRef(&other);
  w.step(1.0 / 60);
  EXPECT_EQ(w.find("b"), nullptr);
  EXPECT_FALSE(otherRef.live()) << "everything on the duplicate's object goes with it";
  EXPECT_EQ(_PauseManager::Instance()->gameObject().name(), "a");
}

TEST(GameManager, CreationPutsTheTimeScaleBackToOne) {
  World w;
  // A leftover slow-down, as a previous scene might leave it. Creating the manager must undo it,
  // or the timer below would run a hundred times slower.
  w.setTimeScale(0.01);
  auto& gm = w.createObject("gm").addComponent<_GameManager>();
  EXPECT_EQ(w.time().timeScale, 1);
  EXPECT_EQ(_GameManager::Instance.get(), &gm);
  EXPECT_EQ(gm.currentGameState, eGameState::MainMenu);
  auto& target = w.createObject("later");
  target.setActive(false);
  gm.startCoroutine(gm.Timer_To_Activate_Object(0.5f, &target));
  // Half a second at 60 frames a second is 30 frames: after 29 the object is still off, and the
  // next frame switches it on.
  w.frames(29);
  EXPECT_FALSE(target.activeSelf());
  w.frames(1);
  EXPECT_TRUE(target.activeSelf());
}

}  // namespace
