#include "engine/render/Frustum.h"

#include "engine/core/Object.h"
#include "engine/render/Camera.h"

namespace engine {

Frustum Frustum::of(const Camera& c) {
  // The planes in the camera's own axes (x right, y up, z forward), then turned to the world.
  Vec3 n[6];
  float k[6];
  n[0] = Vec3(0, 0, 1), k[0] = -c.nearClipPlane;
  n[1] = Vec3(0, 0, -1), k[1] = c.farClipPlane;
  float halfH = c.orthographic ? c.orthographicSize : std::tan(c.fieldOfView * kDeg2Rad * 0.5f);
  Vec2 h(halfH * c.aspect(), halfH);
  if (c.orthographic) {
    n[2] = Vec3(1, 0, 0), k[2] = h.x;
    n[3] = Vec3(-1, 0, 0), k[3] = h.x;
    n[4] = Vec3(0, 1, 0), k[4] = h.y;
    n[5] = Vec3(0, -1, 0), k[5] = h.y;
  } else {  // through the camera, at the slopes of the sides
    n[2] = Vec3(1, 0, h.x), k[2] = 0;
    n[3] = Vec3(-1, 0, h.x), k[3] = 0;
    n[4] = Vec3(0, 1, h.y), k[4] = 0;
    n[5] = Vec3(0, -1, h.y), k[5] = 0;
  }
  Frustum f;
  Quat rot = c.transform().rotation();
  f.origin = c.transform().position();
  for (int i = 0; i < 6; ++i) {
    f.normal[i] = rot * n[i];
    f.offset[i] = k[i];
  }
  return f;
}

}  // namespace engine
