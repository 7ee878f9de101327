#include "game/rewards/NativeAd.h"

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/rewards/AdCalls.h"

namespace game {

void NativeAd::start() {
  // The live ad caller; a duplicate about to destroy itself would never deliver.
  AdCalls* caller = AdCalls::instance.live() ? AdCalls::instance.get() : world().findObjectOfType<AdCalls>();
  if (!caller) {
    engine::log::error(engine::cat("NativeAd on '", name(), "': there is no ad caller in the scene"));
    return;
  }
  caller->RawImg = &gameObject();  // the widget that asked last shows the next ad
  caller->RequestNativeAd();
}

KESTREL_REGISTER(NativeAd) {}

}  // namespace game
