/*
 * Sets a rain effect to full intensity once at start; a live reference set beforehand wins over
 * the component found on the same object.
 */
#include "game/presentation/MakeRain.h"

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"

namespace game {

void MakeRain::start() {
  if (!RainScript.live()) RainScript = getComponent<engine::RainEffect>();
  if (!RainScript.live()) {
    engine::log::error(engine::cat("MakeRain on '", name(), "': no rain effect"));
    return;
  }
  RainScript->setIntensity(1);
}

KESTREL_REGISTER(MakeRain) { r.field(MEMBER(RainScript)); }

}  // namespace game
