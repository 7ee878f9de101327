#include "game/presentation/Rotate.h"

#include <cmath>

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace game {

void Rotate::start() { angle = transform().eulerAngles(); }

void Rotate::update() {
  angle.y += static_cast<float>(engine::time::deltaTime()) * kDegreesPerSecond;
  angle.y = std::fmod(angle.y, 360.0f);  // the same heading, without losing precision over a long run
  transform().setEulerAngles(angle);
}

KESTREL_REGISTER(Rotate) { r.field(MEMBER(angle)); }

}  // namespace game
