#pragma once
// A drivable car body, shared by the player's cars and the opponents: the root object (named
// and tagged as given) with its rigid body and vehicle controller tuned as car `model` 0..14,
// its colliders on the children of a child named "Colliders" (all carrying the car's tag, which
// the finish-line counters read), the drawn body in `paint`, and the hidden nitrous flame.
#include <string_view>

#include "engine/core/Math.h"
#include "engine/core/World.h"

namespace content::cars {

struct CarBody {
  engine::GameObject* root = nullptr;
  engine::GameObject* nos = nullptr;  // the nitrous flame at the exhaust
};

CarBody buildCarBody(engine::World& w, int model, std::string_view objectName, std::string_view tag,
                     engine::Color paint);

}  // namespace content::cars
