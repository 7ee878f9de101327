#pragma once
// A camera: what the player sees from its object's position and heading. It looks along
// its object's forward axis (+z), with its right (+x) to the screen's right and its up (+y)
// to the screen's top. Screen points are pixels from the bottom-left corner; their z is the
// distance in front of the camera in world units.
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Bounds.h"

namespace engine {

class Camera : public Component {
 public:
  bool orthographic = false;
  float orthographicSize = 5;  // half the view's height in world units (orthographic)
  float fieldOfView = 60;      // vertical, in degrees (perspective)
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1};

  // The camera draws the whole screen.
  int pixelWidth() const;
  int pixelHeight() const;
  float aspect() const;

  Vec3 screenToWorldPoint(Vec3 screen) const;
  Vec3 worldToScreenPoint(Vec3 world) const;

  // World to the camera's own axes (x right, y up, z forward), and those to clip space
  // (x, y, z in -1..1 inside the view; z -1 at the near plane).
  Mat4 viewMatrix() const;
  Mat4 projectionMatrix() const;

  // Whether any part of the box may lie inside the view (near to far plane). Boxes close to
  // a corner of the view outside it can count as inside; nothing inside counts as outside.
  // (To test many boxes, take the view's planes once: Frustum::of(camera), Frustum.h.)
  bool sees(const Bounds& worldBox) const;

  // The first enabled camera on an active object tagged "MainCamera", or none.
  static Camera* main();

  void onEnable() override;
  void onDisable() override;
};

}  // namespace engine
