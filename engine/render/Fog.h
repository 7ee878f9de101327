#pragma once
// The haze of a place: far things fade into the sky's horizon colour, tinted by `color`.
// `density` is per metre (about 0.002 a clear day, 0.01 a thick mist); the weather thickens
// it. The first enabled fog on an active object counts.
#include "engine/core/Object.h"

namespace engine {

class Fog : public Component {
 public:
  Color color{0.75f, 0.8f, 0.88f, 1};
  float density = 0.002f;
  float tint = 0.3f;  // 0: the horizon's colour alone .. 1: `color` alone
};

}  // namespace engine
