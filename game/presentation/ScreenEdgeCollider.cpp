/*
 * At awake the four screen corners of the main camera are converted to world points and joined
 * into an edge collider around the view. The outline is taken once, from the camera as it stands
 * then.
 */
#include "game/presentation/ScreenEdgeCollider.h"

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"

namespace game {

void ScreenEdgeCollider::awake() {
  engine::Camera* cam = engine::Camera::main();
  if (!cam) {
    engine::log::error("ScreenEdgeCollider: the main camera is missing; no edge colliders were made");
    return;
  }
  // A perspective view widens with depth, so one flat outline would match the screen's edges at a
  // single distance only.
  if (!cam->orthographic) {
    engine::log::error("ScreenEdgeCollider: the main camera is not orthographic; no edge colliders were made");
    return;
  }
  const float w = static_cast<float>(cam->pixelWidth()), h = static_cast<float>(cam->pixelHeight());
  const float z = cam->nearClipPlane;
  auto corner = [&](float x, float y) {
    engine::Vec3 p = cam->screenToWorldPoint(engine::Vec3(x, y, z));
    return engine::Vec2(p.x, p.y);
  };
  const engine::Vec2 bottomLeft = corner(0, 0), topLeft = corner(0, h), topRight = corner(w, h),
                     bottomRight = corner(w, 0);
  auto* edge = getComponent<engine::EdgeCollider2D>();
  // An edge collider already on the object is reused and its points are replaced.
  if (!edge) edge = &gameObject().addComponent<engine::EdgeCollider2D>();
  // The first corner is repeated at the end because an edge collider is an open chain: four sides
  // need five points.
  edge->points = {bottomLeft, topLeft, topRight, bottomRight, bottomLeft};
}

KESTREL_REGISTER(ScreenEdgeCollider) {}

}  // namespace game
