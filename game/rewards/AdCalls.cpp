/*
 * Ads from two services run through one long-lived object. start claims the shared instance,
 * registers the listener and loads an interstitial and a rewarded ad, and from then on a closed ad
 * is replaced by a newly loading one. Service callbacks are copied into the main-thread queue and
 * reach their handler if the object still exists when the queue runs. Rewards from either service
 * meet in grant, which pays the type RewardVideo stored before the show. The show paths and update
 * share holdBehindAd, which freezes clock and sound and restores them once the screen is free.
 */
#include "game/rewards/AdCalls.h"

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/RawImage.h"
#include "game/game_state/StoredAmount.h"
#include "game/game_state/StoredKeys.h"
#include "game/levels/_UIController.h"
#include "game/rewards/VelmoraAdsManager.h"

namespace game {

namespace ads = engine::ads;

// Service B's listener: every notification goes to the main thread before it touches anything.
class AdCalls::TarnelListener : public ads::ServiceB::Listener {
 public:
  TarnelListener(engine::Ref<AdCalls> owner, engine::MainThreadQueue& queue)
      : owner_(std::move(owner)), queue_(queue) {}
  void onReady(const std::string& placement) override {
    // The placement is captured by value, because the task runs after this call has returned and
    // the caller's string may be gone.
    post([placement](AdCalls& a) { a.OnTarnelAdsReady(placement); });
  }
  void onStart(const std::string& placement) override {
    post([placement](AdCalls& a) { a.OnTarnelAdsDidStart(placement); });
  }
  void onError(const std::string& message) override {
    post([message](AdCalls& a) { a.OnTarnelAdsDidError(message); });
  }
  void onFinish(const std::string& placement, ads::ShowResult result) override {
    post([placement, result](AdCalls& a) { a.OnTarnelAdsDidFinish(placement, result); });
  }

 private:
  template <class Fn>
  void post(Fn fn) {
    // Runs on the thread of the notification and only queues. The owner is looked up when the task
    // runs, so one destroyed in between drops the notification.
    queue_.post([owner = owner_, fn = std::move(fn)] {
      if (AdCalls* a = owner.get()) fn(*a);
    });
  }
  engine::Ref<AdCalls> owner_;
  engine::MainThreadQueue& queue_;
};

// A service A callback (run on the ad thread) that hands its arguments to fn on the main thread.
template <class Fn>
auto AdCalls::onMain(Fn fn) {
  // An operation such as RequestNativeAd can come before start has set the queue, so it is fetched
  // here on first need. The return type is deduced, so this template has to stay above its uses.
  if (!queue_) queue_ = &engine::mainThreadQueue();
  // The callback carries a Ref and the queue pointer instead of a bare this, because it can fire
  // after the ad caller is gone.
  return [owner = engine::Ref<AdCalls>(this), q = queue_, fn](auto... args) {
    q->post([owner, fn, args...] {
      if (AdCalls* a = owner.get()) fn(*a, args...);
    });
  };
}

AdCalls::AdCalls() = default;
AdCalls::~AdCalls() = default;

// ---------------- start-up ----------------

void AdCalls::start() {
  // started_ stays false for a duplicate, so its update does nothing before it goes, and its
  // onDestroy finds no listener to remove.
  if (instance.live() && instance.get() != this) {
    world().destroy(&gameObject());  // the first ad caller keeps running the services
    return;
  }
  instance = this;
  world().dontDestroyOnLoad(gameObject());
  started_ = true;
  queue_ = &engine::mainThreadQueue();

  if (TestAds) {
    const ads::Settings test;  // the services' published test units
    Corvex_Interstitial_Android = Corvex_Interstitial_IOS = test.interstitialUnit;
    Corvex_Rewarded_Android = Corvex_Rewarded_IOS = test.rewardedUnit;
    Corvex_Native_Android = Corvex_Native_IOS = test.nativeUnit;
    Corvex_Banner_Android1 = Corvex_Banner_Android2 = Corvex_Banner_IOS = test.bannerUnit;
  }

  listener_ = std::make_shared<TarnelListener>(engine::Ref<AdCalls>(this), *queue_);
  // Registered ahead of initialize, so that a notification it sets off already has a listener.
  ads::serviceB().addListener(listener_);
  ads::serviceB().initialize(tarnelGameId(), false);
  ads::serviceA().initialize(VelmoraAdsManager::corvexAppId, [] {});

  RequestInterstitial();
  CreateAndLoadRewardedAd();
}

void AdCalls::onDestroy() {
  if (listener_)
    if (auto* sys = world().findSystem<ads::AdSystem>()) sys->serviceB().removeListener(listener_.get());
  listener_.reset();
  // No update will run after this, so without the release the time scale would stay at 0 and the
  // sound paused.
  if (holding_) releaseHold();
}

void AdCalls::update() {
  if (!started_) return;
  // Polling each frame is how the end of an ad is noticed; the closed handlers only load the next
  // ad.
  holdBehindAd();
  if (unifiedNativeAdLoaded) {
    // Cleared before the tests below, so each delivery is tried once; with no view or no picture
    // widget it is not tried again.
    unifiedNativeAdLoaded = false;
    if (engine::GameObject* view = RawImg.get(); view && nativeAd) {
      if (auto* picture = view->getComponent<engine::RawImage>()) {
        picture->texture = nativeAd->iconTexture();
        picture->color = engine::Color(1, 1, 1, 1);
      } else {
        engine::log::error(engine::cat("Native ad: '", view->name(), "' has no picture widget"));
      }
      nativeAd->registerIconView(*view);
    }
  }
}

// ---------------- the game waits behind an ad ----------------
// An ad on screen freezes the scaled clock and the sound; when it is gone both are put back.
// A write made by the game meanwhile (a scene that starts and resets the time scale, a grant
// that unpauses the sound) is what gets put back, so nothing the game decided is lost.

void AdCalls::holdBehindAd() {
  bool showing = ads::screen().showing;
  if (!showing) {
    if (holding_) releaseHold();
    return;
  }
  double scale = engine::time::timeScale();
  bool paused = engine::audio::listenerPaused();
  if (!holding_) {
    holding_ = true;
    heldTimeScale_ = scale;
    heldListenerPaused_ = paused;
  } else {
    // A scale of 0 is taken as this method's own write from the pass before; other values are new
    // from the game. With 1 held and 0.5 set by a scene during the ad, 0.5 is held from here on
    // and put back at the end.
    if (scale != 0) heldTimeScale_ = scale;
    if (!paused) heldListenerPaused_ = false;
  }
  // Written again on every pass, which overrides what the game set meanwhile until the ad is gone.
  engine::time::setTimeScale(0);
  engine::audio::setListenerPaused(true);
}

bool AdCalls::interstitialMayOpen() const {
  if (ads::screen().showing) {
    engine::log::line("Interstitial left out: an ad is on screen");
    return false;
  }
  if (auto* ui = world().findObjectOfType<_UIController>(); ui && ui->objectivePanelUp()) {
    engine::log::line("Interstitial left out: the objective panel is on screen");
    return false;
  }
  return true;
}

std::string AdCalls::adOnScreen() const {
  auto s = ads::screen();
  return s.showing ? std::string(1, s.service) : std::string();
}

void AdCalls::releaseHold() {
  holding_ = false;
  // Only a 0 is replaced: a scale the game set after the last pass is newer than the held one and
  // stays.
  if (engine::time::timeScale() == 0) engine::time::setTimeScale(heldTimeScale_);
  engine::audio::setListenerPaused(heldListenerPaused_);
}

// ---------------- interstitials ----------------

void AdCalls::RequestInterstitial() {
  // Replaces the ad held so far. The handlers go on before load, so that a quick answer is not
  // missed.
  interstitial = ads::serviceA().createInterstitial(interstitialUnit());
  interstitial->OnAdFailedToLoad = onMain([](AdCalls& a, std::string e) { a.HandleOnAdFailedToLoad(e); });
  interstitial->OnAdClosed = onMain([](AdCalls& a) { a.HandleOnAdClosed(); });
  interstitial->OnAdFailedToShow = onMain([](AdCalls& a, std::string e) {
    engine::log::warning(engine::cat("The interstitial failed to show: ", e));
    a.RequestInterstitial();
  });
  interstitial->load();
}

void AdCalls::ShowRandomInterstitial() {
  // Never over another ad or over the ride's objective panel; the turn passes all the same.
  if (!interstitialMayOpen()) {
    // Flips the turn as a show would: 1 becomes 0, and 0 becomes 1.
    adsTrigger = adsTrigger == 1 ? 0 : 1;
    return;
  }
  // Strictly in turn, whether or not anything could show.
  if (adsTrigger == 1) {
    Corvex_Tarnel();
    adsTrigger = 0;
  } else {
    Tarnel_Corvex();
    adsTrigger = 1;
  }
}

// When A has nothing loaded, a new load starts for a later turn and B gets the chance now.
void AdCalls::Corvex_Tarnel() {
  if (interstitial && interstitial->isLoaded()) {
    interstitial->show();
    // Freezes the game in this frame instead of at the next update. If the service has not taken
    // the screen yet, update picks it up later.
    holdBehindAd();
    return;
  }
  RequestInterstitial();
  TarnelInterstitial();
}

void AdCalls::Tarnel_Corvex() {
  if (ads::serviceB().isReady()) {
    ads::serviceB().show();
    holdBehindAd();
    return;
  }
  if (interstitial && interstitial->isLoaded()) {
    interstitial->show();
    holdBehindAd();
    return;
  }
  RequestInterstitial();
}

// Service A alone: with nothing loaded it neither falls back to B nor starts a load.
void AdCalls::CallCorvex() {
  if (interstitial && interstitial->isLoaded()) {
    interstitial->show();
    holdBehindAd();
  }
}

void AdCalls::TarnelInterstitial() {
  if (ads::serviceB().isReady()) {
    ads::serviceB().show();
    holdBehindAd();
  }
}

// No retry from here; Corvex_Tarnel starts a new load when it finds none ready, and Tarnel_Corvex
// does when B is not ready either.
void AdCalls::HandleOnAdFailedToLoad(std::string) {}
void AdCalls::HandleOnAdClosed() { RequestInterstitial(); }

// ---------------- rewarded videos ----------------

void AdCalls::CreateAndLoadRewardedAd() {
  rewardedAd = ads::serviceA().createRewarded(rewardedUnit());
  rewardedAd->OnAdFailedToLoad = onMain([](AdCalls& a, std::string e) { a.HandleRewardedAdFailedToLoad(e); });
  // Payment hangs on the earned notification, not on the close, so a video closed before earning
  // pays nothing.
  rewardedAd->OnUserEarnedReward = onMain([](AdCalls& a, ads::Reward) { a.HandleUserEarnedReward(); });
  rewardedAd->OnAdClosed = onMain([](AdCalls& a) { a.HandleRewardedAdClosed(); });
  // A show that fails pays nothing; the next request finds a fresh ad loading.
  rewardedAd->OnAdFailedToShow = onMain([](AdCalls& a, std::string e) {
    engine::log::warning(engine::cat("The rewarded video failed to show: ", e));
    a.CreateAndLoadRewardedAd();
  });
  rewardedAd->load();
}

void AdCalls::RewardVideo(std::string str) {
  // Stored before the show, since grant reads it only when the reward arrives. A string that is
  // none of the three leaves the earlier type pending.
  if (str == kDoubleReward || str == kGemsReward || str == kCoinsReward) rewardType = str;
  if (rewardedAd && rewardedAd->isLoaded()) {
    rewardedAd->show();
    holdBehindAd();
    return;
  }
  CreateAndLoadRewardedAd();
  if (ads::serviceB().isReady(myPlacementId)) {
    ads::serviceB().show(myPlacementId);
    holdBehindAd();
  }
  // Neither ready: nothing shows and the player gets no message.
}

void AdCalls::HandleRewardedAdFailedToLoad(std::string) {}
void AdCalls::HandleUserEarnedReward() { grant(); }
void AdCalls::HandleRewardedAdClosed() { CreateAndLoadRewardedAd(); }

// Reached from A's earned notification and from B's finished rewarded placement, so one place
// decides what is paid.
void AdCalls::grant() {
  if (rewardType == kGemsReward) {
    addToStoredInt(keys::kCash, videoGems);
  } else if (rewardType == kCoinsReward) {
    addToStoredInt(keys::kCoins, videoCoins);
  } else if (rewardType == kDoubleReward) {
    int coins = keys::get(keys::kRaceReward);
    int gems = keys::get(keys::kRaceRewardGem);
    // With 5 coins and 3 gems stored, this pays 2 and 1 when completed is false, and the full 5
    // and 3 when it is true.
    if (!VelmoraAdsManager::completed) {
      coins /= 2;  // toward zero
      gems /= 2;
    }
    addToStoredInt(keys::kCoins, coins);
    addToStoredInt(keys::kCash, gems);
    if (auto* ui = world().findObjectOfType<_UIController>())
      ui->RewardCallback();
    else
      engine::log::warning("Double reward paid, but there is no results screen to refresh");
  }
  // Every watched video lets the sound play again.
  engine::audio::setListenerPaused(false);
  // While an ad still holds the screen, the next update pauses the sound again; clearing the held
  // flag makes releaseHold leave it playing even if it was paused before the ad.
  if (holding_) heldListenerPaused_ = false;
}

// ---------------- service B ----------------

void AdCalls::OnTarnelAdsReady(std::string) {}
void AdCalls::OnTarnelAdsDidStart(std::string) {}
void AdCalls::OnTarnelAdsDidError(std::string) {}

void AdCalls::OnTarnelAdsDidFinish(std::string placementId, ads::ShowResult showResult) {
  switch (showResult) {
    case ads::ShowResult::Failed:
      engine::log::warning("The ad did not finish due to an error.");
      break;
    case ads::ShowResult::Skipped:
      break;
    case ads::ShowResult::Finished:
      if (placementId == myPlacementId) grant();  // the default placement's interstitials pay nothing
      break;
  }
}

// ---------------- native ad and banners ----------------

void AdCalls::RequestNativeAd() {
  auto loader = ads::serviceA().createNativeLoader(nativeUnit());
  loader->OnNativeAdLoaded =
      onMain([](AdCalls& a, std::shared_ptr<ads::NativeAd> ad) { a.HandleUnifiedNativeAdLoaded(std::move(ad)); });
  loader->load();
}

void AdCalls::HandleUnifiedNativeAdLoaded(std::shared_ptr<ads::NativeAd> ad) {
  engine::log::line("Unified native ad loaded.");
  nativeAd = std::move(ad);  // a newer ad replaces one not applied yet
  unifiedNativeAdLoaded = true;
}

void AdCalls::ShowBanner() {
  if (bannerView) bannerView->show();
  if (bannerView2) bannerView2->show();
}

void AdCalls::HideBanner() {
  // Destroyed first, then let go, so the view is taken down even if something else still holds the
  // pointer. After this ShowBanner finds both empty and does nothing.
  if (bannerView) bannerView->destroy();
  if (bannerView2) bannerView2->destroy();
  bannerView.reset();
  bannerView2.reset();
}

void AdCalls::RemoveBanner() { HideBanner(); }

namespace {
[[maybe_unused]] const bool kAdEnums =
    engine::registerEnum<AdSizes>("AdSizes", {{"Banner", 0}, {"SmartBanner", 1}}) &&
    engine::registerEnum<ads::BannerPosition>("BannerPosition", {{"Top", 0},
                                                                 {"Bottom", 1},
                                                                 {"TopLeft", 2},
                                                                 {"TopRight", 3},
                                                                 {"BottomLeft", 4},
                                                                 {"BottomRight", 5},
                                                                 {"Center", 6}}) &&
    engine::registerEnum<ads::ShowResult>("ShowResult", {{"Failed", 0}, {"Skipped", 1}, {"Finished", 2}});
}  // namespace

KESTREL_REGISTER(AdCalls) {
  r.field(MEMBER(Corvex_Interstitial_Android))
      .field(MEMBER(Corvex_Interstitial_IOS))
      .field(MEMBER(Corvex_Rewarded_Android))
      .field(MEMBER(Corvex_Rewarded_IOS))
      .field(MEMBER(Corvex_Native_Android))
      .field(MEMBER(Corvex_Native_IOS))
      .field(MEMBER(Corvex_Banner_Android1))
      .field(MEMBER(Corvex_Banner_Android2))
      .field(MEMBER(Corvex_Banner_IOS))
      .field(MEMBER(Corvex_SmartBanner_Android3))
      .field(MEMBER(TarnelIdAndroid))
      .field(MEMBER(TarnelIdIOS))
      .field(MEMBER(TestAds))
      .field(MEMBER(TwoBanners))
      .field(MEMBER(_bannerType))
      .field(MEMBER(_bannerPosition1))
      .field(MEMBER(_bannerPosition2))
      .field(MEMBER(_SmartbannerPosition))
      .field(MEMBER(interstitial))
      .field(MEMBER(rewardedAd))
      .field(MEMBER(bannerView))
      .field(MEMBER(bannerView2))
      .field(MEMBER(nativeAd))
      .field(MEMBER(unifiedNativeAdLoaded))
      .field(MEMBER(RawImg))
      .field(MEMBER(myPlacementId))
      .field(MEMBER(rewardType))
      .field(MEMBER(adsTrigger))
      .prop(MEMBER(holdingForAd))
      .prop(MEMBER(adOnScreen))
      .op(MEMBER(ShowRandomInterstitial))
      .op(MEMBER(Corvex_Tarnel))
      .op(MEMBER(Tarnel_Corvex))
      .op(MEMBER(CallCorvex))
      .op(MEMBER(TarnelInterstitial))
      .op(MEMBER(RequestInterstitial))
      .op(MEMBER(RewardVideo))
      .op(MEMBER(CreateAndLoadRewardedAd))
      .op(MEMBER(RequestNativeAd))
      .op(MEMBER(ShowBanner))
      .op(MEMBER(HideBanner))
      .op(MEMBER(RemoveBanner))
      .op(MEMBER(HandleOnAdFailedToLoad))
      .op(MEMBER(HandleOnAdClosed))
      .op(MEMBER(HandleRewardedAdFailedToLoad))
      .op(MEMBER(HandleUserEarnedReward))
      .op(MEMBER(HandleRewardedAdClosed))
      // HandleUnifiedNativeAdLoaded takes the delivered ad itself: code calls it, not a scene.
      .op(MEMBER(OnTarnelAdsReady))
      .op(MEMBER(OnTarnelAdsDidStart))
      .op(MEMBER(OnTarnelAdsDidError))
      .op(MEMBER(OnTarnelAdsDidFinish));
}

}  // namespace game
