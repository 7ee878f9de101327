#pragma once
// Engine-internal: the nearest solid a ray hits (the vehicles' wheel rays), found without the
// simulation's broadphase, which also holds every trigger volume: the static solids come from
// Bodies' own tree of them, a triangle mesh's triangles through its grid (MeshRays.h; a ray too
// long for the grid walks the mesh's tree), and the bodies are tested by their bounds. What is
// hit, and where, is what the simulation's own ray test gives for bodies and static colliders
// (boxes hit exactly, as NearestRayHit does):
//
//   NearestRayHit hit(from, to, kBodyGroup, kBodyGroup | kStaticGroup, ownChassis);
//   nearestSolidHit(bodies, hit);
//   if (hit.hasHit()) ...
#include "engine/physics/detail/Bodies.h"
#include "engine/physics/detail/BulletBridge.h"

namespace engine::detail {

void nearestSolidHit(const Bodies& bodies, NearestRayHit& hit);

}  // namespace engine::detail
