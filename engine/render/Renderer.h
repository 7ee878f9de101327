#pragma once
// Something drawn in the 3D scene: a box around it (in its object's own space) and a material.
// isVisible says whether some enabled camera had it in view when the last frame was drawn
// (after every component's late update); a hidden or disabled renderer is not visible.
//
// The world box is kept until the object (or one above it) moves or localBounds changes. Set
// localBounds when building the renderer: the visibility pass files renderers that have kept
// still in a spatial index, and notices a changed localBounds there only once the renderer is
// moved, hidden or disabled again.
//
// What shape is drawn: the content's own mesh when `mesh` is set (in the object's space, its
// box given as localBounds), otherwise the model of the kind `model` (a wheel, a pine, a car
// body: engine/render/ModelKind.h) fitted into localBounds; a Box is the box itself.
#include <cstdint>

#include "engine/core/Object.h"
#include "engine/render/Bounds.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/ModelKind.h"

namespace engine {

class Renderer : public Component {
 public:
  MaterialPtr material;
  Bounds localBounds;                // in the object's own space: a unit cube by default
  ModelKind model = ModelKind::Box;  // a model drawn in localBounds
  MeshPtr mesh;                      // the content's own shape; none: `model`

  const Bounds& bounds() const;  // the box in the world (around the moved, turned and scaled local box)
  bool isVisible() const { return visible_; }

  void onEnable() override;
  void onDisable() override;

 private:
  friend class RenderSystem;
  // Works the world box out again if the object was written or localBounds changed; true if so.
  bool refreshBounds() const;
  bool visible_ = false;
  bool indexed_ = false;  // filed in the render system's index of still renderers
  int stillFrames_ = 0;   // frames in a row its object was not written
  mutable Bounds world_;
  mutable Bounds worldOf_;  // the localBounds world_ was worked out from
  mutable std::uint64_t worldVersion_ = ~std::uint64_t(0);
};

}  // namespace engine
