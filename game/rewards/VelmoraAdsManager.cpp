/*
 * Passes ad requests on to the running ad caller and keeps one facade object alive across scenes.
 * The static show calls look up AdCalls::instance at every request and hold no caller of their
 * own. The registration at the end binds operation names to instance methods that forward to the
 * static ones.
 */
#include "game/rewards/VelmoraAdsManager.h"

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/services/App.h"
#include "game/rewards/AdCalls.h"

namespace game {

namespace {
// A null result means the error line is already written, so a caller simply skips its request;
// `what` names the kind of ad in that line.
AdCalls* adCaller(const char* what) {
  if (AdCalls* a = AdCalls::instance.get()) return a;
  engine::log::error(engine::cat("No ad caller is running: ", what, " ignored"));
  return nullptr;
}
}  // namespace

void VelmoraAdsManager::awake() {
  if (zelmarAppKey.empty() || corvexAppId.empty()) {
    // A facade without its settings does not register.
    engine::log::error("Make sure you set up zelmarAppKey and corvexAppId");
    // Leaves the object in its scene, but neither as the instance nor kept across scene loads.
    return;
  }
  if (!instance.live()) {
    instance = this;
    world().dontDestroyOnLoad(gameObject());
  } else if (instance.get() != this) {
    // A later facade gives way and removes its whole game object, so the first one stays the
    // instance.
    world().destroy(&gameObject());
  }
}

void VelmoraAdsManager::showInterstitialAdVelmora() {
  if (AdCalls* a = adCaller("interstitial")) a->ShowRandomInterstitial();
}

void VelmoraAdsManager::showInterstitialAdVelmoraAfter2min() {
  engine::log::line("Inter Called");
  showInterstitialAdVelmora();
}

void VelmoraAdsManager::showRewardedVideoAdVelmora(const std::string& str) {
  engine::log::line("Reward Called");
  if (AdCalls* a = adCaller("rewarded video")) a->RewardVideo(str);
}

void VelmoraAdsManager::CallLink(const std::string& link) { engine::app::openUrl(link); }

void VelmoraAdsManager::Timescale() { engine::time::setTimeScale(1); }

KESTREL_REGISTER(VelmoraAdsManager) {
  r.staticField(MEMBER(corvexAppId))
      .staticField(MEMBER(zelmarAppKey))
      .staticField(MEMBER(completed))
      .op("showInterstitialAdVelmora", &VelmoraAdsManager::opShowInterstitial)
      .op("showInterstitialAdVelmoraAfter2min", &VelmoraAdsManager::opShowInterstitialAfter2min)
      .op("showRewardedVideoAdVelmora", &VelmoraAdsManager::opShowRewarded)
      .op("showBannerAdVelmora", &VelmoraAdsManager::opNothing)
      .op("hideBannerAdVelmora", &VelmoraAdsManager::opNothing)
      .op("destroyBannerAdVelmora", &VelmoraAdsManager::opNothing)
      .op("getCorvexAppId", &VelmoraAdsManager::opAppId)
      .op("CallLink", &VelmoraAdsManager::opCallLink)
      .op("Timescale", &VelmoraAdsManager::opTimescale);
}

}  // namespace game
