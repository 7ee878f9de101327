#pragma once
// Drives the world-bending shader: the scene's far parts curve down (vertical bend) and to
// the side (sideways bend) by these sizes; 0 leaves the world flat. The client hands both to
// every bending material each frame.
#include "engine/core/Object.h"

namespace engine {

class WorldBendController : public Component {
 public:
  float verticalBend = 0;
  float sidewaysBend = 0;
};

}  // namespace engine
