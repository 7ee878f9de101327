// The simulated ad services: loads that fill or fail, the test ad holding the screen, every
// outcome of both services, notifications arriving on the ad thread and reaching game code
// through the main-thread queue, the scenario commands, settings and shutdown.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/ads/Ads.h"
#include "engine/audio/Audio.h"
#include "engine/automation/Commands.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/World.h"

namespace {

using engine::ads::AdSystem;
using engine::ads::Outcome;
using engine::ads::ShowResult;

// One simulated frame at 60 per second. The waits below are whole numbers of these steps: 0.45 s
// is 27 frames, 0.1 s is 6.
constexpr double kFrame = 1.0 / 60;

// Notes what the services report the way game code must: the notification (on the ad thread)
// posts to the main-thread queue, and only the posted task touches `events`.
class Recorder {
 public:
  // Must be built on the main thread, since `mainThread_` takes the id of whichever thread runs
  // the constructor. The queued tasks hold a bare `this`, so the recorder has to outlive any task
  // of its own that still gets to run.
  explicit Recorder(engine::MainThreadQueue& q) : queue_(q) {}

  // Called from inside a notification, on whatever thread that is. A call on the main thread is
  // counted rather than failed on the spot, and the fixture's TearDown turns a count above zero
  // into a failure.
  void note(const std::string& what) {
    if (std::this_thread::get_id() == mainThread_) ++onMainThread;
    {
      // The lock covers just the thread list and is released before the post, so the recorder
      // holds no lock of its own while it calls into the queue.
      std::lock_guard lock(m_);
      threads_.push_back(std::this_thread::get_id());
    }
    // `what` is captured by value because the caller's string may be gone by the time the queue is
    // drained. `events` needs no lock, since this task appends to it on the main thread, where the
    // tests read it.
    queue_.post([this, what] {
      EXPECT_EQ(std::this_thread::get_id(), mainThread_);
      events.push_back(what);
    });
  }
  // Makes a handler that can be assigned to a notification without arguments. The text is copied
  // into the handler, so a temporary string may be passed.
  std::function<void()> say(std::string what) {
    return [this, what] { note(what); };
  }
  // Same as `say`, with the service's message appended: "failed to load" and "No fill." are noted
  // as "failed to load: No fill."
  std::function<void(const std::string&)> sayWithError(std::string what) {
    return [this, what](const std::string& e) { note(what + ": " + e); };
  }
  // Returns a copy made under the lock, so the caller can walk it while the ad thread may still be
  // adding to the original.
  std::vector<std::thread::id> threads() {
    std::lock_guard lock(m_);
    return threads_;
  }

  std::vector<std::string> events;  // main thread only
  // Notes made directly on the main thread. It must stay at 0 through a fixture test, because a
  // notification there would mean the ad thread was bypassed.
  std::atomic<int> onMainThread{0};

 private:
  engine::MainThreadQueue& queue_;
  std::thread::id mainThread_ = std::this_thread::get_id();
  // Guards `threads_`, which is written on the notifying thread and read by the test.
  std::mutex m_;
  std::vector<std::thread::id> threads_;
};

// Gives each test its own world, ad system and recorder. A test starts a service, asks for ads,
// steps the world with `run`, then compares the recorder's events as one exact list, so an extra,
// missing or reordered notification fails it.
class AdsTest : public ::testing::Test {
 protected:
  // Checks with `log::contains` must be met by lines this test caused, not by ones left from an
  // earlier test.
  void SetUp() override { engine::log::clear(); }
  void TearDown() override { EXPECT_EQ(rec.onMainThread, 0) << "a notification ran on the main thread"; }

  // Steps the world by a span of simulated time; nothing here waits on the real clock. Rounding
  // matters because the division may land just under a whole number: if 0.45 s came out as 26.99…
  // frames, a plain cast would run 26 instead of 27.
  void run(double seconds) {
    int n = static_cast<int>(std::lround(seconds / kFrame));
    for (int i = 0; i < n; ++i) w.step(kFrame);
  }
  // Makes a rewarded ad with its handlers set but not yet loading, so they are in place before the
  // first notification can come. The reward is noted with its type and amount, as in "reward
  // test-reward 10".
  std::shared_ptr<engine::ads::RewardedAd> rewarded() {
    auto ad = ads.serviceA().createRewarded("test-rewarded");
    ad->OnAdLoaded = rec.say("loaded");
    ad->OnAdFailedToLoad = rec.sayWithError("failed to load");
    ad->OnAdOpening = rec.say("opening");
    ad->OnAdClosed = rec.say("closed");
    ad->OnAdFailedToShow = rec.sayWithError("failed to show");
    ad->OnUserEarnedReward = [this](const engine::ads::Reward& r) {
      rec.note("reward " + r.type + " " + engine::toText(r.amount));
    };
    return ad;
  }

  // The order of these members matters: `ads` is a reference obtained from `w`, so the world has
  // to be constructed first.
  engine::World w;
  AdSystem& ads = w.system<AdSystem>();
  Recorder rec{engine::mainThreadQueue()};
};

// ---------------- the main-thread queue ----------------

TEST(AdsMainThreadQueueTest, TasksPostedFromManyThreadsRunOnTheMainThreadInTheirOrder) {
  engine::World w;
  auto& q = engine::mainThreadQueue();
  std::vector<std::pair<int, int>> ran;  // (thread, sequence), main thread only
  std::vector<std::thread> posters;
  for (int t = 0; t < 4; ++t)
    posters.emplace_back([&q, &ran, t] {
      // `ran` is captured by reference and needs no lock: the posting threads merely queue the
      // tasks, and the pushes happen later, in the main thread's drain.
      for (int i = 0; i < 100; ++i) q.post([&ran, t, i] { ran.emplace_back(t, i); });
    });
  // Joining first means that all 400 tasks are queued before the checks, so the one step below has
  // to run the whole lot.
  for (auto& p : posters) p.join();
  EXPECT_TRUE(ran.empty());  // nothing runs until the main thread drains
  w.step(kFrame);
  ASSERT_EQ(ran.size(), 400u);
  // Tracks the last sequence number seen from each thread, starting at -1 so that 0 is expected
  // first. Threads may interleave freely: (2,0), (0,0), (2,1) passes, while (2,1) ahead of (2,0)
  // fails, as 1 is not -1 + 1.
  std::vector<int> last(4, -1);
  for (auto [t, i] : ran) {
    EXPECT_EQ(i, last[static_cast<std::size_t>(t)] + 1);
    last[static_cast<std::size_t>(t)] = i;
  }
}

// A drain that also ran what its own tasks post would never end for a task that keeps posting
// itself again. Here the first drain runs one task and leaves one pending, and the next step runs
// that one.
TEST(AdsMainThreadQueueTest, ATaskPostedWhileDrainingWaitsForTheNextFrame) {
  engine::World w;
  auto& q = engine::mainThreadQueue();
  int runs = 0;
  q.post([&] {
    ++runs;
    q.post([&] { ++runs; });
  });
  EXPECT_EQ(q.drain(), 1u);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(q.pending(), 1u);
  w.step(kFrame);
  EXPECT_EQ(runs, 2);
}

// Engine services that count their frames, to see a pass over the systems stay whole.
struct CountingSystem : engine::System {
  int frames = 0;
  // Called once per pass over the systems, so `frames` shows whether a service was left out of a
  // pass or visited twice.
  void beginFrame() override { ++frames; }
};
struct EarlyService : CountingSystem {
  // Differs from the 0 of `LateService`, so the service created in mid-pass does not tie with the
  // one already there.
  int order() const override { return 100; }
};
struct LateService : CountingSystem {
  int order() const override { return 0; }
};

TEST(AdsMainThreadQueueTest, AQueuedTaskMayReachAServiceThatDoesNotExistYet) {
  // Paying a reward unpauses the sound from a queued task: the first use of a service
  // creates it in the middle of the frame's pass over the systems.
  engine::World w;
  auto& early = w.system<EarlyService>();
  // The task is run by the step below, while that step is under way, so both calls in it may add a
  // system during the pass.
  engine::mainThreadQueue().post([&w] {
    engine::audio::setListenerPaused(true);
    w.system<LateService>();
  });
  w.step(kFrame);
  EXPECT_TRUE(engine::audio::listenerPaused());
  // Exactly 1: a service that already existed is neither skipped nor called twice when the set of
  // systems grows during the pass.
  EXPECT_EQ(early.frames, 1);
  EXPECT_EQ(w.system<LateService>().frames, 0);  // joins from the next frame
  w.step(kFrame);
  EXPECT_EQ(early.frames, 2);
  EXPECT_EQ(w.system<LateService>().frames, 1);
}

// Notifications arrive on the ad thread; the game's work reaches the main thread through the
// queue, at the start of the next frame, before any component runs.
class LoadWatcher : public engine::Component {
 public:
  // Must be set before the first step: `update` calls it every frame, and calling an empty
  // std::function throws.
  std::function<bool()> loaded;
  // Borrowed from the recorder. It is read once `loaded` returns true, so it has to be set by
  // then.
  const std::vector<std::string>* events = nullptr;
  int framesLoaded = 0;
  bool heardLate = false;  // the ad was loaded but the game had not heard of it yet
  // Compares two views of the same load in the same frame: the ad's own state and what the game
  // has been told. Two events are expected by then, "initialised" and "loaded"; fewer means a
  // component saw the ad loaded before the queued work had run.
  void update() override {
    if (!loaded()) return;
    ++framesLoaded;
    if (events->size() < 2) heardLate = true;
  }
};

TEST_F(AdsTest, NotificationsArriveOnTheAdThreadAndReachTheGameOnlyThroughTheQueue) {
  ASSERT_TRUE(ads.serviceA().initialize("test-app", rec.say("initialised")));
  auto ad = ads.serviceA().createInterstitial("test-interstitial");
  ad->OnAdLoaded = rec.say("loaded");
  auto& watcher = w.createObject("Watcher").addComponent<LoadWatcher>();
  watcher.loaded = [ad] { return ad->isLoaded(); };
  watcher.events = &rec.events;
  ad->load();
  // The load completes between frame 27 and frame 33, so the checks sit on both sides of it
  // instead of on one exact frame.
  run(0.45);
  EXPECT_TRUE(rec.events == std::vector<std::string>{"initialised"});
  EXPECT_EQ(watcher.framesLoaded, 0);
  run(0.1);
  ASSERT_EQ(rec.events.size(), 2u);
  EXPECT_EQ(rec.events[1], "loaded");
  // The posted work ran at the start of the frame, before any component's update.
  EXPECT_GT(watcher.framesLoaded, 0);
  EXPECT_FALSE(watcher.heardLate);
  auto threads = rec.threads();
  // One id per note: the start callback and the load. Both must come from the ad system's own
  // thread, not merely from some thread other than this one.
  ASSERT_EQ(threads.size(), 2u);
  for (auto id : threads) {
    EXPECT_NE(id, std::this_thread::get_id());
    EXPECT_EQ(id, ads.threadId());
  }
}

// Even a delay of 0 does not make `load` answer on the spot: the ad is still unloaded when the
// call returns. The single step then covers both halves, the notification on the ad thread and the
// task it posted.
TEST_F(AdsTest, ANotificationRunsInTheFrameAfterItWasAskedFor) {
  ads.setLoadDelay(0);
  ads.serviceA().initialize("test-app");
  auto ad = rewarded();
  ad->load();
  EXPECT_FALSE(ad->isLoaded());
  w.step(kFrame);
  EXPECT_TRUE(ad->isLoaded());
  EXPECT_TRUE(rec.events == std::vector<std::string>{"loaded"});
}

TEST_F(AdsTest, AHandlerThatLoadsAgainAtOnceCannotSpinWithinAFrame) {
  ads.setLoadDelay(0);
  ads.setFill('A', false);
  ads.serviceA().initialize("test-app");
  auto ad = ads.serviceA().createInterstitial("test-interstitial");
  // Atomic because the handler counts on the ad thread while the test reads on the main thread.
  std::atomic<int> failures{0};
  // The ad owns its handler, so a shared pointer captured there would have the ad keep itself
  // alive for good.
  std::weak_ptr<engine::ads::InterstitialAd> weak = ad;
  ad->OnAdFailedToLoad = [&failures, weak](const std::string&) {
    ++failures;
    if (auto a = weak.lock()) a->load();  // straight from the ad thread
  };
  ad->load();
  for (int i = 0; i < 10; ++i) w.step(kFrame);
  // One failure per step. A repeat load answered within the same frame would push the count past
  // 10.
  EXPECT_EQ(failures, 10);
}

// ---------------- service A ----------------

TEST_F(AdsTest, AnInterstitialLoadsAfterTheDelayThenHoldsTheScreenUntilClosed) {
  ads.serviceA().initialize("test-app");
  auto ad = ads.serviceA().createInterstitial("test-interstitial");
  ad->OnAdLoaded = rec.say("loaded");
  ad->OnAdOpening = rec.say("opening");
  ad->OnAdClosed = rec.say("closed");
  ad->load();
  run(0.45);
  EXPECT_FALSE(ad->isLoaded());
  run(0.1);
  ASSERT_TRUE(ad->isLoaded());
  ad->show();
  // Showing uses the loaded ad up at once, before any step has run.
  EXPECT_FALSE(ad->isLoaded());  // shows once
  auto s = ads.screen();
  EXPECT_TRUE(s.showing);
  EXPECT_EQ(s.service, 'A');
  EXPECT_EQ(s.format, "interstitial");
  EXPECT_EQ(s.id, "test-interstitial");
  EXPECT_DOUBLE_EQ(s.duration, 5);
  run(2);
  // The 2 s are built up from 120 steps of 1/60, which has no exact binary value, hence a
  // tolerance instead of equality.
  EXPECT_NEAR(ads.screen().elapsed, 2, 1e-6);
  // Brings the total to 4.9 s of the 5 s duration, still on screen; the 0.2 s further down crosses
  // the end at 5.1 s.
  run(2.9);
  EXPECT_TRUE(ads.screen().showing);
  // The extra parentheses are needed: without them the preprocessor would take the comma inside
  // the braces as a separator between macro arguments.
  EXPECT_TRUE((rec.events == std::vector<std::string>{"loaded", "opening"}));
  run(0.2);
  EXPECT_FALSE(ads.screen().showing);
  EXPECT_TRUE((rec.events == std::vector<std::string>{"loaded", "opening", "closed"}));
}

// Names the outcome both in failure messages and in the names of the parameterised tests, so the
// texts must stay distinct and made of letters, digits or underscores.
const char* outcomeName(Outcome o) {
  switch (o) {
    case Outcome::Watched:
      return "Watched";
    case Outcome::Skipped:
      return "Skipped";
    case Outcome::Failed:
      return "Failed";
  }
  // Reached just for a value outside the enumerators. The switch has no default, which lets the
  // compiler warn when a new outcome is not handled.
  return "Unknown";
}

struct RewardedCase {
  Outcome outcome;
  std::vector<std::string> events;  // after the show
  double screenFor;                 // seconds the screen is held (0: never shown)
  // GoogleTest finds this through the argument's type and prints the outcome's name instead of the
  // raw bytes of the struct.
  friend void PrintTo(const RewardedCase& c, std::ostream* os) { *os << outcomeName(c.outcome); }
};

class AdsRewardedTest : public AdsTest, public ::testing::WithParamInterface<RewardedCase> {};

// Runs once per outcome. The screen is checked 0.1 s before and 0.1 s after the expected end: for
// 2.5 s, it is held at 2.4 and free at 2.6.
TEST_P(AdsRewardedTest, TheViewersOutcomeDecidesTheRewardAndTheEnd) {
  const RewardedCase& c = GetParam();
  ads.setOutcome(c.outcome);
  ads.serviceA().initialize("test-app");
  auto ad = rewarded();
  ad->load();
  run(0.6);
  ASSERT_TRUE(ad->isLoaded());
  // Drops "loaded", so the list holds just what the show brings about.
  rec.events.clear();
  ad->show();
  if (c.screenFor > 0) {
    run(c.screenFor - 0.1);
    EXPECT_TRUE(ads.screen().showing);
    run(0.2);
  } else {
    // A failed show never takes the screen, so this is checked before any frame has run; the 0.1 s
    // after it lets the error reach the queue.
    EXPECT_FALSE(ads.screen().showing);
    run(0.1);
  }
  EXPECT_FALSE(ads.screen().showing);
  EXPECT_EQ(rec.events, c.events);
  run(6);
  EXPECT_EQ(rec.events, c.events);  // nothing more follows
}

// The reward comes before "closed", and a skipped ad leaves the screen after 2.5 s, half of the
// full 5, without one. The last argument names each test by its outcome.
INSTANTIATE_TEST_SUITE_P(
    Ads, AdsRewardedTest,
    ::testing::Values(RewardedCase{Outcome::Watched, {"opening", "reward test-reward 10", "closed"}, 5},
                      RewardedCase{Outcome::Skipped, {"opening", "closed"}, 2.5},
                      RewardedCase{Outcome::Failed, {"failed to show: The ad failed to show."}, 0}),
    [](const auto& info) { return std::string(outcomeName(info.param.outcome)); });

TEST_F(AdsTest, ClosingTheRewardedAdEarlyPaysNothing) {
  ads.serviceA().initialize("test-app");
  auto ad = rewarded();
  ad->load();
  run(0.6);
  rec.events.clear();
  ad->show();
  run(1);
  // One second into the ad, well short of its end. The close is still notified, but the reward is
  // not.
  ads.closeAd();
  run(0.1);
  EXPECT_FALSE(ads.screen().showing);
  EXPECT_TRUE((rec.events == std::vector<std::string>{"opening", "closed"}));
}

TEST_F(AdsTest, WithoutFillServiceALoadsFailAndNothingShows) {
  ads.setFill('A', false);
  ads.serviceA().initialize("test-app");
  auto ad = rewarded();
  ad->load();
  run(0.6);
  EXPECT_FALSE(ad->isLoaded());
  EXPECT_TRUE((rec.events == std::vector<std::string>{"failed to load: No fill."}));
  // Showing an ad that has not loaded is reported in the log alone: the list still has its one
  // entry after 6 s, longer than an ad would run.
  ad->show();
  EXPECT_TRUE(engine::log::contains("was shown before it loaded"));
  EXPECT_FALSE(ads.screen().showing);
  run(6);
  EXPECT_EQ(rec.events.size(), 1u);
  // Fill again: a new load fills.
  ads.setFill('A', true);
  // The same ad object is used again, so a failed load does not spoil it for a later one.
  ad->load();
  run(0.6);
  EXPECT_TRUE(ad->isLoaded());
}

TEST_F(AdsTest, SwitchingFillOffWithdrawsLoadedAds) {
  ads.serviceA().initialize("test-app");
  auto ad = rewarded();
  ad->load();
  run(0.6);
  ASSERT_TRUE(ad->isLoaded());
  ads.setFill('A', false);
  // No step in between: the withdrawal takes effect at once, not with the next frame.
  EXPECT_FALSE(ad->isLoaded());
}

// The refusal comes through the failure handler, like a load without fill, so a game that handles
// one handles the other.
TEST_F(AdsTest, AdsOfAServiceThatWasNotStartedFailToLoad) {
  auto ad = rewarded();
  ad->load();
  run(0.6);
  EXPECT_TRUE((rec.events == std::vector<std::string>{"failed to load: Ad service A is not initialised."}));
}

TEST_F(AdsTest, OneAdHoldsTheScreenAtATime) {
  ads.serviceA().initialize("test-app");
  auto first = rewarded();
  auto second = ads.serviceA().createInterstitial("test-interstitial");
  // The one handler set on the second ad, so its load and opening would leave no trace in the
  // list.
  second->OnAdFailedToShow = rec.sayWithError("second failed to show");
  first->load();
  second->load();
  run(0.6);
  rec.events.clear();
  first->show();
  second->show();
  run(0.1);
  EXPECT_TRUE((rec.events == std::vector<std::string>{"opening", "second failed to show: Another ad is showing."}));
  // The refused show leaves the first ad in place.
  EXPECT_EQ(ads.screen().format, "rewarded");
}

TEST_F(AdsTest, ANativeAdDeliversItsIconAndCountsItsIconView) {
  ads.serviceA().initialize("test-app");
  auto loader = ads.serviceA().createNativeLoader("test-native");
  std::shared_ptr<engine::ads::NativeAd> delivered;
  loader->OnNativeAdLoaded = [&](std::shared_ptr<engine::ads::NativeAd> ad) {
    rec.note("native");
    // `delivered` is assigned in a queued task because the handler itself runs on the ad thread.
    // The shared pointer is copied into the task, which keeps the ad alive until the main thread
    // takes it.
    engine::mainThreadQueue().post([&delivered, ad] { delivered = ad; });
  };
  loader->OnAdFailedToLoad = rec.sayWithError("native failed");
  loader->load();
  run(0.6);
  ASSERT_TRUE(delivered);
  EXPECT_EQ(delivered->iconTexture(), "test-native-icon");
  EXPECT_EQ(delivered->unitId(), "test-native");
  auto& view = w.createObject("RawImage");
  delivered->registerIconView(view);
  // Registering the same view a second time is deliberate: it must not count as another
  // impression.
  delivered->registerIconView(view);
  EXPECT_EQ(delivered->iconView().get(), &view);
  EXPECT_EQ(delivered->impressions(), 1);
  ads.setFill('A', false);
  // A loader can be asked again after a delivery; the second answer is an error, and no second ad
  // is noted.
  loader->load();
  run(0.6);
  EXPECT_TRUE((rec.events == std::vector<std::string>{"native", "native failed: No fill."}));
}

TEST_F(AdsTest, ABannerShowsOnceLoadedHidesAndIsGoneWhenDestroyed) {
  ads.serviceA().initialize("test-app");
  auto banner = ads.serviceA().createBanner("test-banner", engine::ads::BannerSize::SmartBanner,
                                            engine::ads::BannerPosition::Bottom);
  banner->OnAdLoaded = rec.say("banner loaded");
  banner->load();
  EXPECT_FALSE(banner->isShowing());
  run(0.6);
  // No call to `show` was needed: a banner appears by itself once loaded, unlike the full-screen
  // formats.
  EXPECT_TRUE(banner->isShowing());
  EXPECT_FALSE(ads.screen().showing);  // a banner does not take the screen over
  banner->hide();
  EXPECT_FALSE(banner->isShowing());
  // A hidden banner keeps its loaded ad and comes back without a new load.
  banner->show();
  EXPECT_TRUE(banner->isShowing());
  banner->destroy();
  EXPECT_FALSE(banner->isShowing());
  // After `destroy` this has no effect beyond an error line; the banner stays gone.
  banner->show();
  EXPECT_TRUE(engine::log::contains("destroyed banner 'test-banner'"));
  EXPECT_FALSE(banner->isShowing());
  EXPECT_TRUE((rec.events == std::vector<std::string>{"banner loaded"}));
}

// ---------------- service B ----------------

class Listener : public engine::ads::ServiceB::Listener {
 public:
  // Keeps a reference, so the recorder has to outlive the listener.
  explicit Listener(Recorder& r) : rec_(r) {}
  void onReady(const std::string& p) override { rec_.note("ready " + p); }
  void onStart(const std::string& p) override { rec_.note("start " + p); }
  void onError(const std::string& m) override { rec_.note("error " + m); }
  // Writes the result as text, so placement and result are compared together in the list of
  // events. Anything but Finished or Skipped is written as "Failed".
  void onFinish(const std::string& p, ShowResult r) override {
    rec_.note("finish " + p + " " +
              (r == ShowResult::Finished  ? "Finished"
               : r == ShowResult::Skipped ? "Skipped"
                                          : "Failed"));
  }

 private:
  Recorder& rec_;
};

class AdsServiceBTest : public AdsTest {
 protected:
  // The listener is added before any test starts the service, so the first "ready" cannot be
  // missed.
  void SetUp() override {
    AdsTest::SetUp();
    ads.serviceB().addListener(listener);
  }
  void TearDown() override {
    // Two tests get here with the listener already removed or reset, so this call also has to cope
    // with one the service no longer holds and with null.
    ads.serviceB().removeListener(listener.get());
    AdsTest::TearDown();
  }
  std::shared_ptr<Listener> listener = std::make_shared<Listener>(rec);
};

TEST_F(AdsServiceBTest, PlacementsGetReadyAfterStartingAndTheDefaultIsTheFirst) {
  auto& b = ads.serviceB();
  EXPECT_FALSE(b.isReady("rewardedVideo"));
  ASSERT_TRUE(b.initialize("test-game-android", false));
  EXPECT_FALSE(b.testMode());
  EXPECT_EQ(b.defaultPlacement(), "video");
  // Placements load by themselves after the start; no test calls a load for service B. They are
  // not ready at 27 frames and are by 33.
  run(0.45);
  EXPECT_FALSE(b.isReady());
  run(0.1);
  EXPECT_TRUE(b.isReady());
  EXPECT_TRUE(b.isReady("rewardedVideo"));
  EXPECT_FALSE(b.isReady("elsewhere"));
  EXPECT_TRUE((rec.events == std::vector<std::string>{"ready video", "ready rewardedVideo"}));
}

// The service B counterpart of `RewardedCase`: the outcome shows up as the result in "finish"
// instead of as a reward.
struct PlacementCase {
  Outcome outcome;
  std::vector<std::string> events;
  double screenFor;
  friend void PrintTo(const PlacementCase& c, std::ostream* os) { *os << outcomeName(c.outcome); }
};

class AdsPlacementTest : public AdsServiceBTest, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(AdsPlacementTest, TheViewersOutcomeIsTheShowResult) {
  const PlacementCase& c = GetParam();
  ads.setOutcome(c.outcome);
  auto& b = ads.serviceB();
  b.initialize("test-game-android", false);
  run(0.6);
  rec.events.clear();
  b.show("rewardedVideo");
  EXPECT_FALSE(b.isReady("rewardedVideo"));
  // A show uses up its own placement and leaves the other one ready.
  EXPECT_TRUE(b.isReady("video"));
  if (c.screenFor > 0) {
    run(c.screenFor - 0.1);
    EXPECT_TRUE(ads.screen().showing);
    EXPECT_EQ(ads.screen().service, 'B');
    run(0.2);
  } else {
    EXPECT_FALSE(ads.screen().showing);
    run(0.1);
  }
  EXPECT_FALSE(ads.screen().showing);
  EXPECT_EQ(rec.events, c.events);
  run(0.6);  // the placement loads its next ad
  EXPECT_TRUE(b.isReady("rewardedVideo"));
}

// A failed show has no "start": the error comes first and "finish" with Failed still follows, so
// code waiting for the finish is always answered here.
INSTANTIATE_TEST_SUITE_P(
    Ads, AdsPlacementTest,
    ::testing::Values(PlacementCase{Outcome::Watched, {"start rewardedVideo", "finish rewardedVideo Finished"}, 5},
                      PlacementCase{Outcome::Skipped, {"start rewardedVideo", "finish rewardedVideo Skipped"}, 2.5},
                      PlacementCase{
                          Outcome::Failed, {"error The ad failed to show.", "finish rewardedVideo Failed"}, 0}),
    [](const auto& info) { return std::string(outcomeName(info.param.outcome)); });

TEST_F(AdsServiceBTest, WithoutFillNoPlacementIsEverReadyAndAShowFails) {
  ads.setFill('B', false);
  auto& b = ads.serviceB();
  b.initialize("test-game-ios", true);
  EXPECT_TRUE(b.testMode());
  // Several times the usual load time, so a late "ready" would be caught. Missing fill is silent
  // for service B: no error is notified until something is shown.
  run(3);
  EXPECT_FALSE(b.isReady());
  EXPECT_FALSE(b.isReady("rewardedVideo"));
  EXPECT_TRUE(rec.events.empty());
  b.show("rewardedVideo");
  run(0.1);
  EXPECT_FALSE(ads.screen().showing);
  EXPECT_TRUE((rec.events == std::vector<std::string>{"error Placement 'rewardedVideo' is not ready.",
                                                      "finish rewardedVideo Failed"}));
  rec.events.clear();
  ads.setFill('B', true);  // filling again: the placements load
  run(0.6);
  EXPECT_TRUE(b.isReady("rewardedVideo"));
  // The reverse of the order after a normal start, and the exact comparison pins it down.
  EXPECT_TRUE((rec.events == std::vector<std::string>{"ready rewardedVideo", "ready video"}));
}

TEST_F(AdsServiceBTest, ARemovedListenerHearsNothingMore) {
  ads.serviceB().removeListener(listener.get());
  ads.serviceB().initialize("test-game-android", false);
  run(0.6);
  EXPECT_TRUE(rec.events.empty());
}

TEST_F(AdsServiceBTest, AListenerLetGoWithoutRemovingIsNeverCalled) {
  // Declared before `second`, so the listener is destroyed before the recorder it refers to.
  Recorder other{engine::mainThreadQueue()};
  auto second = std::make_shared<Listener>(other);
  ads.serviceB().addListener(second);
  // Were it registered twice, "ready video" and "ready rewardedVideo" would each appear twice in
  // the list below.
  ads.serviceB().addListener(second);  // once only
  listener.reset();                    // its owner lets it go without a word to the service
  ads.serviceB().initialize("test-game-android", false);
  run(0.6);
  EXPECT_TRUE(rec.events.empty());
  EXPECT_EQ(other.events, (std::vector<std::string>{"ready video", "ready rewardedVideo"}));
}

// ---------------- settings and commands ----------------

TEST_F(AdsTest, MissingSettingsStopTheServicesFromStarting) {
  EXPECT_TRUE(engine::ads::checkSettings(engine::ads::Settings{}));
  engine::ads::Settings s;
  s.mediationKey.clear();
  s.rewardedUnit.clear();
  // Both empty fields are logged, so the check does not stop at the first one, and a field that is
  // filled in is not named.
  EXPECT_FALSE(engine::ads::checkSettings(s));
  EXPECT_TRUE(engine::log::contains("Ad settings: 'mediationKey' is empty"));
  EXPECT_TRUE(engine::log::contains("Ad settings: 'rewardedUnit' is empty"));
  EXPECT_FALSE(engine::log::contains("'appId' is empty"));

  EXPECT_FALSE(ads.serviceA().initialize(s));
  EXPECT_FALSE(ads.serviceA().initialize(""));
  EXPECT_TRUE(engine::log::contains("Ad service A can't start: the application id is empty"));
  EXPECT_FALSE(ads.serviceA().initialized());
  EXPECT_FALSE(ads.serviceB().initialize("", false));
  EXPECT_TRUE(engine::log::contains("Ad service B can't start: the game id is empty"));
  EXPECT_FALSE(ads.serviceB().initialized());
  run(1);
  EXPECT_FALSE(ads.serviceB().isReady());

  // An earlier refusal does not block a later start with complete settings.
  EXPECT_TRUE(ads.serviceA().initialize(engine::ads::Settings{}));
  EXPECT_EQ(ads.serviceA().appId(), "test-app");
}

TEST_F(AdsTest, ScenarioCommandsSteerTheSimulation) {
  const auto* cmd = engine::automation::findCommand("ads");
  ASSERT_NE(cmd, nullptr);
  std::string msg;
  // Runs the command as a scenario would: the return value is the status, and `msg` receives the
  // explanation.
  auto call = [&](std::vector<std::string> args) { return (*cmd)(w, args, msg); };
  EXPECT_EQ(call({"A", "fill", "off"}), engine::automation::kOk);
  EXPECT_EQ(call({"B", "fill", "off"}), engine::automation::kOk);
  EXPECT_EQ(call({"outcome", "skipped"}), engine::automation::kOk);
  EXPECT_EQ(call({"duration", "12.5"}), engine::automation::kOk);
  EXPECT_EQ(call({"delay", "0"}), engine::automation::kOk);
  // A copy of the settings at this moment, which is why the change made below is read through a
  // fresh call.
  auto sim = ads.simulation();
  EXPECT_FALSE(sim.fillA);
  EXPECT_FALSE(sim.fillB);
  EXPECT_EQ(sim.outcome, Outcome::Skipped);
  EXPECT_EQ(sim.duration, 12.5);
  EXPECT_EQ(sim.loadDelay, 0);
  EXPECT_EQ(call({"A", "fill", "on"}), engine::automation::kOk);
  EXPECT_TRUE(ads.simulation().fillA);

  // Covers no arguments, an unknown service, unknown words, a negative number, a number with
  // trailing text, a missing value and a surplus one.
  const std::vector<std::vector<std::string>> malformed = {{},
                                                           {"C", "fill", "on"},
                                                           {"A", "fill", "maybe"},
                                                           {"outcome", "bored"},
                                                           {"duration", "-1"},
                                                           {"duration", "5s"},
                                                           {"outcome"},
                                                           {"close", "now"}};
  for (const auto& args : malformed) {
    // Cleared each time, so an explanation left by the previous case cannot pass for this one.
    msg.clear();
    EXPECT_EQ(call(args), engine::automation::kMalformed) << ::testing::PrintToString(args);
    EXPECT_FALSE(msg.empty());
  }
  // Neither "-1" nor "5s" may change the duration, not even in part: it is still the 12.5 set
  // above.
  EXPECT_EQ(ads.simulation().duration, 12.5);
}

TEST_F(AdsTest, TheCloseCommandEndsTheAdOnScreen) {
  ads.serviceA().initialize("test-app");
  auto ad = rewarded();
  ad->load();
  run(0.6);
  ad->show();
  run(1);
  std::string msg;
  EXPECT_EQ((*engine::automation::findCommand("ads"))(w, {"close"}, msg), engine::automation::kOk);
  run(0.1);
  EXPECT_FALSE(ads.screen().showing);
  // The list was not cleared here, hence the "loaded". No reward is noted, as when `closeAd` is
  // called directly.
  EXPECT_TRUE((rec.events == std::vector<std::string>{"loaded", "opening", "closed"}));
}

// ---------------- shutdown ----------------

TEST(AdsShutdownTest, TheAdThreadStopsWithItsWorldAndPendingNotificationsAreDropped) {
  std::atomic<int> delivered{0};
  // Declared outside the block so that it outlives the world, but after `delivered`, which its
  // handlers refer to.
  std::shared_ptr<engine::ads::RewardedAd> survivor;
  {
    engine::World w;
    auto& ads = w.system<AdSystem>();
    ads.serviceA().initialize("test-app");
    survivor = ads.serviceA().createRewarded("test-rewarded");
    survivor->OnAdLoaded = [&] { ++delivered; };
    survivor->OnAdClosed = [&] { ++delivered; };
    survivor->load();
    // 40 frames are about 0.67 s, past the load time, so exactly one notification has come before
    // the shutdown.
    for (int i = 0; i < 40; ++i) w.step(kFrame);
    ASSERT_EQ(delivered, 1);
    survivor->show();  // still on screen when the world goes
    auto late = ads.serviceA().createInterstitial("test-interstitial");
    late->OnAdLoaded = [&] { ++delivered; };
    // No step follows, so this load is still pending when the block ends and the world is
    // destroyed.
    late->load();
  }
  // Still 1: neither the close of the ad on screen nor the late load was notified during the
  // shutdown or after it.
  EXPECT_EQ(delivered, 1);
  // The ad outlives its service: using it is an error line, not a crash.
  engine::log::clear();
  survivor->load();
  EXPECT_FALSE(survivor->isLoaded());
  EXPECT_TRUE(engine::log::contains("Ad service gone"));
}

}  // namespace
