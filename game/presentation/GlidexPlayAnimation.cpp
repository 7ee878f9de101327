/*
 * Restarts a tween by its id on enable, and logs a warning when the restart reports zero, so a
 * mistyped id shows up in the log.
 */
#include "game/presentation/GlidexPlayAnimation.h"

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/tween/Tween.h"

namespace game {

void GlidexPlayAnimation::onEnable() {
  if (engine::tween::restart(gameObject(), RestartId) == 0)
    engine::log::warning(engine::cat("GlidexPlayAnimation on '", name(), "': no tween animation \"", RestartId, "\""));
}

KESTREL_REGISTER(GlidexPlayAnimation) { r.field(MEMBER(RestartId)); }

}  // namespace game
