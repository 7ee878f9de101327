#pragma once
// Engine-internal: a collider's shape in the simulation, made from its values (box, sphere,
// capsule, triangle mesh) and its object's scale.
#include "engine/physics/detail/Records.h"

namespace engine::detail {

// Reads the values a collider's shape is built from, so that edits are noticed; returns the
// kind of shape (0: none the simulation can use).
int shapeParams(const Collider& c, ShapeParams& p);

// Makes r's shape, its offset in the collider object's frame and its smallest extent (for the
// fast-body sweep against triggers). False for a collider with no usable shape (an empty or
// broken mesh, which also writes an error line).
bool makeShape(ColliderRec& r);

}  // namespace engine::detail
