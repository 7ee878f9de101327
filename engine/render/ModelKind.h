#pragma once
// The catalog of models a renderer can name: the low-poly shapes the client makes in code
// (client/Models.h builds one per kind and keys its table by it). Content names a renderer's
// model by its kind, so a misspelt model fails to compile instead of being drawn as a box.
// The engine holds the catalog because it is the one layer both the content and the client see.
#include <cstdint>

namespace engine {

enum class ModelKind : std::uint8_t {
  Box,         // the renderer's own box
  Cylinder,    // upright, round
  Cone,        // a traffic cone
  Wheel,       // tyre and rim, its axle along x
  Pine,        // trunk and three tiers of needles
  PalmFronds,  // a crown of drooping leaves
  Rock,        // a rough boulder
  Mesa,        // a flat-topped butte with ledges
  Cactus,      // a stem with two arms
  GableRoof,   // a pitched roof, its ridge along z
  Chevron,     // a downward arrow: the player's marker
  Lighthouse,  // a tapering striped tower
  CarHatch,    // the car bodies, CarHatch to CarSuper
  CarSaloon,
  CarCrossover,
  CarCoupe,
  CarEstate,
  CarRoadster,
  CarMuscle,
  CarSuper,
  Count
};

constexpr bool isCarBody(ModelKind kind) { return kind >= ModelKind::CarHatch && kind <= ModelKind::CarSuper; }

}  // namespace engine
