/*
 * Scales the three speeds by frame time and applies them as one rotation: 90 degrees a second over
 * 0.02 s turns 1.8 degrees.
 */
#include "game/presentation/RotateObject.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace game {

void RotateObject::awake() {
  MyTransform = &gameObject();
  Mesh = getComponent<engine::Renderer>();
}

void RotateObject::update() {
  // Without a live renderer the object keeps turning; turns skipped while unseen are not made up
  // later.
  if (Mesh.live() && !Mesh->isVisible()) return;
  const float dt = static_cast<float>(engine::time::deltaTime());
  transform().rotate(engine::Vec3(RotationSpeedX, RotationSpeedY, RotationSpeedZ) * dt);
}

KESTREL_REGISTER(RotateObject) {
  r.field(MEMBER(RotationSpeedX))
      .field(MEMBER(RotationSpeedY))
      .field(MEMBER(RotationSpeedZ))
      .field(MEMBER(MyTransform))
      .field(MEMBER(Mesh));
}

}  // namespace game
