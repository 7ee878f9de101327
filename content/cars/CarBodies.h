#pragma once
// A drivable car body, shared by the player's cars and the opponents: the root object (named
// and tagged as given) with its rigid body and vehicle controller tuned as car `model` 0..14,
// its colliders on the children of a child named "Colliders" (all carrying the car's tag, which
// the finish-line counters read), the drawn body in `paint`, and the hidden nitrous flame.
#include <array>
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

// The outer size of car `model`'s body (m) and its wheels; what its look is built to.
struct CarShape {
  float length, width, height;
  float wheelRadius;
  bool spoiler;
};
CarShape carShape(int model);
constexpr float kBodyBottom = -0.15f;  // the body's underside in the car's space (the wheels reach lower)

// What a player sees of car `model` in `paint` (CarLook.cpp): a child "Body" of `car` with the
// body shape of the car's style, four wheels (front left, front right, rear left, rear right)
// and, on the sporty cars, a rear wing. Used by the ride's cars, the garage and the showroom.
// standing: for a car on show, whose origin is the floor under its wheels (a driven car's
// origin is where its suspension holds it).
struct CarLook {
  engine::GameObject* body = nullptr;
  std::array<engine::GameObject*, 4> wheels{};
};
CarLook buildCarLook(engine::World& w, engine::GameObject& car, int model, engine::Color paint, bool standing = false);

}  // namespace content::cars
