#pragma once
// The ad facade: the one entry the main menu and the results screen call for ads.
//
// Its operations are class-level: call them without an instance, e.g.
//   game::VelmoraAdsManager::showInterstitialAdVelmora();
//   game::VelmoraAdsManager::showRewardedVideoAdVelmora("coins_reward");
// They reach the ad caller through AdCalls::instance and work whether or not a facade object
// has registered (one lives from the opening scene on; scenes and scenarios call its
// operations by name through it).
#include <string>

#include "engine/core/Object.h"

namespace game {

class VelmoraAdsManager : public engine::Component {
 public:
  static inline engine::Ref<VelmoraAdsManager> instance;

  // Application settings. The facade refuses to start when either is empty.
  static inline std::string corvexAppId = "test-app";             // service A application id
  static inline std::string zelmarAppKey = "test-mediation-key";  // the mediation layer's key

  // Whether the ride whose reward is to be doubled was passed (true) or failed (false); the
  // results screen writes it just before it asks for the double reward. Kept class-wide, so
  // the answer is there whichever facade object (if any) is live.
  static inline bool completed = false;

  void awake() override;

  static void showInterstitialAdVelmora();
  // The same (with a diagnostic line); every call asks for an interstitial, there is no time limit.
  static void showInterstitialAdVelmoraAfter2min();
  // str: one of the reward types "coins_reward", "gems_reward", "gcr_doublereward".
  static void showRewardedVideoAdVelmora(const std::string& str);
  // No banner is ever requested: these do nothing.
  static void showBannerAdVelmora() {}
  static void hideBannerAdVelmora() {}
  static void destroyBannerAdVelmora() {}
  static std::string getCorvexAppId() { return corvexAppId; }
  static void CallLink(const std::string& link);  // opens a web or store link
  static void Timescale();                        // global time scale 1

  // Entry points for calls by name (scene controls, scenarios); code calls the static forms.
  void opShowInterstitial() { showInterstitialAdVelmora(); }
  void opShowInterstitialAfter2min() { showInterstitialAdVelmoraAfter2min(); }
  void opShowRewarded(std::string str) { showRewardedVideoAdVelmora(str); }
  void opNothing() {}
  std::string opAppId() { return getCorvexAppId(); }
  void opCallLink(std::string link) { CallLink(link); }
  void opTimescale() { Timescale(); }
};

}  // namespace game
