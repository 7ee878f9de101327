#pragma once
// The rendering model of one world: its cameras and renderers, its sky material. After
// every component's late update it works out which renderers some camera sees, the way a
// frame would be drawn.
#include <vector>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace engine {

class RenderSystem : public System {
 public:
  int order() const override { return 100; }  // after the other systems have moved things
  void lateUpdate() override;
  void sceneChanged() override { skybox = nullptr; }

  void add(Camera& c);
  void remove(Camera& c);
  void add(Renderer& r);
  void remove(Renderer& r);
  const std::vector<Camera*>& cameras() const { return cameras_; }
  const std::vector<Renderer*>& renderers() const { return renderers_; }

  MaterialPtr skybox;

 private:
  std::vector<Camera*> cameras_;      // enabled ones, in the order they were enabled
  std::vector<Renderer*> renderers_;  // enabled ones
};

}  // namespace engine
