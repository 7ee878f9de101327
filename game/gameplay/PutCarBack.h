#pragma once
// Puts a car back on the road at a point, as the reset control does: the vehicle controller's
// reset (the car upright, its speed taken away), then the car 2 units above the point with
// the point's rotation, to drop onto its wheels.
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace game {

void putCarBack(engine::GameObject& car, engine::Vec3 at, engine::Quat rotation);

}  // namespace game
