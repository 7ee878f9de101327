#pragma once
// Lets a control show or hide a page or panel of the menu: sits on the panel's own object,
// so a button's click list can open one panel and close another.
#include "engine/core/Object.h"

namespace game {

class PanelSwitch : public engine::Component {
 public:
  void Show() { gameObject().setActive(true); }
  void Hide() { gameObject().setActive(false); }
  void SetActive(bool on) { gameObject().setActive(on); }
};

}  // namespace game
