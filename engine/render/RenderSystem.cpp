/*
 * Keeps each enabled renderer either in the moving_ list or in the still_ index, and once a frame
 * marks the ones a camera sees. lateUpdate() carries settled renderers from the list to the index;
 * a write to a watched transform brings them back through watchedObjectMoved(). shown_ remembers
 * which were marked, so the next pass clears only those flags.
 */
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
  if (std::find(renderers_.begin(), renderers_.end(), &r) != renderers_.end()) return;
  renderers_.push_back(&r);
  r.stillFrames_ = 0;
  moving_.push_back(&r);
}

void RenderSystem::remove(Renderer& r) {
  auto it = std::find(renderers_.begin(), renderers_.end(), &r);
  if (it == renderers_.end()) return;
  renderers_.erase(it);
  // unfile() does not put the renderer back in moving_, as unfileBelow() does, so a removed one
  // ends up in neither place.
  if (r.indexed_) unfile(r);
  moving_.erase(std::remove(moving_.begin(), moving_.end(), &r), moving_.end());
  shown_.erase(std::remove(shown_.begin(), shown_.end(), &r), shown_.end());
  r.visible_ = false;
}

void RenderSystem::unfile(Renderer& r) {
  still_.remove(r);
  r.indexed_ = false;
  r.stillFrames_ = 0;
  r.gameObject().transform().unwatchMoves();
}

void RenderSystem::unfileBelow(GameObject& o) {
  if (!o.transform().watchedHereOrBelow()) return;  // nothing filed down here
  for (const auto& c : o.components())
    if (auto* r = dynamic_cast<Renderer*>(c.get()); r && r->indexed_) {
      unfile(*r);
      moving_.push_back(r);
    }
  for (GameObject* child : o.children()) unfileBelow(*child);
}

void RenderSystem::watchedObjectMoved(GameObject& o) { unfileBelow(o); }

void RenderSystem::show(Renderer& r) {
  // A renderer seen by several cameras is entered in shown_ once.
  if (r.visible_) return;
  r.visible_ = true;
  shown_.push_back(&r);
}

void RenderSystem::lateUpdate() {
  // Cleared before the camera check, so that nothing stays visible once the last camera is gone.
  for (Renderer* r : shown_) r->visible_ = false;
  shown_.clear();
  // Without a camera nothing is seen: no need to work out where anything is.
  if (cameras_.empty()) return;
  views_.clear();
  for (Camera* c : cameras_) views_.push_back(Frustum::of(*c));
  // Renderers that may be moving: their boxes are worked out again and tested one by one, and
  // those that kept still long enough go into the index.
  std::size_t keep = 0;
  for (Renderer* r : moving_) {
    // A changed box sets the count to 0; the 30th unchanged pass after that files the renderer.
    r->stillFrames_ = r->refreshBounds() ? 0 : r->stillFrames_ + 1;
    if (r->stillFrames_ >= kSettleFrames) {
      r->indexed_ = true;
      r->gameObject().transform().watchMoves();
      still_.add(*r, r->world_);
      // Not tested here: the index visit below already covers it in this same pass.
      continue;
    }
    // Closes the gaps in place; keep never runs ahead of the element being read.
    moving_[keep++] = r;
    for (const Frustum& v : views_)
      if (v.sees(r->world_)) {
        show(*r);
        break;
      }
  }
  moving_.resize(keep);
  for (const Frustum& v : views_) still_.visit(v, [this](Renderer& r) { show(r); });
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
