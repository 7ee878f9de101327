#pragma once
// The two ad services, as local simulated networks.
//
// Service A serves interstitial, rewarded, native and banner ads, each addressed by an ad unit
// id; service B serves placements that are ready or not and reports how each show ended. They
// load with a delay, fill or fail to fill, take the screen over with a test ad for a while and
// report the outcome the simulation was told (the scenario's `ads` commands steer it).
//
// Threads. Notifications (every OnXxx callback of service A, every Listener call of service
// B) run on the ad services' own thread, never on the main thread. Game code must not touch
// the scene, the store or widgets from them: it posts that work to the MainThreadQueue, which
// runs it on the main thread at the start of the next frame. Set an ad's callbacks before
// calling load() or show() on it.
//
// Time. The ads run on an ad clock that the frame advances by its unscaled time, so a 5 s ad
// lasts 5 s of frames whether the game runs in a window or headless far faster than real time.
// At the start of each frame the ad thread delivers everything that came due while the frame
// waits for it; anything asked for during a frame is delivered in a later one. Deliveries are
// therefore in a fixed order, frame by frame, in every run.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/ModalOverlay.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"

namespace engine::ads {

// The ids the game passes to the networks. The defaults are the networks' test ids: they
// always serve test ads and never count as real traffic.
struct Settings {
  std::string appId = "test-app";                      // service A application id
  std::string mediationKey = "test-mediation-key";     // the mediation layer's application key
  std::string interstitialUnit = "test-interstitial";  // service A ad units, one per format
  std::string rewardedUnit = "test-rewarded";
  std::string bannerUnit = "test-banner";
  std::string nativeUnit = "test-native";
  std::string gameIdAndroid = "test-game-android";  // service B game ids, one per platform
  std::string gameIdIos = "test-game-ios";
};

// Writes an error line for each empty setting that the services need (the application id,
// the mediation key, the unit ids and the game ids) and returns whether all are set.
bool checkSettings(const Settings& s);

// How the viewer ends the next ads.
enum class Outcome { Watched, Skipped, Failed };
// How a show of service B ended.
enum class ShowResult { Failed, Skipped, Finished };
enum class BannerPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };
enum class BannerSize { Banner, SmartBanner };

// How the simulated networks behave.
struct Simulation {
  bool fillA = true;  // without fill, loads of service A fail and service B is never ready
  bool fillB = true;
  double loadDelay = 0.5;  // seconds from a load to its result
  Outcome outcome = Outcome::Watched;
  double duration = 5;                     // seconds a watched ad holds the screen; a skipping viewer closes it halfway
  std::string rewardType = "test-reward";  // what service A's rewarded units pay
  double rewardAmount = 10;
  std::vector<std::string> placements{"video", "rewardedVideo"};  // service B's, the first is the default
  std::string nativeIcon = "test-native-icon";                    // texture name of a native ad's icon
};

// The test ad that holds the screen: the client draws it ("Test ad", a close control) and the
// game waits behind it.
struct AdScreen {
  bool showing = false;
  char service = 0;     // 'A' or 'B'
  std::string format;   // "interstitial", "rewarded" (A) or "placement" (B)
  std::string id;       // ad unit id or placement
  double elapsed = 0;   // seconds since it opened
  double duration = 0;  // how long it will stay
};

struct Reward {
  std::string type;
  double amount = 0;
};

namespace detail {
class Network;
}

// ---------------- service A ----------------

enum class Format { Interstitial, Rewarded, Native, Banner };

// An interstitial or a rewarded ad: load, then show once. A new one is needed for the next show.
class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
 public:
  FullScreenAd(std::weak_ptr<detail::Network> net, std::string unitId, Format f);
  virtual ~FullScreenAd() = default;

  std::function<void()> OnAdLoaded;
  std::function<void(const std::string& error)> OnAdFailedToLoad;
  std::function<void()> OnAdOpening;
  std::function<void()> OnAdClosed;
  std::function<void(const std::string& error)> OnAdFailedToShow;

  // Asks the network for an ad; after the load delay it is loaded, or failed to load. Loading
  // again while loading or loaded changes nothing.
  void load();
  bool isLoaded() const;
  // Shows the loaded ad. Watched to the end: (rewarded: the reward, then) closed. Skipped:
  // closed halfway, no reward. Failed: failed-to-show. Not loaded: an error line, nothing else.
  void show();
  const std::string& unitId() const { return unit_; }
  Format format() const { return format_; }

 protected:
  virtual void earned(const Reward&) {}

 private:
  friend class detail::Network;
  friend class AdSystem;
  std::weak_ptr<detail::Network> net_;
  std::string unit_;
  Format format_;
  bool loaded_ = false;  // guarded by the network's lock
  bool loading_ = false;
};

class InterstitialAd : public FullScreenAd {
 public:
  InterstitialAd(std::weak_ptr<detail::Network> net, std::string unitId)
      : FullScreenAd(std::move(net), std::move(unitId), Format::Interstitial) {}
};

class RewardedAd : public FullScreenAd {
 public:
  RewardedAd(std::weak_ptr<detail::Network> net, std::string unitId)
      : FullScreenAd(std::move(net), std::move(unitId), Format::Rewarded) {}
  // Only when the ad was watched to the end; always before OnAdClosed.
  std::function<void(const Reward&)> OnUserEarnedReward;

 protected:
  void earned(const Reward& r) override {
    if (OnUserEarnedReward) OnUserEarnedReward(r);
  }
};

// A delivered native ad: its parts are drawn by the game's own widgets.
class NativeAd {
 public:
  NativeAd(std::string unitId, std::string icon) : unit_(std::move(unitId)), icon_(std::move(icon)) {}
  const std::string& unitId() const { return unit_; }
  const std::string& iconTexture() const { return icon_; }  // the icon picture's texture name
  const std::string& headline() const { return headline_; }
  // The scene object that shows the icon: the network counts an impression for it, and taps on it.
  void registerIconView(GameObject& view);
  Ref<GameObject> iconView() const { return view_; }
  int impressions() const { return impressions_; }
  void recordClick() { ++clicks_; }
  int clicks() const { return clicks_; }

 private:
  std::string unit_;
  std::string icon_;
  std::string headline_ = "Test ad";
  Ref<GameObject> view_;
  int impressions_ = 0;
  int clicks_ = 0;
};

class NativeAdLoader : public std::enable_shared_from_this<NativeAdLoader> {
 public:
  NativeAdLoader(std::weak_ptr<detail::Network> net, std::string unitId)
      : net_(std::move(net)), unit_(std::move(unitId)) {}
  std::function<void(std::shared_ptr<NativeAd>)> OnNativeAdLoaded;
  std::function<void(const std::string& error)> OnAdFailedToLoad;
  void load();  // each load delivers one ad (or a failure)
  const std::string& unitId() const { return unit_; }

 private:
  std::weak_ptr<detail::Network> net_;
  std::string unit_;
};

// A strip ad at one edge of the screen. It shows as soon as it has loaded, unless hidden.
class BannerView : public std::enable_shared_from_this<BannerView> {
 public:
  BannerView(std::weak_ptr<detail::Network> net, std::string unitId, BannerSize size, BannerPosition pos)
      : net_(std::move(net)), unit_(std::move(unitId)), size_(size), position_(pos) {}
  std::function<void()> OnAdLoaded;
  std::function<void(const std::string& error)> OnAdFailedToLoad;
  void load();
  void show();
  void hide();
  void destroy();  // gone for good: later calls write an error line
  bool isLoaded() const;
  bool isShowing() const;  // loaded, not hidden, not destroyed
  bool destroyed() const { return destroyed_; }
  BannerPosition position() const { return position_; }
  void setPosition(BannerPosition p) { position_ = p; }
  BannerSize size() const { return size_; }
  const std::string& unitId() const { return unit_; }

 private:
  bool usable(const char* what) const;
  std::weak_ptr<detail::Network> net_;
  std::string unit_;
  BannerSize size_;
  BannerPosition position_;
  bool loaded_ = false;  // guarded by the network's lock
  bool hidden_ = false;
  bool destroyed_ = false;
};

class ServiceA {
 public:
  explicit ServiceA(std::weak_ptr<detail::Network> net) : net_(std::move(net)) {}
  // Starts the service; onComplete then runs on the ad thread. An empty application id writes
  // an error line, returns false and leaves the service as it was.
  bool initialize(const std::string& appId, std::function<void()> onComplete = {});
  // The same with the settings' application id, once checkSettings() has passed.
  bool initialize(const Settings& s, std::function<void()> onComplete = {});
  bool initialized() const;
  const std::string& appId() const { return appId_; }

  // Ads created before the service starts fail to load.
  std::shared_ptr<InterstitialAd> createInterstitial(const std::string& unitId);
  std::shared_ptr<RewardedAd> createRewarded(const std::string& unitId);
  std::shared_ptr<NativeAdLoader> createNativeLoader(const std::string& unitId);
  std::shared_ptr<BannerView> createBanner(const std::string& unitId, BannerSize size, BannerPosition pos);

 private:
  std::weak_ptr<detail::Network> net_;
  std::string appId_;
};

// ---------------- service B ----------------

class ServiceB {
 public:
  class Listener {
   public:
    virtual ~Listener() = default;
    virtual void onReady(const std::string& placement) {}
    virtual void onStart(const std::string& placement) {}
    virtual void onError(const std::string& message) {}
    virtual void onFinish(const std::string& placement, ShowResult result) {}
  };

  explicit ServiceB(std::weak_ptr<detail::Network> net) : net_(std::move(net)) {}
  // The service holds a listener by a weak reference: it is heard while its owner keeps it
  // (and until it is removed), and one whose owner lets it go is never called. Adding the same
  // listener twice changes nothing.
  void addListener(const std::shared_ptr<Listener>& l);
  void removeListener(const Listener* l);
  // Starts the service: every placement then loads, and reports ready when it fills. An empty
  // game id writes an error line, returns false and leaves the service as it was.
  bool initialize(const std::string& gameId, bool testMode);
  bool initialized() const;
  bool testMode() const;
  const std::string& gameId() const { return gameId_; }
  std::string defaultPlacement() const;

  bool isReady() const { return isReady(defaultPlacement()); }
  bool isReady(const std::string& placement) const;
  // Shows a ready placement: start, then finish with Finished (watched), Skipped, or, when the
  // show fails, error and finish with Failed. A placement that is not ready errors and
  // finishes with Failed. After a show the placement loads its next ad.
  void show() { show(defaultPlacement()); }
  void show(const std::string& placement);

 private:
  std::weak_ptr<detail::Network> net_;
  std::string gameId_;
};

// ---------------- the engine service ----------------

// Where notifications run: on the ad services' own thread, or on the main thread at the start
// of the frame (the same notifications, in the same order, frame by frame). An ad system takes
// the setting when it is created; the default is the ad thread wherever threads can be started.
enum class Delivery { AdThread, MainThread };
void setDelivery(Delivery d);
Delivery delivery();

// Owns the ad thread and the ad clock; one per world. The thread stops and joins when the
// world goes.
class AdSystem : public System, public ModalOverlaySource {
 public:
  AdSystem();
  ~AdSystem() override;
  // First in the frame: what comes due is delivered before the main-thread queue runs.
  int order() const override { return -2000; }
  void beginFrame() override;

  ServiceA& serviceA() { return a_; }
  ServiceB& serviceB() { return b_; }
  Settings& settings() { return settings_; }

  Simulation simulation() const;
  void setFill(char service, bool on);  // 'A' or 'B'; off withdraws the ads already loaded
  void setOutcome(Outcome o);
  void setDuration(double seconds);
  void setLoadDelay(double seconds);
  void setSimulation(const Simulation& s);

  AdScreen screen() const;
  // The viewer closes the ad on screen now: it counts as skipped (no reward) unless its time
  // was already up.
  void closeAd();
  // The test ad as the interface shows it over the page: "Test ad", the service, format and
  // unit, the seconds left, and its close control once the ad has held the screen for
  // kCloseDelay seconds, as test ads do.
  ModalOverlay overlay() const override;
  void closeOverlay() override { closeAd(); }
  static constexpr double kCloseDelay = 2.0;
  double clock() const;
  // The ad thread's id (the main thread's own where notifications are delivered on it).
  std::thread::id threadId() const { return thread_.joinable() ? thread_.get_id() : mainThread_; }

 private:
  std::shared_ptr<detail::Network> net_;
  ServiceA a_;
  ServiceB b_;
  Settings settings_;
  std::thread thread_;
  std::thread::id mainThread_ = std::this_thread::get_id();
};

// The current world's services (main thread).
inline AdSystem& system() { return world().system<AdSystem>(); }
inline ServiceA& serviceA() { return system().serviceA(); }
inline ServiceB& serviceB() { return system().serviceB(); }
inline AdScreen screen() { return system().screen(); }

}  // namespace engine::ads
