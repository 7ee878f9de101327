// Registration and behaviour of the small rendering components: camera effects, the world
// bend, the rain and snow, the light and the fog.
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/CameraEffect.h"
#include "engine/render/Fog.h"
#include "engine/render/Light.h"
#include "engine/render/RainEffect.h"
#include "engine/render/SnowEffect.h"
#include "engine/render/WorldBendController.h"

namespace engine {

// NaN is refused before clamping because comparisons with it are false, so a clamp cannot be
// relied on to catch it. The previous intensity stays in force.
void RainEffect::setIntensity(float v) {
  if (std::isnan(v)) {
    log::error(cat("RainEffect \"", name(), "\": intensity is not a number, kept at ", intensity_));
    return;
  }
  intensity_ = clamp01(v);
}

// Works as RainEffect's setter does: NaN leaves the old value, and any other number goes through
// clamp01().
void SnowEffect::setIntensity(float v) {
  if (std::isnan(v)) {
    log::error(cat("SnowEffect \"", name(), "\": intensity is not a number, kept at ", intensity_));
    return;
  }
  intensity_ = clamp01(v);
}

// Registered as a property, so that setting it by name goes through setEnabled() instead of
// writing a member directly.
KESTREL_REGISTER(CameraEffect) { r.prop("enabled", &Component::enabled, &Component::setEnabled); }
// Names CameraEffect as its base, where "enabled" is registered; only the member it adds is listed
// here.
KESTREL_REGISTER_DERIVED(MotionBlur, CameraEffect) { r.field("blurAmount", &MotionBlur::blurAmount); }
KESTREL_REGISTER(WorldBendController) {
  r.field("verticalBend", &WorldBendController::verticalBend).field("sidewaysBend", &WorldBendController::sidewaysBend);
}
// Goes through the setter, so values set by name get the same NaN check and clamp as those set
// from code.
KESTREL_REGISTER(RainEffect) { r.prop("intensity", &RainEffect::intensity, &RainEffect::setIntensity); }
KESTREL_REGISTER(SnowEffect) { r.prop("intensity", &SnowEffect::intensity, &SnowEffect::setIntensity); }
KESTREL_REGISTER(Light) {
  r.field("color", &Light::color)
      .field("intensity", &Light::intensity)
      .field("shadows", &Light::shadows)
      .field("shadowStrength", &Light::shadowStrength);
}
KESTREL_REGISTER(Fog) { r.field("color", &Fog::color).field("density", &Fog::density).field("tint", &Fog::tint); }

}  // namespace engine
