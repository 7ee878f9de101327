#include "engine/render/RenderSystem.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/RenderSettings.h"

namespace engine {

void RenderSystem::add(Camera& c) {
  if (std::find(cameras_.begin(), cameras_.end(), &c) == cameras_.end()) cameras_.push_back(&c);
}
void RenderSystem::remove(Camera& c) {
  cameras_.erase(std::remove(cameras_.begin(), cameras_.end(), &c), cameras_.end());
}
void RenderSystem::add(Renderer& r) {
  if (std::find(renderers_.begin(), renderers_.end(), &r) == renderers_.end()) renderers_.push_back(&r);
}
void RenderSystem::remove(Renderer& r) {
  renderers_.erase(std::remove(renderers_.begin(), renderers_.end(), &r), renderers_.end());
}

void RenderSystem::lateUpdate() {
  // Without a camera nothing is seen: no need to work out where anything is.
  if (cameras_.empty()) {
    for (Renderer* r : renderers_) r->visible_ = false;
    return;
  }
  for (Renderer* r : renderers_) {
    Bounds b = r->bounds();
    r->visible_ = std::any_of(cameras_.begin(), cameras_.end(), [&](Camera* c) { return c->sees(b); });
  }
}

namespace render {
namespace {
int g_targetFrameRate = -1;
}

MaterialPtr skybox() {
  if (!World::hasCurrent()) return nullptr;
  auto* s = World::current().findSystem<RenderSystem>();
  return s ? s->skybox : nullptr;
}

void setSkybox(MaterialPtr m) {
  if (!World::hasCurrent()) {
    log::error("Sky material not set: there is no scene");
    return;
  }
  World::current().system<RenderSystem>().skybox = std::move(m);
}

int targetFrameRate() { return g_targetFrameRate; }
void setTargetFrameRate(int fps) { g_targetFrameRate = fps > 0 ? fps : -1; }
}  // namespace render

}  // namespace engine
