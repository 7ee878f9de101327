/*
 * Turns drag movement into look angles and writes them in lateUpdate. drag also remembers the
 * leading finger and its position between frames, so it must run once per frame.
 */
#include "game/presentation/CameraRotation.h"

#include <vector>

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/UiPointer.h"

namespace game {

// Removes one turn at most: 370 becomes 10, exactly 360 stays, and 800 becomes 440.
float CameraRotation::wrapOnce(float degrees) {
  if (degrees > 360) degrees -= 360;
  if (degrees < -360) degrees += 360;
  return degrees;
}

void CameraRotation::start() {
  v3 = transform().localEulerAngles();
  engine::render::setTargetFrameRate(kTargetFrameRate);
}

engine::Vec2 CameraRotation::drag() {
  const engine::Input& in = world().input();
  const engine::UiPointer* pointer = world().findSystem<engine::UiPointer>();
  const engine::UiPointer::Finger* lead = nullptr;
  std::vector<engine::UiPointer::Finger> fingers;
  if (pointer) fingers = pointer->fingers();
  for (const auto& f : fingers)
    if (!f.pressed) {
      lead = &f;
      break;
    }
  engine::Vec2 moved(0, 0);
  // Movement counts only if the same finger led last frame; a new leader has no earlier position
  // to measure from.
  if (lead && lead->id == finger_) moved = lead->at - fingerAt_;
  finger_ = lead ? lead->id : 0;
  if (lead) fingerAt_ = lead->at;
  // The mouse is checked after the finger state is updated, so that state stays current while the
  // button is held.
  if (in.getMouseButton(1)) return engine::Vec2(in.getAxis("Mouse X"), in.getAxis("Mouse Y"));
  return moved;
}

void CameraRotation::lateUpdate() {
  const engine::Vec2 d = drag();
  const float step = speed * static_cast<float>(engine::time::deltaTime());
  v3.x -= d.y * step;
  v3.y += d.x * step;
  v3.x = wrapOnce(v3.x);
  v3.y = wrapOnce(v3.y);
  transform().setLocalEulerAngles(v3);
}

KESTREL_REGISTER(CameraRotation) { r.field(MEMBER(v3)).field(MEMBER(speed)); }

}  // namespace game
