#include "client/Renderer3D.h"

#include <GL/gl.h>

#include <algorithm>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"

namespace client {
namespace {

const engine::Color kDefaultSky{0.42f, 0.62f, 0.86f, 1};
const engine::Color kNoMaterial{0.6f, 0.6f, 0.6f, 1};

engine::Color skyColor() {
  engine::MaterialPtr sky = engine::render::skybox();
  if (sky && sky->hasProperty("_SkyTint")) return sky->getColor("_SkyTint");
  return kDefaultSky;
}

// One box, each face lit by a fixed sun from above and slightly behind the viewer.
void drawBox(const engine::Bounds& b, engine::Color c) {
  const engine::Vec3 lo = b.min(), hi = b.max();
  const engine::Vec3 sun = glm::normalize(engine::Vec3(0.35f, 1.0f, -0.55f));
  struct Face {
    engine::Vec3 n;
    engine::Vec3 v[4];
  };
  const Face faces[6] = {
      {{0, 1, 0}, {{lo.x, hi.y, lo.z}, {lo.x, hi.y, hi.z}, {hi.x, hi.y, hi.z}, {hi.x, hi.y, lo.z}}},
      {{0, -1, 0}, {{lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, lo.y, hi.z}, {lo.x, lo.y, hi.z}}},
      {{1, 0, 0}, {{hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z}, {hi.x, hi.y, hi.z}, {hi.x, lo.y, hi.z}}},
      {{-1, 0, 0}, {{lo.x, lo.y, lo.z}, {lo.x, lo.y, hi.z}, {lo.x, hi.y, hi.z}, {lo.x, hi.y, lo.z}}},
      {{0, 0, 1}, {{lo.x, lo.y, hi.z}, {hi.x, lo.y, hi.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}}},
      {{0, 0, -1}, {{lo.x, lo.y, lo.z}, {lo.x, hi.y, lo.z}, {hi.x, hi.y, lo.z}, {hi.x, lo.y, lo.z}}},
  };
  for (const Face& f : faces) {
    float light = 0.5f + 0.5f * std::max(0.0f, glm::dot(f.n, sun));
    glColor4f(c.r * light, c.g * light, c.b * light, c.a);
    for (const auto& v : f.v) glVertex3f(v.x, v.y, v.z);
  }
}

}  // namespace

void drawScene(engine::World& world, int width, int height) {
  const engine::Color sky = skyColor();
  glViewport(0, 0, width, height);
  glClearColor(sky.r, sky.g, sky.b, 1);
  glClearDepth(1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  engine::Camera* cam = engine::Camera::main();
  auto* rs = world.findSystem<engine::RenderSystem>();
  if (!cam || !rs) return;

  glMatrixMode(GL_PROJECTION);
  engine::Mat4 proj = cam->projectionMatrix();
  glLoadMatrixf(&proj[0][0]);
  glMatrixMode(GL_MODELVIEW);
  engine::Mat4 view = cam->viewMatrix();
  glLoadMatrixf(&view[0][0]);

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

  // Opaque boxes first, then see-through ones without writing depth so they do not hide each other.
  std::vector<std::pair<engine::Bounds, engine::Color>> seeThrough;
  glBegin(GL_QUADS);
  for (engine::Renderer* r : rs->renderers()) {
    if (!r->isVisible() || !r->isActiveAndEnabled()) continue;
    engine::Color c = r->material ? r->material->color() : kNoMaterial;
    if (c.a <= 0) continue;
    if (c.a < 1) {
      seeThrough.emplace_back(r->bounds(), c);
      continue;
    }
    drawBox(r->bounds(), c);
  }
  glEnd();
  if (!seeThrough.empty()) {
    glDepthMask(GL_FALSE);
    glBegin(GL_QUADS);
    for (const auto& [b, c] : seeThrough) drawBox(b, c);
    glEnd();
    glDepthMask(GL_TRUE);
  }
  glDisable(GL_DEPTH_TEST);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
}

}  // namespace client
