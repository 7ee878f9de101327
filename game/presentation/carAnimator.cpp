/*
 * A repeating timer advances the index i while update() eases the camera toward the pose it
 * selects.
 */
#include "game/presentation/carAnimator.h"

#include <algorithm>

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace game {

void carAnimator::start() { invokeRepeating(&carAnimator::OK, kFirstChange, kChangeEvery); }

void carAnimator::OK() {
  const int n = static_cast<int>(CarAngles.size());
  // With 3 poses, index 2 wraps to 0; the test on n avoids a modulo by zero for an empty list.
  i = n > 0 ? (i + 1) % n : 0;
}

void carAnimator::update() {
  if (CarAngles.empty() || !cam.live()) return;
  if (i < 0 || i >= static_cast<int>(CarAngles.size())) i = 0;  // a pose list changed under it
  engine::GameObject* pose = CarAngles[static_cast<std::size_t>(i)].get();
  if (!pose || pose->children().empty()) return;
  Temp = pose->children().front();
  auto& c = cam->transform();
  // The clamp stops a long frame from overshooting the pose: 0.02 s gives 0.045, and 0.5 s would
  // give 1.125 but is held at 1.
  const float t = std::clamp(static_cast<float>(engine::time::deltaTime()) * kGlide, 0.0f, 1.0f);
  c.setPosition(glm::mix(c.position(), Temp->transform().position(), t));
  c.setRotation(Temp->transform().rotation());
}

KESTREL_REGISTER(carAnimator) {
  r.field(MEMBER(CarAngles)).field(MEMBER(cam)).field(MEMBER(i)).field(MEMBER(Temp)).op(MEMBER(OK));
}

}  // namespace game
