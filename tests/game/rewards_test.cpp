// Ad orchestration over the simulated ad services: interstitials strictly alternating,
// rewarded videos paying each reward type exactly once, skipped and failed videos paying
// nothing, the pending reward type, the one ad caller, service B's notifications, the native
// ad hand-over, the facade, the ad hook, and the game waiting behind an ad on screen. Every
// grant must reach the store from the main thread only.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <thread>

#include "content/tuning/Tune.h"
#include "engine/ads/Ads.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "game/game_state/_EventManager.h"
#include "game/levels/_UIController.h"
#include "game/rewards/AdCalls.h"
#include "game/rewards/NativeAd.h"
#include "game/rewards/VelmoraAdsManager.h"
#include "game/rewards/_AdsManager.h"

using namespace game;
using engine::World;
using engine::ads::Outcome;

namespace {

constexpr double kFrame = 1.0 / 60;
// How long a simulated ad stays on screen. The waits below are built from it, so they grow along
// with it.
constexpr double kAdSeconds = 1;

// A memory store that notes every write made off the thread that created it.
class ThreadCheckingStore : public engine::KeyValueStore {
 public:
  // Atomic because the writes this class looks for come from other threads, where a plain counter
  // would itself be a data race.
  std::atomic<int> offMainWrites{0};
  std::atomic<int> writes{0};
  std::int32_t getInt(std::string_view k, std::int32_t d) const override { return inner_->getInt(k, d); }
  void setInt(std::string_view k, std::int32_t v) override {
    note();
    inner_->setInt(k, v);
  }
  std::string getString(std::string_view k, std::string_view d) const override { return inner_->getString(k, d); }
  void setString(std::string_view k, std::string_view v) override {
    note();
    inner_->setString(k, v);
  }
  bool hasKey(std::string_view k) const override { return inner_->hasKey(k); }
  std::vector<engine::StoreEntry> entries() const override { return inner_->entries(); }
  // Removing a key changes the store too, so it counts as a write like the setters. Reads are
  // passed on without being counted.
  void deleteKey(std::string_view k) override {
    note();
    inner_->deleteKey(k);
  }
  void flush() override {}
  void endFrame() override {}

 private:
  // Called by each writing method before it forwards, so a write from the wrong thread is counted
  // even though it still goes through.
  void note() {
    ++writes;
    if (std::this_thread::get_id() != main_) ++offMainWrites;
  }
  // Taken when the store is constructed, so it has to be created on the thread that steps the
  // world, as SetUp does.
  std::thread::id main_ = std::this_thread::get_id();
  std::unique_ptr<engine::KeyValueStore> inner_ = engine::makeMemoryStore();
};

// Holds a world with a thread-checking store, the simulated ad system, one ad caller and the
// facade. Tests steer the ads with fill and outcome, step time with run(), and read the result
// from shown() and the two balances.
struct Ads : ::testing::Test {
  World w;
  ThreadCheckingStore* store = nullptr;
  engine::ads::AdSystem* sys = nullptr;
  AdCalls* calls = nullptr;

  void SetUp() override {
    engine::log::clear();
    auto s = std::make_unique<ThreadCheckingStore>();
    // The world takes ownership in the next line; this pointer is kept to read the counters and is
    // valid as long as the world keeps that store. The store is set before the components are
    // added, so their writes are checked too.
    store = s.get();
    w.setStore(std::move(s));
    sys = &w.system<engine::ads::AdSystem>();
    sys->setDuration(kAdSeconds);
    calls = &w.createObject("AdCalls").addComponent<AdCalls>();
    content::tuning::tune(*calls);
    w.createObject("VelmoraAdsManager").addComponent<VelmoraAdsManager>();
    w.step(kFrame);
    run(0.6);  // the first interstitial, rewarded ad and placements load
  }
  // Runs after each test of this fixture, so a test about rewards or banners also fails if a grant
  // reached the store from an ad service's thread.
  void TearDown() override { EXPECT_EQ(store->offMainWrites, 0) << "the store was written off the main thread"; }

  void run(double seconds) {
    for (long i = std::lround(seconds / kFrame); i > 0; --i) w.step(kFrame);
  }
  // The ad now on screen: 'A', 'B' or 0.
  char shown() {
    auto s = sys->screen();
    return s.showing ? s.service : 0;
  }
  // Lets the ad on screen end and the next ones load.
  void afterAd() { run(kAdSeconds + 0.8); }
  int coins() { return w.store().getInt("Coins", 0); }
  int gems() { return w.store().getInt("Cash", 0); }
  // Counts log entries that contain the text; an entry with two matches still counts once.
  int logCount(const std::string& text) {
    int n = 0;
    for (const auto& e : engine::log::history()) n += e.text.find(text) != std::string::npos;
    return n;
  }
};

// ---------------- interstitials ----------------

TEST_F(Ads, InterstitialsAlternateServiceAFirstThenServiceBFirst) {
  std::string order;
  for (int i = 0; i < 4; ++i) {
    VelmoraAdsManager::showInterstitialAdVelmora();
    // A dash stands for a call that showed nothing, so a gap cannot go unnoticed in the order
    // string.
    order += shown() ? shown() : '-';
    afterAd();
  }
  EXPECT_EQ(order, "ABAB");
}

// The turn passes with each call, not with each ad shown. From 1, three calls take adsTrigger to
// 0, 1 and 0, so the fourth asks service B first even though nothing has been on screen.
TEST_F(Ads, InterstitialsAlternateAlsoWhenNothingCouldShow) {
  sys->setFill('A', false);
  sys->setFill('B', false);
  std::string order;
  for (int i = 0; i < 3; ++i) {
    calls->ShowRandomInterstitial();
    order += shown() ? shown() : '-';
    run(0.6);
  }
  EXPECT_EQ(order, "---");
  EXPECT_EQ(calls->adsTrigger, 0) << "after three calls the next one asks service B first";
  sys->setFill('A', true);
  sys->setFill('B', true);
  calls->RequestInterstitial();  // service A has an interstitial again, too
  run(0.6);
  calls->ShowRandomInterstitial();
  EXPECT_EQ(shown(), 'B');
  afterAd();
  calls->ShowRandomInterstitial();
  EXPECT_EQ(shown(), 'A');
}

// The trigger is at 1, so service A is asked first; having nothing, it leaves the ad to service B.
// The turn still moves on once, to 0, and not twice for the two services tried.
TEST_F(Ads, ServiceAFirstFallsBackToServiceBAndRequestsANewInterstitial) {
  sys->setFill('A', false);  // the loaded interstitial is withdrawn
  calls->ShowRandomInterstitial();
  EXPECT_EQ(shown(), 'B');
  EXPECT_EQ(calls->adsTrigger, 0);
}

// The second call comes while the first ad is still on screen. Two requests take adsTrigger from 1
// to 0 and back to 1, and each writes its own log line.
TEST_F(Ads, TheAfterTwoMinutesFormAsksEveryTime) {
  VelmoraAdsManager::showInterstitialAdVelmoraAfter2min();
  EXPECT_EQ(shown(), 'A');
  VelmoraAdsManager::showInterstitialAdVelmoraAfter2min();
  EXPECT_EQ(calls->adsTrigger, 1) << "the second call asked too, though an ad was on screen";
  EXPECT_EQ(logCount("Inter Called"), 2);
}

// ---------------- rewarded videos ----------------

struct GrantCase {
  // The coins and gems below are what the video adds, on top of the 100 and 5 the test starts
  // with. The completed flag matters for the double reward only.
  const char* type;
  bool completed;
  bool viaServiceB;
  int coins, gems;
};
void PrintTo(const GrantCase& c, std::ostream* os) {
  *os << c.type << (c.completed ? " passed" : " failed") << (c.viaServiceB ? " via B" : " via A");
}
// Runs the same payment through both services, since each reports the end of a video in its own
// way and both must lead to one grant.
class RewardGrant : public Ads, public ::testing::WithParamInterface<GrantCase> {};

TEST_P(RewardGrant, AWatchedVideoPaysExactlyOnce) {
  const GrantCase& p = GetParam();
  w.store().setInt("RaceReward", 2300);
  w.store().setInt("RaceRewardGem", 79);
  w.store().setInt("Coins", 100);
  w.store().setInt("Cash", 5);
  // With service A unable to fill, the request falls through to service B.
  if (p.viaServiceB) sys->setFill('A', false);
  // This flag is static and outlives the test, so each case sets it instead of relying on what the
  // one before left.
  VelmoraAdsManager::completed = p.completed;
  VelmoraAdsManager::showRewardedVideoAdVelmora(p.type);
  EXPECT_EQ(shown(), p.viaServiceB ? 'B' : 'A');
  EXPECT_EQ(coins(), 100) << "nothing is paid before the video ends";
  // Far longer than the one-second ad, so a second payment arriving late would still be caught.
  run(kAdSeconds + 10);
  EXPECT_EQ(coins(), 100 + p.coins);
  EXPECT_EQ(gems(), 5 + p.gems);
  EXPECT_GT(store->writes, 0);
}

// Coin and gem videos pay fixed amounts. The double reward depends on the stored ride: after a
// pass the full 2300 and 79, after a fail half of each, 1150 and 39 with the remainder dropped.
INSTANTIATE_TEST_SUITE_P(Types, RewardGrant,
                         ::testing::Values(GrantCase{"coins_reward", false, false, 500, 0},
                                           GrantCase{"gems_reward", false, false, 0, 50},
                                           GrantCase{"gcr_doublereward", true, false, 2300, 79},
                                           GrantCase{"gcr_doublereward", false, false, 1150, 39},
                                           GrantCase{"coins_reward", false, true, 500, 0},
                                           GrantCase{"gems_reward", false, true, 0, 50},
                                           GrantCase{"gcr_doublereward", true, true, 2300, 79},
                                           GrantCase{"gcr_doublereward", false, true, 1150, 39}));

// The controller is given just three of its references, so the refresh has to cope with the other
// texts being unset. After a fail the video pays 1114, the rounded half of 2229, and the panel
// shows the full 2229.
TEST_F(Ads, DoubleRewardRefreshesTheResultsScreen) {
  w.store().setInt("RaceReward", 2229);
  w.store().setInt("RaceRewardGem", 79);
  auto& uiObj = w.createObject("UI");
  auto& ui = uiObj.addComponent<_UIController>();
  ui.Failcash = &w.createObject("Failcash", &uiObj).addComponent<engine::Text>();
  ui.x2fail = &w.createObject("x2fail", &uiObj);
  ui.x2complete = &w.createObject("x2complete", &uiObj);
  w.step(kFrame);
  ui.DoubleReward(false);
  afterAd();
  EXPECT_EQ(coins(), 1114);
  EXPECT_EQ(ui.Failcash->text, "2229");
  EXPECT_FALSE(ui.x2fail->activeSelf());
  EXPECT_FALSE(ui.x2complete->activeSelf());
}

// How a video ended without being watched, and through which service it was shown.
struct EndCase {
  Outcome outcome;
  bool viaServiceB;
};
void PrintTo(const EndCase& c, std::ostream* os) {
  *os << (c.outcome == Outcome::Skipped ? "skipped" : "failed") << (c.viaServiceB ? " via B" : " via A");
}
class UnwatchedVideo : public Ads, public ::testing::WithParamInterface<EndCase> {};

TEST_P(UnwatchedVideo, PaysNothingAndLeavesTheSoundAsItWas) {
  const EndCase& p = GetParam();
  if (p.viaServiceB) sys->setFill('A', false);
  sys->setOutcome(p.outcome);
  // Paused beforehand because a watched video un-pauses the sound. A skipped or failed one must
  // leave the pause that the results screen had set.
  engine::audio::setListenerPaused(true);
  calls->RewardVideo("coins_reward");
  run(kAdSeconds + 10);
  EXPECT_EQ(coins(), 0);
  EXPECT_TRUE(engine::audio::listenerPaused());
  // Of the four cases only a failure at service B is expected to write this line.
  if (p.viaServiceB && p.outcome == Outcome::Failed) {
    EXPECT_TRUE(engine::log::contains("The ad did not finish due to an error."));
  }
}

INSTANTIATE_TEST_SUITE_P(Ends, UnwatchedVideo,
                         ::testing::Values(EndCase{Outcome::Skipped, false}, EndCase{Outcome::Failed, false},
                                           EndCase{Outcome::Skipped, true}, EndCase{Outcome::Failed, true}));

// Closed 0.3 s into a one-second ad. The wait afterwards runs past the moment it would have ended,
// so a grant still timed to the full length would show.
TEST_F(Ads, AViewerClosingTheAdEarlyGetsNothing) {
  calls->RewardVideo("gems_reward");
  run(0.3);
  sys->closeAd();
  run(kAdSeconds + 2);
  EXPECT_EQ(gems(), 0);
}

TEST_F(Ads, AFailedShowDoesNotSpoilTheNextVideo) {
  sys->setOutcome(Outcome::Failed);
  calls->RewardVideo("coins_reward");
  // Gives the replacement for the failed ad time to load before the next request.
  run(1);
  EXPECT_EQ(coins(), 0);
  sys->setOutcome(Outcome::Watched);
  calls->RewardVideo("coins_reward");
  EXPECT_EQ(shown(), 'A') << "a fresh rewarded ad was loaded after the failed show";
  afterAd();
  EXPECT_EQ(coins(), 500);
}

// The pending type is not cleared by a payment, and an unknown name does not replace it. The
// second video therefore pays coins again, 500 + 500 = 1000.
TEST_F(Ads, AnUnknownTypeKeepsThePendingOne) {
  calls->RewardVideo("coins_reward");
  afterAd();
  calls->RewardVideo("xyz");
  EXPECT_EQ(calls->rewardType, "coins_reward");
  afterAd();
  EXPECT_EQ(coins(), 1000);
}

// No valid type has been requested yet, so nothing is pending. The video still plays to its end,
// and the sound comes back although no reward follows.
TEST_F(Ads, NoPendingTypePaysNothingButUnpausesTheSound) {
  engine::audio::setListenerPaused(true);
  calls->RewardVideo("xyz");
  afterAd();
  EXPECT_EQ(coins() + gems(), 0);
  EXPECT_FALSE(engine::audio::listenerPaused());
}

// The type stays pending after the first video, so a finished service B interstitial mistaken for
// a rewarded video would raise the balance to 1000.
TEST_F(Ads, ServiceBInterstitialsPayNothing) {
  calls->RewardVideo("coins_reward");
  afterAd();
  ASSERT_EQ(coins(), 500);
  calls->TarnelInterstitial();
  EXPECT_EQ(shown(), 'B');
  afterAd();
  EXPECT_EQ(coins(), 500);
}

// The first request finds nothing on either service. The second starts a load, which needs time,
// so it is the third that can show the ad.
TEST_F(Ads, NoAdReadyShowsNothingAndAsksAgain) {
  sys->setFill('A', false);
  sys->setFill('B', false);
  calls->RewardVideo("coins_reward");
  EXPECT_EQ(shown(), 0);
  sys->setFill('A', true);
  calls->RewardVideo("coins_reward");  // creates and loads a new one
  run(0.6);
  calls->RewardVideo("coins_reward");
  EXPECT_EQ(shown(), 'A');
}

// ---------------- the one ad caller ----------------

TEST_F(Ads, ASecondAdCallerDestroysItselfAndStartsNothing) {
  auto& second = w.createObject("AdCalls (2)");
  // A handle that can tell when its object is gone. The plain reference must not be used once the
  // object is destroyed at the end of the frame.
  engine::Ref<engine::GameObject> secondRef(&second);
  auto& other = second.addComponent<AdCalls>();
  EXPECT_FALSE(other.rewardedAd) << "the duplicate loads no ads";
  w.step(kFrame);
  EXPECT_FALSE(secondRef.live()) << "gone at the end of the frame";
  EXPECT_EQ(AdCalls::instance.get(), calls);
  // Were the duplicate listening to service B too, this video would pay twice.
  sys->setFill('A', false);
  calls->RewardVideo("coins_reward");
  EXPECT_EQ(shown(), 'B');
  afterAd();
  EXPECT_EQ(coins(), 500);
}

TEST_F(Ads, TheAdCallerSurvivesSceneChanges) {
  w.scenes().add("Next", [](World&) {});
  // The load takes effect in the step below. The ad caller has to outlive it with its ads and
  // notifications working, which the gem video then proves.
  w.loadScene("Next");
  w.step(kFrame);
  EXPECT_EQ(AdCalls::instance.get(), calls);
  calls->RewardVideo("gems_reward");
  afterAd();
  EXPECT_EQ(gems(), 50);
}

TEST(AdsStartUp, TestAdsSwapServiceAUnitsExceptTheSmartBanner) {
  World w2;
  // Built without the fixture, because the unit fields have to be filled in between adding the
  // component and its first step, when the test units replace them.
  auto& a = w2.createObject("AdCalls").addComponent<AdCalls>();
  a.TestAds = true;
  a.Corvex_Interstitial_Android = "my-interstitial";
  a.Corvex_Rewarded_IOS = "my-rewarded";
  a.Corvex_Native_Android = "my-native";
  a.Corvex_Banner_Android2 = "my-banner";
  a.Corvex_SmartBanner_Android3 = "my-smart-banner";
  a.TarnelIdAndroid = "my-game";
  w2.step(kFrame);
  EXPECT_EQ(a.Corvex_Interstitial_Android, "test-interstitial");
  EXPECT_EQ(a.Corvex_Rewarded_IOS, "test-rewarded");
  EXPECT_EQ(a.Corvex_Native_Android, "test-native");
  EXPECT_EQ(a.Corvex_Banner_Android2, "test-banner");
  EXPECT_EQ(a.Corvex_SmartBanner_Android3, "my-smart-banner");
  EXPECT_EQ(a.TarnelIdAndroid, "my-game");
  // The interstitial already carries the test unit, so the swap has to come before the first ad is
  // created.
  EXPECT_EQ(a.interstitial->unitId(), "test-interstitial");
}

// ---------------- banners, native ad ----------------

TEST_F(Ads, BannersWithEmptySlotsDoNothing) {
  // Drops the lines written by SetUp, so the empty history at the end proves that these calls
  // logged nothing at all.
  engine::log::clear();
  calls->ShowBanner();
  calls->HideBanner();
  calls->RemoveBanner();
  VelmoraAdsManager::showBannerAdVelmora();
  EXPECT_FALSE(calls->bannerView);
  EXPECT_FALSE(calls->bannerView2);
  EXPECT_TRUE(engine::log::history().empty());
}

TEST_F(Ads, NativeAdIconReachesThePictureWidgetInTheNextFrame) {
  auto& widget = w.createObject("NativeAdIcon");
  auto& picture = widget.addComponent<engine::RawImage>();
  // Starts as half-transparent black so that the change to opaque white can be seen.
  picture.color = engine::Color(0, 0, 0, 0.5f);
  widget.addComponent<NativeAd>();
  // In this step the widget registers itself as the ad caller's target. The texture stays empty
  // until the native ad has loaded.
  w.step(kFrame);
  EXPECT_EQ(calls->RawImg.get(), &widget);
  EXPECT_EQ(picture.texture, "");
  run(0.6);
  EXPECT_TRUE(engine::log::contains("Unified native ad loaded."));
  EXPECT_FALSE(calls->unifiedNativeAdLoaded) << "applied and cleared";
  ASSERT_TRUE(calls->nativeAd);
  EXPECT_EQ(picture.texture, calls->nativeAd->iconTexture());
  EXPECT_EQ(picture.color, engine::Color(1, 1, 1, 1));
  EXPECT_EQ(calls->nativeAd->iconView().get(), &widget);
  EXPECT_EQ(calls->nativeAd->impressions(), 1);
}

// The widget goes away between the request and the arrival of the ad. The waiting flag must still
// be cleared, or the ad caller would keep trying to apply the icon; the ad object itself is kept
// without a view.
TEST_F(Ads, ANativeAdWhoseWidgetIsGoneIsDropped) {
  auto& widget = w.createObject("NativeAdIcon");
  widget.addComponent<engine::RawImage>();
  widget.addComponent<NativeAd>();
  w.step(kFrame);
  w.destroy(&widget);
  run(0.6);
  EXPECT_FALSE(calls->unifiedNativeAdLoaded);
  ASSERT_TRUE(calls->nativeAd);
  EXPECT_FALSE(calls->nativeAd->iconView().live());
}

// ---------------- the game waits behind an ad ----------------

TEST_F(Ads, TheGameWaitsBehindAnAdAndGetsItsTimeScaleBack) {
  // A value other than 1 shows that the old time scale is remembered and given back, not simply
  // reset.
  w.time().timeScale = 0.01;  // behind a result panel
  engine::audio::setListenerPaused(false);
  double before = w.time().time;
  calls->ShowRandomInterstitial();
  run(0.5);
  EXPECT_DOUBLE_EQ(w.time().timeScale, 0);
  EXPECT_TRUE(engine::audio::listenerPaused());
  EXPECT_TRUE(calls->holdingForAd());
  EXPECT_DOUBLE_EQ(w.time().time, before) << "scaled time stands still";
  afterAd();
  EXPECT_FALSE(calls->holdingForAd());
  EXPECT_DOUBLE_EQ(w.time().timeScale, 0.01);
  EXPECT_FALSE(engine::audio::listenerPaused());
}

TEST_F(Ads, ATimeScaleSetWhileTheAdShowsIsTheOneRestored) {
  calls->ShowRandomInterstitial();
  run(0.2);
  // While the ad holds the game, the new value replaces the remembered one and the game stays at
  // 0. Restoring the scale from before the ad would undo what the new scene had set.
  w.setTimeScale(1);  // a scene that starts behind the ad resets the time scale
  run(0.2);
  EXPECT_DOUBLE_EQ(w.time().timeScale, 0);
  afterAd();
  EXPECT_DOUBLE_EQ(w.time().timeScale, 1);
}

// The counterpart to a skipped or failed video: after a watched one the sound does not return to
// its earlier paused state but is switched on.
TEST_F(Ads, AWatchedRewardedVideoUnpausesTheSoundPausedBehindTheResults) {
  engine::audio::setListenerPaused(true);
  calls->RewardVideo("coins_reward");
  afterAd();
  EXPECT_FALSE(engine::audio::listenerPaused());
}

// ---------------- facade and ad hook ----------------

TEST(AdsFacade, MissingSettingsStopTheFacade) {
  World w;
  engine::log::clear();
  // The key is static and shared by later tests, so it is put back right after the component is
  // added, before an expectation can fail. No step is needed because the check happens while the
  // component is being added.
  std::string saved = VelmoraAdsManager::zelmarAppKey;
  VelmoraAdsManager::zelmarAppKey.clear();
  auto& f = w.createObject("VelmoraAdsManager");
  f.addComponent<VelmoraAdsManager>();
  VelmoraAdsManager::zelmarAppKey = saved;
  EXPECT_TRUE(engine::log::contains("Make sure you set up zelmarAppKey and corvexAppId"));
  EXPECT_FALSE(VelmoraAdsManager::instance.live());
  EXPECT_FALSE(f.persistent());
}

// The first facade takes the instance and survives scene changes. The later one leaves the
// instance untouched and removes its whole object by the end of the frame.
TEST(AdsFacade, FirstFacadeRegistersALaterOneDestroysItself) {
  World w;
  auto& first = w.createObject("VelmoraAdsManager").addComponent<VelmoraAdsManager>();
  auto& later = w.createObject("VelmoraAdsManager (2)");
  engine::Ref<engine::GameObject> laterRef(&later);
  later.addComponent<VelmoraAdsManager>();
  w.step(kFrame);
  EXPECT_EQ(VelmoraAdsManager::instance.get(), &first);
  EXPECT_TRUE(first.gameObject().persistent());
  EXPECT_FALSE(laterRef.live());
}

// Both requests must return without an ad caller to pass them to. The reward line is still
// written, so it marks the request and not an ad that was shown.
TEST(AdsFacade, WithoutAnAdCallerRequestsAreRefusedWithAnErrorLine) {
  World w;
  engine::log::clear();
  VelmoraAdsManager::showInterstitialAdVelmora();
  VelmoraAdsManager::showRewardedVideoAdVelmora("coins_reward");
  EXPECT_TRUE(engine::log::contains("No ad caller is running"));
  EXPECT_TRUE(engine::log::contains("Reward Called"));
}

TEST(AdsFacade, TimescaleAndAppId) {
  World w;
  w.setTimeScale(0.01);
  VelmoraAdsManager::Timescale();
  EXPECT_DOUBLE_EQ(w.time().timeScale, 1);
  EXPECT_EQ(VelmoraAdsManager::getCorvexAppId(), VelmoraAdsManager::corvexAppId);
}

// A pass and a fail each write the line once. The event raised after disabling adds nothing, so
// the count stays at 2, which shows that a disabled hook no longer listens.
TEST(AdsHook, WritesItsLineOnEveryLevelEventWhileEnabled) {
  World w;
  engine::log::clear();
  auto& hook = w.createObject("_AdsManager").addComponent<_AdsManager>();
  _EventManager::RaiseLevelPassed();
  _EventManager::RaiseLevelFailed();
  hook.setEnabled(false);
  _EventManager::RaiseLevelPassed();
  int n = 0;
  for (const auto& e : engine::log::history()) n += e.text == "*** GAMEPLAY AD SHOWN ***";
  EXPECT_EQ(n, 2);
  // A static call, so it writes its line even though the hook is disabled by now.
  _AdsManager::show_Menu_Ads();
  EXPECT_TRUE(engine::log::contains("*** MENU ADS SHOWN ***"));
}

}  // namespace
