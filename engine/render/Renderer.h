#pragma once
// Something drawn in the 3D scene: a box around it (in its object's own space) and a material.
// isVisible says whether some enabled camera had it in view when the last frame was drawn
// (after every component's late update); a hidden or disabled renderer is not visible.
//
// What shape is drawn: the content's own mesh when `mesh` is set (in the object's space, its
// box given as localBounds), otherwise the model the client knows by the name `model`
// ("wheel", "pine", "car_coupe"...) fitted into localBounds, otherwise the box itself.
#include <string>

#include "engine/core/Object.h"
#include "engine/render/Bounds.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

class Renderer : public Component {
 public:
  MaterialPtr material;
  Bounds localBounds;  // in the object's own space: a unit cube by default
  std::string model;   // a model drawn in localBounds; empty: a box
  MeshPtr mesh;        // the content's own shape; none: `model`

  Bounds bounds() const;  // the box in the world (around the moved, turned and scaled local box)
  bool isVisible() const { return visible_; }

  void onEnable() override;
  void onDisable() override;

 private:
  friend class RenderSystem;
  bool visible_ = false;
};

}  // namespace engine
