#pragma once
// The window's full-screen setting: when a scene starts, the stored setting ("FullScreen",
// 1 = the whole display) is applied; the full-screen key (F11) switches it and stores it at
// once, so the game opens the same way next time. Every scene holds one (beside its game
// manager), so the key works on every screen.
#include "engine/core/Object.h"

namespace game {

class FullScreenSetting : public engine::Component {
 public:
  void start() override;
  void update() override;
  void Toggle();
};

}  // namespace game
