#pragma once
// The rendering model of one world: its cameras and renderers, its sky material. After
// every component's late update it works out which renderers some camera sees, the way a
// frame would be drawn.
//
// The pass costs what may be seen, not what the scene holds: each camera's view planes are
// worked out once a frame (Frustum); a renderer's world box is kept until it moves; and a
// renderer whose object has not been written for kSettleFrames frames is filed in a spatial index
// (RendererIndex) and watched (Transform::watchMoves), so a frame visits only the index's
// branches a view reaches. The first write of a filed renderer's transform (or an ancestor's)
// takes it out of the index again, and it is tested on its own every frame until it settles.
#include <vector>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/RendererIndex.h"

namespace engine {

class RenderSystem : public System {
 public:
  static constexpr int kSettleFrames = 30;

  int order() const override { return 100; }  // after the other systems have moved things
  void lateUpdate() override;
  void sceneChanged() override { skybox = nullptr; }
  void watchedObjectMoved(GameObject& o) override;

  void add(Camera& c);
  void remove(Camera& c);
  void add(Renderer& r);
  void remove(Renderer& r);
  const std::vector<Camera*>& cameras() const { return cameras_; }
  const std::vector<Renderer*>& renderers() const { return renderers_; }
  std::size_t stillRenderers() const { return still_.size(); }  // filed in the index now

  MaterialPtr skybox;

 private:
  void show(Renderer& r);
  void unfile(Renderer& r);
  void unfileBelow(GameObject& o);
  std::vector<Camera*> cameras_;      // enabled ones, in the order they were enabled
  std::vector<Renderer*> renderers_;  // enabled ones
  std::vector<Renderer*> moving_;     // enabled ones not in the index
  RendererIndex still_;               // enabled ones that have kept still
  std::vector<Renderer*> shown_;      // the visible ones
  std::vector<Frustum> views_;        // scratch: this frame's views
};

}  // namespace engine
