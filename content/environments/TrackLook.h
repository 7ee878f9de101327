#pragma once
// What a player sees of a track, as meshes in world space built from its centre line (once
// per layout, shared by every copy of the environment):
// - the road surface from wall to wall, its texture coordinates in metres (u across from the
//   centre line, v along the route), so the client paints the lane markings and kerbs;
// - the barriers on both sides: inner face, top and outer face, v along the route;
// - the embankment falling from the barriers' feet to the ground where the road runs raised.
#include "content/environments/Track.h"
#include "engine/render/Mesh.h"

namespace content::environments {

struct TrackLook {
  engine::MeshPtr road, barriers, embankment;
};

const TrackLook& trackLook(int layout);  // layout 0..3
TrackLook buildTrackLook(const Track& t);

// A flat surface of size.x by size.y metres at height y, centred on its object, facing up, in
// cells of about `cell` metres (so it curves with the world's bend); texture coordinates in
// metres. The ground and the water are drawn with it.
engine::MeshPtr flatGrid(engine::Vec2 size, float y, float cell = 50);

}  // namespace content::environments
