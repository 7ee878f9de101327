#pragma once
// Something drawn in the 3D scene: a box around it (in its object's own space) and a material.
// isVisible says whether some enabled camera had it in view when the last frame was drawn
// (after every component's late update); a hidden or disabled renderer is not visible.
#include "engine/core/Object.h"
#include "engine/render/Bounds.h"
#include "engine/render/Material.h"

namespace engine {

class Renderer : public Component {
 public:
  MaterialPtr material;
  Bounds localBounds;  // in the object's own space: a unit cube by default

  Bounds bounds() const;  // the box in the world (around the moved, turned and scaled local box)
  bool isVisible() const { return visible_; }

  void onEnable() override;
  void onDisable() override;

 private:
  friend class RenderSystem;
  bool visible_ = false;
};

}  // namespace engine
