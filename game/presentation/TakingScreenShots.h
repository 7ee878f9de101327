#pragma once
// The developers' screenshot key: in developer mode (engine/services/DeveloperMode.h, the
// command line's --developer) each press of the keypad Enter key saves what the screen shows,
// at superSize times the screen resolution, as a PNG file in the app's capture folder (a
// setting of the app, see engine/ui/ScreenCapture.h), then writes the number of the next
// one to the log. Outside developer mode the key does nothing and the operation saves nothing
// (a warning line says why): a player's copy of the game leaves no pictures behind.
//
// The file is fileStem + the first number from current on that names no file yet: a capture
// never replaces an earlier one, from this run or another, and current counts on past it. A
// name the capture refuses (one that holds a path separator or "..") or a failed write saves
// nothing and leaves current as it was.
//
// superSize is kept within kMinSuperSize..kMaxSuperSize; a value outside is refused with an
// error line and changes nothing. Eight times a 1280 x 720 window is 10240 x 5760 pixels, a
// print-sized picture of 236 MB in memory; beyond that the picture grows past what a machine
// holds comfortably (and past the capture's own bound on larger windows) without showing more.
#include <string>

#include "engine/core/Object.h"

namespace game {

class TakingScreenShots : public engine::Component {
 public:
  static constexpr int kMinSuperSize = 1;
  static constexpr int kMaxSuperSize = 8;

  int current = 0;  // number of the next screenshot
  std::string fileStem = "Screenshot_";

  int superSize() const { return superSize_; }
  void setSuperSize(int times);

  void update() override;
  void TakeScreenshot();

 private:
  int superSize_ = 6;
};

}  // namespace game
