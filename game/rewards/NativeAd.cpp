#include "game/rewards/NativeAd.h"

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/RawImage.h"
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

void NativeAd::update() {
  if (!mark.live()) return;
  auto* picture = getComponent<engine::RawImage>();
  const bool iconIn = picture && !picture->texture.empty() && picture->color.a > 0;
  if (mark->activeSelf() != iconIn) mark->setActive(iconIn);
}

KESTREL_REGISTER(NativeAd) { r.field(MEMBER(mark)); }

}  // namespace game
