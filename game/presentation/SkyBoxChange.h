#pragma once
// When created, makes SkyBoxMaterial the sky of the scene. Without a material the sky stays.
#include "engine/core/Object.h"
#include "engine/render/Material.h"

namespace game {

class SkyBoxChange : public engine::Component {
 public:
  engine::MaterialPtr SkyBoxMaterial;

  void awake() override;
};

}  // namespace game
