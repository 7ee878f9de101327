#include "engine/services/AppRequests.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/services/App.h"

namespace engine::app {
namespace {

// At the end of a frame with a close request nobody answered: the app ends.
class CloseRequests : public System {
 public:
  void endFrame() override {
    Input& in = world().input();
    if (!in.closeRequested() || in.closeClaimed()) return;
    log::line("The window was closed");
    quit();
  }
};

}  // namespace

void requestClose(World& world) {
  world.system<CloseRequests>();
  world.input().requestClose();
}

void setFocus(World& world, bool focused) { world.input().focusChanged(focused); }

}  // namespace engine::app
