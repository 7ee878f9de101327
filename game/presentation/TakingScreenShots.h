#pragma once
// The developers' screenshot key: each press of the keypad Enter key saves what the screen
// shows, at superSize times the screen resolution, as the PNG file fileStem + current in the
// app's capture folder (a setting of the app, see engine/services/ScreenCapture.h), then counts
// current up and writes the new value to the log. A name the capture refuses (one that holds a
// path separator or "..") or a failed write saves nothing and leaves current as it was.
#include <string>

#include "engine/core/Object.h"

namespace game {

class TakingScreenShots : public engine::Component {
 public:
  int current = 0;  // number of the next screenshot
  int superSize = 6;
  std::string fileStem = "Screenshot_";

  void update() override;
  void TakeScreenshot();
};

}  // namespace game
