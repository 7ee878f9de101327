#include "engine/render/Renderer.h"

#include <cmath>

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

namespace engine {

namespace {
bool same(const Bounds& a, const Bounds& b) { return a.center == b.center && a.extents == b.extents; }
}  // namespace

bool Renderer::refreshBounds() const {
  std::uint64_t v = 0;
  const Mat4& m = transform().localToWorld(v);
  if (v == worldVersion_ && same(localBounds, worldOf_)) return false;
  Bounds out;
  out.center = Vec3(m * Vec4(localBounds.center, 1));
  // The world box around the turned local box: each world half size sums the local half
  // sizes along the turned (and scaled) axes.
  for (int row = 0; row < 3; ++row) {
    float e = 0;
    for (int col = 0; col < 3; ++col) e += std::fabs(m[col][row]) * localBounds.extents[col];
    out.extents[row] = e;
  }
  worldVersion_ = v;
  worldOf_ = localBounds;
  world_ = out;
  return true;
}

const Bounds& Renderer::bounds() const {
  refreshBounds();
  return world_;
}

void Renderer::onEnable() { world().system<RenderSystem>().add(*this); }

void Renderer::onDisable() {
  visible_ = false;
  if (auto* s = world().findSystem<RenderSystem>()) s->remove(*this);
}

KESTREL_REGISTER(Renderer) { r.prop("isVisible", &Renderer::isVisible).field("material", &Renderer::material); }

}  // namespace engine
