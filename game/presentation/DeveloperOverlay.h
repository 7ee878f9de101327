#pragma once
// The developers' switch for the frame-time overlay: a press of toggleKey (a key name such as
// "tab") shows or hides the FPSDisplay on the same object, which starts hidden. A key name the
// input does not know writes an error line and the switch does nothing.
#include <string>

#include "engine/core/Input.h"
#include "engine/core/Object.h"

namespace game {

class DeveloperOverlay : public engine::Component {
 public:
  std::string toggleKey = "tab";

  void start() override;
  void update() override;
  void Toggle();
  bool shown() const;  // the overlay is on

 private:
  engine::Key key_ = engine::Key::None;
};

}  // namespace game
