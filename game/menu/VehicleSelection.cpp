/*
 * Moves the camera toward the car picked by an index, and loads the neighbouring scene by its
 * build index. Next and Back only step the car index, without a bounds check; update brings it
 * back into range before using it as a subscript.
 */
#include "game/menu/VehicleSelection.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace game {

void VehicleSelection::update() {
  if (cars.empty()) return;
  int last = static_cast<int>(cars.size()) - 1;
  // With three cars, -1 becomes 2 and 3 becomes 0, so stepping past either end wraps around.
  if (i < 0) i = last;
  if (i > last) i = 0;
  auto& target = cars[static_cast<std::size_t>(i)];
  if (!cam.live() || !target.live()) return;
  float t = static_cast<float>(engine::time::deltaTime()) * speed;
  auto& ct = cam->transform();
  ct.setPosition(glm::mix(ct.position(), target->transform().position(), t));
}

void VehicleSelection::Select() { engine::scenes::load(engine::scenes::activeIndex() + 1); }

void VehicleSelection::PreviousLevel() {
  if (aud.live() && clp) aud->playOneShot(clp);
  engine::scenes::load(engine::scenes::activeIndex() - 1);
}

KESTREL_REGISTER(VehicleSelection) {
  r.field(MEMBER(cam))
      .field(MEMBER(cars))
      .field(MEMBER(speed))
      .field(MEMBER(i))
      .field(MEMBER(aud))
      .field(MEMBER(clp))
      .op(MEMBER(Next))
      .op(MEMBER(Back))
      .op(MEMBER(Select))
      .op(MEMBER(PreviousLevel));
}

}  // namespace game
