#include "game/presentation/CameraRotation.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/render/RenderSettings.h"

namespace game {

float CameraRotation::wrapOnce(float degrees) {
  if (degrees > 360) degrees -= 360;
  if (degrees < -360) degrees += 360;
  return degrees;
}

void CameraRotation::start() {
  v3 = transform().localEulerAngles();
  engine::render::setTargetFrameRate(kTargetFrameRate);
}

void CameraRotation::lateUpdate() {
  const engine::Input& in = world().input();
  if (in.getMouseButton(1)) {
    const float step = speed * static_cast<float>(engine::time::deltaTime());
    v3.x -= in.getAxis("Mouse Y") * step;
    v3.y += in.getAxis("Mouse X") * step;
  }
  v3.x = wrapOnce(v3.x);
  v3.y = wrapOnce(v3.y);
  transform().setLocalEulerAngles(v3);
}

KESTREL_REGISTER(CameraRotation) { r.field("v3", &CameraRotation::v3).field("speed", &CameraRotation::speed); }

}  // namespace game
