/*
 * Sets the sky once on creation; nothing here puts the earlier sky back when the component goes,
 * and a missing material logs an error.
 */
#include "game/presentation/SkyBoxChange.h"

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/RenderSettings.h"

namespace game {

void SkyBoxChange::awake() {
  if (!SkyBoxMaterial) {
    engine::log::error(engine::cat("SkyBoxChange on '", name(), "': no sky material set; the sky stays"));
    return;
  }
  engine::render::setSkybox(SkyBoxMaterial);
}

KESTREL_REGISTER(SkyBoxChange) { r.field(MEMBER(SkyBoxMaterial)); }

}  // namespace game
