#pragma once
// The ad caller: starts both ad services, holds the loaded ads, alternates between the
// services for interstitials and pays the rewards of rewarded videos. One per game: it lives
// from the opening scene on; a later one destroys its own scene object.
//
// Threads. The services deliver their notifications on the ad thread. Every notification is
// posted to the main-thread queue at once and its handler (the Handle... and OnTarnel...
// operations below) runs on the main thread at the start of a later frame, so grants, the
// results-screen refresh, widgets and the log are only ever touched from the main thread.
//
// Showing an ad takes the screen over (engine::ads::AdScreen); while it does, the game waits
// behind it: the ad caller holds the global time scale at 0 and the sound paused, and puts
// both back when the ad is gone (see holdBehindAd in the source).
//
// An interstitial never opens over another ad or over the ride's objective panel: such a
// request shows nothing (a line says why), and the turn between the services passes as it
// does when nothing could show.
#include <memory>
#include <string>

#include "engine/ads/Ads.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Object.h"

namespace game {

enum class AdSizes { Banner = 0, SmartBanner = 1 };

class AdCalls : public engine::Component {
 public:
  static inline engine::Ref<AdCalls> instance;

  // Reward types: the one list of what a rewarded video can pay.
  static constexpr const char* kCoinsReward = "coins_reward";       // videoCoins coins
  static constexpr const char* kGemsReward = "gems_reward";         // videoGems gems
  static constexpr const char* kDoubleReward = "gcr_doublereward";  // the ride's reward once more
  // What a watched "coins_reward" and "gems_reward" video pays; set by the scene.
  int videoCoins = 0;
  int videoGems = 0;

  // ---- settings (one set per platform; this build runs the Android set) ----
  std::string Corvex_Interstitial_Android = "test-interstitial";
  std::string Corvex_Interstitial_IOS = "test-interstitial";
  std::string Corvex_Rewarded_Android = "test-rewarded";
  std::string Corvex_Rewarded_IOS = "test-rewarded";
  std::string Corvex_Native_Android = "test-native";
  std::string Corvex_Native_IOS = "test-native";
  std::string Corvex_Banner_Android1 = "test-banner";
  std::string Corvex_Banner_Android2 = "test-banner";
  std::string Corvex_Banner_IOS = "test-banner";
  std::string Corvex_SmartBanner_Android3 = "test-banner";
  std::string TarnelIdAndroid = "test-game-android";
  std::string TarnelIdIOS = "test-game-ios";
  bool TestAds = false;  // at start, swap service A's unit ids for its published test units
  bool TwoBanners = false;
  AdSizes _bannerType = AdSizes::Banner;
  engine::ads::BannerPosition _bannerPosition1 = engine::ads::BannerPosition::Top;
  engine::ads::BannerPosition _bannerPosition2 = engine::ads::BannerPosition::Bottom;
  engine::ads::BannerPosition _SmartbannerPosition = engine::ads::BannerPosition::Bottom;

  // ---- run-time state (main thread) ----
  std::shared_ptr<engine::ads::InterstitialAd> interstitial;
  std::shared_ptr<engine::ads::RewardedAd> rewardedAd;
  std::shared_ptr<engine::ads::BannerView> bannerView;  // stays empty: no banner is requested
  std::shared_ptr<engine::ads::BannerView> bannerView2;
  std::shared_ptr<engine::ads::NativeAd> nativeAd;  // the last native ad delivered
  bool unifiedNativeAdLoaded = false;               // a native ad arrived; its icon goes up in the next update
  engine::Ref<engine::GameObject> RawImg;           // the picture widget's object that shows the icon
  std::string myPlacementId = "rewardedVideo";      // service B's rewarded placement
  std::string rewardType;                           // the pending reward type; empty until the first known one
  int adsTrigger = 1;                               // the next interstitial asks 1: service A first, 0: service B first

  AdCalls();
  ~AdCalls() override;
  void start() override;
  void update() override;
  void onDestroy() override;

  // ---- interstitials ----
  void ShowRandomInterstitial();  // alternates: A first, then B first, strictly in turn
  void Corvex_Tarnel();
  void Tarnel_Corvex();
  void CallCorvex();
  void TarnelInterstitial();
  void RequestInterstitial();

  // ---- rewarded videos ----
  void RewardVideo(std::string str);
  void CreateAndLoadRewardedAd();

  // ---- native ad and banners ----
  void RequestNativeAd();
  void ShowBanner();
  void HideBanner();
  void RemoveBanner();

  // ---- notification handlers (main thread; the services' callbacks post them) ----
  void HandleOnAdFailedToLoad(std::string message);  // interstitial
  void HandleOnAdClosed();                           // interstitial
  void HandleRewardedAdFailedToLoad(std::string message);
  void HandleUserEarnedReward();
  void HandleRewardedAdClosed();
  void HandleUnifiedNativeAdLoaded(std::shared_ptr<engine::ads::NativeAd> ad);
  void OnTarnelAdsReady(std::string placementId);
  void OnTarnelAdsDidStart(std::string placementId);
  void OnTarnelAdsDidError(std::string message);
  void OnTarnelAdsDidFinish(std::string placementId, engine::ads::ShowResult showResult);

  // The unit ids of the running platform.
  const std::string& interstitialUnit() const { return Corvex_Interstitial_Android; }
  const std::string& rewardedUnit() const { return Corvex_Rewarded_Android; }
  const std::string& nativeUnit() const { return Corvex_Native_Android; }
  const std::string& tarnelGameId() const { return TarnelIdAndroid; }

  // Whether an ad now holds the screen and the game waits behind it.
  bool holdingForAd() const { return holding_; }
  // The service whose ad holds the screen: "A", "B", or "" when none does.
  std::string adOnScreen() const;

 private:
  class TarnelListener;
  void grant();
  void holdBehindAd();
  bool interstitialMayOpen() const;
  void releaseHold();
  // Runs fn on the main thread in a later frame, if this ad caller is still there then.
  template <class Fn>
  auto onMain(Fn fn);

  engine::MainThreadQueue* queue_ = nullptr;
  std::shared_ptr<TarnelListener> listener_;  // service B holds it weakly: it goes with this ad caller
  bool started_ = false;                      // this one is the live ad caller and has started the services
  // The hold behind an ad on screen: what the time scale and the sound were before it.
  bool holding_ = false;
  double heldTimeScale_ = 1;
  bool heldListenerPaused_ = false;
};

}  // namespace game
