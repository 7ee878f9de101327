/*
 * Converts between world space, the camera's own axes and screen pixels, and keeps enabled cameras
 * listed with the RenderSystem. halfExtent() sizes the view for both point conversions and the
 * orthographic projection, which keeps them in agreement; the perspective projection takes the
 * same field of view and aspect. The transform and screen size are read afresh on each call.
 */
#include "engine/render/Camera.h"

#include <cmath>

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/render/Frustum.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"

namespace engine {
namespace {

// Half the view's width and height at distance z in front of the camera.
Vec2 halfExtent(const Camera& c, float z) {
  // Orthographic views have the same size at any z. In perspective the size grows with z: 60
  // degrees at z 10 gives 10 * tan(30°), about 5.77.
  float halfH = c.orthographic ? c.orthographicSize : z * std::tan(c.fieldOfView * kDeg2Rad * 0.5f);
  return Vec2(halfH * c.aspect(), halfH);
}

}  // namespace

int Camera::pixelWidth() const { return screen::width(); }
int Camera::pixelHeight() const { return screen::height(); }
float Camera::aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }

Vec3 Camera::screenToWorldPoint(Vec3 s) const {
  // Maps pixels to -1..1 across the view: on a screen 800 wide, x 600 gives 0.5 and x 400 the
  // centre, 0.
  float nx = s.x / static_cast<float>(pixelWidth()) * 2 - 1;
  float ny = s.y / static_cast<float>(pixelHeight()) * 2 - 1;
  Vec2 half = halfExtent(*this, s.z);
  Vec3 local(nx * half.x, ny * half.y, s.z);
  return transform().position() + transform().rotation() * local;
}

Vec3 Camera::worldToScreenPoint(Vec3 p) const {
  Vec3 local = glm::inverse(transform().rotation()) * (p - transform().position());
  float z = local.z;
  // Half the view's size is 0 at z 0 and would be divided by below. Keeping the sign keeps a point
  // just behind the camera on the behind side; the z returned is the unadjusted one.
  if (!orthographic && std::fabs(z) < 1e-6f) z = z < 0 ? -1e-6f : 1e-6f;  // on the camera's plane
  Vec2 half = halfExtent(*this, z);
  float sx = (local.x / half.x + 1) * 0.5f * static_cast<float>(pixelWidth());
  float sy = (local.y / half.y + 1) * 0.5f * static_cast<float>(pixelHeight());
  return Vec3(sx, sy, local.z);
}

Mat4 Camera::viewMatrix() const {
  // Built from position and rotation alone, so the object's scale does not stretch the view.
  Mat4 camToWorld = glm::translate(Mat4(1), transform().position()) * glm::mat4_cast(transform().rotation());
  return glm::inverse(camToWorld);
}

Mat4 Camera::projectionMatrix() const {
  if (orthographic) {
    // The distance passed has no effect here, as the orthographic branch ignores it.
    Vec2 h = halfExtent(*this, 1);
    return glm::orthoLH_NO(-h.x, h.x, -h.y, h.y, nearClipPlane, farClipPlane);
  }
  return glm::perspectiveLH_NO(fieldOfView * kDeg2Rad, aspect(), nearClipPlane, farClipPlane);
}

bool Camera::sees(const Bounds& box) const { return Frustum::of(*this).sees(box); }

Camera* Camera::main() {
  // Checked first so that asking for a camera without a current world gives null.
  if (!World::hasCurrent()) return nullptr;
  for (GameObject* o : World::current().findGameObjectsWithTag("MainCamera"))
    for (Camera* c : o->getComponents<Camera>())
      if (c->isActiveAndEnabled()) return c;
  return nullptr;
}

void Camera::onEnable() { world().system<RenderSystem>().add(*this); }
void Camera::onDisable() {
  if (auto* s = world().findSystem<RenderSystem>()) s->remove(*this);
}

KESTREL_REGISTER(Camera) {
  r.field("orthographic", &Camera::orthographic)
      .field("orthographicSize", &Camera::orthographicSize)
      .field("fieldOfView", &Camera::fieldOfView)
      .field("nearClipPlane", &Camera::nearClipPlane)
      .field("farClipPlane", &Camera::farClipPlane)
      .field("backgroundColor", &Camera::backgroundColor)
      .prop("pixelWidth", &Camera::pixelWidth)
      .prop("pixelHeight", &Camera::pixelHeight)
      .op("screenToWorldPoint", &Camera::screenToWorldPoint)
      .op("worldToScreenPoint", &Camera::worldToScreenPoint);
}

}  // namespace engine
