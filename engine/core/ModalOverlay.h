#pragma once
// Something that holds the whole screen over the interface for a while (a test ad): the
// laid-out screen (engine/ui/UiLayout.h) covers everything with it and draws its lines, and
// only its close control does something. A system that shows one offers ModalOverlaySource;
// the interface finds it with World::findSystemOffering, so it needs to know nothing of ads.
#include <string>

namespace engine {

struct ModalOverlay {
  bool showing = false;
  std::string title;       // the large line across the middle
  std::string detail;      // the line under it
  double secondsLeft = 0;  // shown whole, rounded up
  bool closable = false;   // its close control shows
};

class ModalOverlaySource {
 public:
  virtual ~ModalOverlaySource() = default;
  virtual ModalOverlay overlay() const = 0;
  virtual void closeOverlay() = 0;  // the viewer pressed its close control
};

}  // namespace engine
