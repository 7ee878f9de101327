#pragma once
// The ad hook on the level events. It only writes diagnostic lines; it asks no ad service.
#include "engine/core/Object.h"

namespace game {

class _AdsManager : public engine::Component {
 public:
  void onEnable() override;
  void onDisable() override;

  static void Show_Gameplay_Ads();  // on every level passed or failed
  static void show_Menu_Ads();      // the main menu's exit panel

  // Entry points for calls by name.
  void opShowGameplayAds() { Show_Gameplay_Ads(); }
  void opShowMenuAds() { show_Menu_Ads(); }

 private:
  void onLevelEvent() { Show_Gameplay_Ads(); }
};

}  // namespace game
