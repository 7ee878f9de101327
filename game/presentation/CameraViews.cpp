/*
 * Places the camera from the player's car each lateUpdate, easing its position toward the current
 * view's offset while turning it at once to the look-at point.
 */
#include "game/presentation/CameraViews.h"

#include <cmath>

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace game {

void CameraViews::NextView() {
  if (views.empty()) return;
  current = (current + 1) % static_cast<int>(views.size());
}

void CameraViews::lateUpdate() {
  if (!target.live() || !target->activeInHierarchy()) target = world().findWithTag("Player");
  if (!target.live() || views.empty()) return;
  const View& v = views[static_cast<std::size_t>(current % static_cast<int>(views.size()))];
  auto& car = target->transform();
  // Only the car's heading counts: a camera that rolls with the car makes players sick.
  engine::Vec3 fwd = car.forward();
  fwd.y = 0;
  // A car pointing straight up or down has no flat heading, and normalizing a near-zero vector
  // would give unusable values.
  if (glm::length(fwd) < 1e-3f) fwd = engine::Vec3(0, 0, 1);
  fwd = glm::normalize(fwd);
  engine::Vec3 right = glm::normalize(glm::cross(engine::Vec3(0, 1, 0), fwd));
  auto toWorld = [&](engine::Vec3 local) {
    return car.position() + right * local.x + engine::Vec3(0, 1, 0) * local.y + fwd * local.z;
  };
  engine::Vec3 wanted = toWorld(v.offset);
  float dt = static_cast<float>(engine::time::unscaledDeltaTime());
  // The exponential makes the catch-up independent of frame rate: with follow 6 and a 1/60 s
  // frame, k is about 0.095.
  float k = v.follow > 0 ? 1.0f - std::exp(-v.follow * dt) : 1.0f;
  transform().setPosition(glm::mix(transform().position(), wanted, k));
  transform().lookAt(toWorld(v.lookAt));
}

KESTREL_REGISTER(CameraViews) { r.field(MEMBER(current)).field(MEMBER(target)).op(MEMBER(NextView)); }

}  // namespace game
