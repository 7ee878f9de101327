/*
 * Scales both speeds by the frame's deltaTime before applying them to the transform, and leaves
 * out a zero one; at 2 units per second a 0.5 s frame moves 1 unit.
 */
#include "engine/tween/MoveAndRotate.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace engine {

void MoveAndRotate::update() {
  const float dt = static_cast<float>(time::deltaTime());
  Transform& t = transform();
  if (velocity != Vec3(0, 0, 0)) t.setLocalPosition(t.localPosition() + velocity * dt);
  if (angularVelocity != Vec3(0, 0, 0)) t.rotate(angularVelocity * dt);
}

KESTREL_REGISTER(MoveAndRotate) {
  r.field("velocity", &MoveAndRotate::velocity).field("angularVelocity", &MoveAndRotate::angularVelocity);
}

}  // namespace engine
