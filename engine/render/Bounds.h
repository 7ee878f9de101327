#pragma once
// An axis-aligned box: centre and half sizes.
#include "engine/core/Math.h"

namespace engine {

struct Bounds {
  Vec3 center{0, 0, 0};
  Vec3 extents{0.5f, 0.5f, 0.5f};  // half the size on each axis
  Vec3 min() const { return center - extents; }
  Vec3 max() const { return center + extents; }
  Vec3 size() const { return extents * 2.0f; }
};

}  // namespace engine
