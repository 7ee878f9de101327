/*
 * Turns a DrawList into a picture with OpenGL, in passes whose order matters: shadow depth from
 * the sun, solid lit shapes, the player's outline, sky, see-through shapes, rain or snow, then an
 * optional blur with the previous result. The shape passes share one path, which groups picked
 * items by model or mesh, packs them into a single instance buffer and draws each group in one
 * call. Models and meshes reach the GPU when first drawn and stay cached until their owner goes or
 * the renderer ends. init() has to succeed first, with a GL context current; until then draw()
 * just clears its rectangle.
 */
#include "client/Renderer3D.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <string>
#include <unordered_map>

#include "client/Gl.h"
#include "client/GlProgram.h"
#include "client/Shaders.h"
#include "engine/core/FixedSequence.h"
#include "engine/core/Log.h"

namespace client {
namespace {

using engine::Mat4;
using engine::Vec3;

constexpr int kShadowSize = 1536;
constexpr float kShadowReach = 75;  // half the side of the ground the shadow map covers, m
// The count at full strength; draw() scales it by the amount of rain or snow.
constexpr int kWeatherDrops = 3000;

// Read by the GPU at a stride of sizeof(GpuVertex), so setVertexLayout() must change with these
// fields.
struct GpuVertex {
  float pos[3];
  float normal[3];
  float uv[2];
  std::uint8_t color[4];
};

// Floats only, so it packs without gaps: 16 + 4 + 4 + 4 + 9 = 37 floats, 148 bytes.
// setInstanceLayout() counts on the first four fields standing in this order.
struct Instance {
  float m[16];
  float color[4];
  float color2[4];
  // Surface kind, glow, snow and detail, in that order.
  float params[4];
  float normals[9];  // inverse transpose of m's upper 3 x 3, by columns
};

// Holds GL names without a destructor: a copy shares them, so exactly one holder may call
// destroy(). A vao of 0 means nothing has been uploaded, which is how Impl::model() knows to build
// one.
struct GpuMesh {
  unsigned vao = 0, vbo = 0, ibo = 0;
  // Indices when indexed, otherwise vertices.
  int count = 0;
  bool indexed = false;
  // Zeroes the names after deleting, so a second call does nothing and the slot counts as empty
  // again.
  void destroy() {
    if (ibo) glDeleteBuffers(1, &ibo);
    if (vbo) glDeleteBuffers(1, &vbo);
    if (vao) glDeleteVertexArrays(1, &vao);
    vao = vbo = ibo = 0;
    count = 0;
  }
};

// Needs the mesh's vertex array and its vertex buffer bound: each pointer call records the buffer
// bound at that moment into the vertex array.
void setVertexLayout() {
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(GpuVertex), reinterpret_cast<void*>(offsetof(GpuVertex, pos)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(GpuVertex),
                        reinterpret_cast<void*>(offsetof(GpuVertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(GpuVertex), reinterpret_cast<void*>(offsetof(GpuVertex, uv)));
  glEnableVertexAttribArray(3);
  // Normalised, so a byte of 255 reaches the shader as 1. The fourth byte is the model's Finish:
  // Lamp's 128 arrives as about 0.5, Glass's 64 as about 0.25.
  glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(GpuVertex),
                        reinterpret_cast<void*>(offsetof(GpuVertex, color)));
}

// Points the instance attributes (4..13) at `offset` bytes into the bound instance buffer.
void setInstanceLayout(std::size_t offset) {
  // Slots 0 to 6 are groups of four floats (four matrix columns, color, color2, params), slots 7
  // to 9 the three normal columns of three floats. Slot 5 starts at 5 * 16 = 80 bytes, which is
  // color2; slot 8 at 112 + 12 = 124, the second normal column.
  for (int i = 0; i < 10; ++i) {
    const GLuint loc = static_cast<GLuint>(4 + i);
    const bool normals = i >= 7;
    const std::size_t at = normals ? offsetof(Instance, normals) + static_cast<std::size_t>(i - 7) * 3 * sizeof(float)
                                   : static_cast<std::size_t>(i) * 4 * sizeof(float);
    glEnableVertexAttribArray(loc);
    glVertexAttribPointer(loc, normals ? 3 : 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                          reinterpret_cast<void*>(offset + at));
    // Steps once per instance rather than per vertex, so all corners of a shape read the same
    // Instance.
    glVertexAttribDivisor(loc, 1);
  }
}

// Without indices the vertices are drawn as they come, three to a triangle. The caller owns the
// returned names.
GpuMesh upload(const std::vector<GpuVertex>& v, const std::vector<std::uint32_t>* indices) {
  GpuMesh g;
  glGenVertexArrays(1, &g.vao);
  glBindVertexArray(g.vao);
  glGenBuffers(1, &g.vbo);
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(GpuVertex)), v.data(), GL_STATIC_DRAW);
  setVertexLayout();
  if (indices) {
    glGenBuffers(1, &g.ibo);
    // The vertex array remembers this binding, so it has to be made while g.vao is bound and must
    // not be undone before the array is released.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices->size() * sizeof(std::uint32_t)),
                 indices->data(), GL_STATIC_DRAW);
    g.indexed = true;
    g.count = static_cast<int>(indices->size());
  } else {
    g.count = static_cast<int>(v.size());
  }
  glBindVertexArray(0);
  return g;
}

// Models carry no texture coordinates, so these are zero; the Finish travels in the colour's
// fourth byte.
GpuMesh uploadModel(ModelKind kind) {
  ModelMesh m = buildModel(kind);
  std::vector<GpuVertex> v;
  v.reserve(m.vertices.size());
  for (const ModelVertex& mv : m.vertices)
    v.push_back({{mv.position.x, mv.position.y, mv.position.z},
                 {mv.normal.x, mv.normal.y, mv.normal.z},
                 {0, 0},
                 {mv.color[0], mv.color[1], mv.color[2], mv.color[3]}});
  return upload(v, nullptr);
}

// Missing normals become straight up and missing texture coordinates zero, so shorter arrays are
// never read past their end. Vertices are white with 255 in the fourth byte, the same value as
// Finish::Paint.
GpuMesh uploadMesh(const engine::Mesh& m) {
  std::vector<GpuVertex> v;
  v.reserve(m.positions.size());
  for (std::size_t i = 0; i < m.positions.size(); ++i) {
    const Vec3 p = m.positions[i];
    const Vec3 n = i < m.normals.size() ? m.normals[i] : Vec3(0, 1, 0);
    const engine::Vec2 uv = i < m.uvs.size() ? m.uvs[i] : engine::Vec2(0);
    v.push_back({{p.x, p.y, p.z}, {n.x, n.y, n.z}, {uv.x, uv.y}, {255, 255, 255, 255}});
  }
  std::vector<std::uint32_t> idx;
  for (std::uint32_t i : m.indices)
    if (i < m.positions.size()) idx.push_back(i);
  // Whole triangles only: 8 indices leave 8 / 3 * 3 = 6.
  idx.resize(idx.size() / 3 * 3);
  return upload(v, &idx);
}

// Flattens an item into the layout the instance attributes read. The matrix is copied as it lies
// in memory, column by column, which is also the order GL expects.
Instance instanceOf(const DrawItem& it) {
  Instance in{};
  const float* m = &it.world[0][0];
  std::copy(m, m + 16, in.m);
  const engine::Color c = it.color, c2 = it.color2;
  in.color[0] = c.r, in.color[1] = c.g, in.color[2] = c.b, in.color[3] = c.a;
  in.color2[0] = c2.r, in.color2[1] = c2.g, in.color2[2] = c2.b, in.color2[3] = c2.a;
  in.params[0] = static_cast<float>(it.surface);
  in.params[1] = it.glow;
  in.params[2] = it.snow;
  in.params[3] = it.detail;
  // Normals need the inverse transpose because items are stretched unevenly: under a stretch of
  // (2, 1, 1) a normal's x must shrink to half to stay square to the surface. The result is not
  // unit length, and the inverse exists only if the item has some size on each axis.
  const glm::mat3 n = glm::transpose(glm::inverse(glm::mat3(it.world)));
  const float* nf = &n[0][0];
  std::copy(nf, nf + 9, in.normals);
  return in;
}

// The sphere round an item's unit box (or its mesh's box) in the world.
void boundingSphere(const DrawItem& it, Vec3& centre, float& radius) {
  // Built-in models fill -0.5 to 0.5, hence centre 0 and half sizes 0.5; a mesh brings its own
  // box, which may lie off its origin.
  engine::Bounds local{Vec3(0), Vec3(0.5f)};
  if (it.mesh) local = it.mesh->bounds();
  centre = Vec3(it.world * engine::Vec4(local.center, 1));
  const Vec3 e = local.extents;
  // The sum of the three half-axis lengths is never less than the distance to a corner, even for a
  // skewed matrix. A 2 x 4 x 4 box gives 1 + 2 + 2 = 5 where its corners lie 3 away: generous, but
  // it never drops a shape that reaches in.
  radius = glm::length(Vec3(it.world[0]) * e.x) + glm::length(Vec3(it.world[1]) * e.y) +
           glm::length(Vec3(it.world[2]) * e.z);
}

// An offscreen colour picture with an optional depth buffer. Like GpuMesh it has no destructor, so
// Impl calls destroy().
struct Target {
  unsigned fbo = 0, color = 0, depth = 0;
  int width = 0, height = 0;
  void destroy() {
    if (fbo) glDeleteFramebuffers(1, &fbo);
    if (color) glDeleteTextures(1, &color);
    if (depth) glDeleteRenderbuffers(1, &depth);
    fbo = color = depth = 0;
    width = height = 0;
  }
  // Keeps the target when the size is unchanged, otherwise rebuilds it. Failure leaves it empty
  // and returns false, so the next call tries again. A rebuild ends with framebuffer 0 bound, so
  // callers bind what they draw into afterwards.
  bool make(int w, int h, bool withDepth) {
    // withDepth is not compared, so a given target has to be asked for with the same value each
    // time, as draw() does.
    if (fbo && w == width && h == height) return true;
    destroy();
    width = w;
    height = h;
    glGenTextures(1, &color);
    glBindTexture(GL_TEXTURE_2D, color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The default minifying filter expects mipmaps, and without them the texture would count as
    // incomplete when sampled.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // A lookup past the border repeats the edge instead of wrapping round to the opposite side of
    // the screen.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
    if (withDepth) {
      glGenRenderbuffers(1, &depth);
      glBindRenderbuffer(GL_RENDERBUFFER, depth);
      glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    }
    bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
    if (!ok) {
      engine::log::error("3D renderer: an offscreen picture could not be made; the motion blur is off");
      destroy();
    }
    return ok;
  }
};

}  // namespace

// The lit shaders, one per surface kind (see kSceneFragment), and the places of their uniforms.
constexpr std::array<int, 7> kVariants = {0, 2, 3, 4, 5, 6, 7};
// Returns a place in kVariants, not the shader's surface number: Asphalt gives 1, where kVariants
// holds 2. The two must be changed together. Surfaces without a case share the general shader at
// 0.
int variantOf(Surface s) {
  switch (s) {
    case Surface::Asphalt:
      return 1;
    case Surface::Barrier:
      return 2;
    case Surface::Ground:
      return 3;
    case Surface::Rock:
      return 4;
    case Surface::Water:
      return 5;
    case Surface::Windows:
      return 6;
    default:
      return 0;
  }
}

struct LitProgram {
  gl::Program program;
  // Looked up once in build(), as these are set for all variants in each frame. GL ignores a set
  // to location -1.
  int viewProj = -1, lightViewProj = -1, outline = -1, eye = -1, lightDir = -1, lightColor = -1, ambientSky = -1,
      ambientGround = -1, zenith = -1, horizon = -1, fogColor = -1, fogDensity = -1, night = -1, rain = -1, time = -1,
      alpha = -1, shadows = -1, shadowStrength = -1, shadowTexel = -1, shadowMap = -1, lampCount = -1, lampPos = -1,
      lampDir = -1;
  // Compiles one variant by putting #define lines ahead of the shared source. With surface 2 and
  // lamps, the program is named "scene2lamps" and the LAMPS line comes before the SURFACE line.
  bool build(int surface, bool lamps) {
    std::string fragment =
        "#define SURFACE " + std::to_string(surface) + "\n" + shaders::kNoise + shaders::kSceneFragment;
    // The shader is given the same limit to which draw() pads its lamp arrays, so the uploads fit.
    if (lamps) fragment = "#define LAMPS " + std::to_string(DrawList::kMaxLamps) + "\n" + fragment;
    if (!program.build("scene" + std::to_string(surface) + (lamps ? "lamps" : ""), shaders::kSceneVertex, fragment))
      return false;
    auto& p = program;
    viewProj = p.uniform("uViewProj"), lightViewProj = p.uniform("uLightViewProj"), outline = p.uniform("uOutline");
    eye = p.uniform("uEye"), lightDir = p.uniform("uLightDir"), lightColor = p.uniform("uLightColor");
    ambientSky = p.uniform("uAmbientSky"), ambientGround = p.uniform("uAmbientGround"), zenith = p.uniform("uZenith");
    horizon = p.uniform("uHorizon"), fogColor = p.uniform("uFogColor"), fogDensity = p.uniform("uFogDensity");
    night = p.uniform("uNight"), rain = p.uniform("uRain"), time = p.uniform("uTime"), alpha = p.uniform("uAlpha");
    shadows = p.uniform("uShadows"), shadowStrength = p.uniform("uShadowStrength");
    shadowTexel = p.uniform("uShadowTexel"), shadowMap = p.uniform("uShadowMap"), lampCount = p.uniform("uLampCount");
    lampPos = p.uniform("uLampPos"), lampDir = p.uniform("uLampDir");
    return true;
  }
};

// Owns the GL objects made here; its destructor deletes them, so the GL context must still be
// current when the renderer goes.
struct Renderer3D::Impl {
  std::array<LitProgram, kVariants.size()> lit, litLamps;
  std::array<LitProgram, kVariants.size()>* current = &lit;  // this frame's: with headlights or without
  gl::Program shadow, outline, sky, weather, blur;
  std::array<GpuMesh, static_cast<std::size_t>(ModelKind::Count)> models{};
  // The weak pointer lets a mesh die while cached, and tells a living mesh from a new one that
  // landed at the same address.
  struct MeshEntry {
    std::weak_ptr<const engine::Mesh> owner;
    GpuMesh gpu;
  };
  std::unordered_map<const engine::Mesh*, MeshEntry> meshes;
  unsigned instanceBuffer = 0;
  unsigned emptyVao = 0;
  unsigned weatherVao = 0, weatherVbo = 0;
  unsigned shadowFbo = 0, shadowTex = 0;
  Target sceneTarget, history[2];
  // The history picture written in this frame; the other one holds the previous result.
  int historyIndex = 0;
  // False until a blurred frame has been finished, and again after a frame without blur, so that
  // an outdated picture is not blended in.
  bool historyValid = false;
  bool ready = false;
  // A member so that its storage is reused from pass to pass.
  std::vector<Instance> staging;

  ~Impl() {
    for (auto& m : models) m.destroy();
    for (auto& [k, e] : meshes) e.gpu.destroy();
    if (instanceBuffer) glDeleteBuffers(1, &instanceBuffer);
    if (emptyVao) glDeleteVertexArrays(1, &emptyVao);
    if (weatherVao) glDeleteVertexArrays(1, &weatherVao);
    if (weatherVbo) glDeleteBuffers(1, &weatherVbo);
    if (shadowFbo) glDeleteFramebuffers(1, &shadowFbo);
    if (shadowTex) glDeleteTextures(1, &shadowTex);
    sceneTarget.destroy();
    history[0].destroy();
    history[1].destroy();
  }

  // Uploads the model on first use. drawBatches() uses the address of the slot as a grouping key,
  // so the slots must stay where they are.
  const GpuMesh& model(ModelKind k) {
    GpuMesh& g = models[static_cast<std::size_t>(k)];
    if (!g.vao) g = uploadModel(k);
    return g;
  }

  // Needs a non-null pointer. Contents are uploaded once per mesh object, so later edits to the
  // same object do not reach the GPU. An expired entry at this address belongs to an earlier mesh
  // and is replaced. The returned reference holds until the entry is erased.
  const GpuMesh& mesh(const engine::MeshPtr& p) {
    auto it = meshes.find(p.get());
    if (it != meshes.end() && !it->second.owner.expired()) return it->second.gpu;
    if (it != meshes.end()) {
      it->second.gpu.destroy();
      meshes.erase(it);
    }
    MeshEntry e{p, uploadMesh(*p)};
    return meshes.emplace(p.get(), std::move(e)).first->second.gpu;
  }

  // Meshes whose owners are gone leave the GPU.
  void dropOldMeshes() {
    // Runs before the frame's passes, while no reference from mesh() is held.
    for (auto it = meshes.begin(); it != meshes.end();) {
      if (it->second.owner.expired()) {
        it->second.gpu.destroy();
        it = meshes.erase(it);
      } else {
        ++it;
      }
    }
  }

  // Draws the items picked by `take`, grouped into one instanced call per model or mesh (and,
  // when `shaded`, per surface kind, each with its own lit shader; otherwise with the shader
  // in use).
  template <class Pick>
  int drawBatches(const DrawList& list, Pick take, Stats& stats, bool shaded) {
    // Three steps: sort the picked items into groups, upload all instances in one go, then draw
    // each group from its own offset. The result counts instances, while stats counts draw calls.
    int shapes = 0;
    using Key = std::pair<const void*, int>;
    // The standard library has no hash for pairs.
    struct KeyHash {
      std::size_t operator()(const Key& k) const {
        return std::hash<const void*>()(k.first) * 31 + std::size_t(k.second);
      }
    };
    std::unordered_map<Key, std::vector<const DrawItem*>, KeyHash> groups;
    // The map has no dependable order of its own, so this list fixes one. Upload and drawing must
    // both follow it, or groups would read each other's instances.
    std::vector<Key> order;
    for (const DrawItem& it : list.items) {
      if (!take(it)) continue;
      // A mesh is known by its address, a built-in model by that of its slot, which exists even
      // before the model is uploaded.
      const void* shape = it.mesh ? static_cast<const void*>(it.mesh.get())
                                  : static_cast<const void*>(&models[static_cast<std::size_t>(it.model)]);
      // With one shader for all, surfaces need no splitting: a model used with Asphalt and Rock
      // makes one group here, but two when shaded.
      const Key key{shape, shaded ? variantOf(it.surface) : 0};
      auto& g = groups[key];
      if (g.empty()) order.push_back(key);
      g.push_back(&it);
    }
    // Brings groups of the same shader together, so each program is switched to at most once per
    // pass; stable, so they otherwise keep the order in which they appeared.
    if (shaded)
      std::stable_sort(order.begin(), order.end(), [](const Key& a, const Key& b) { return a.second < b.second; });
    // Nearest first in each group, so the depth test spares the shading of what is hidden.
    for (auto& [key, g] : groups)
      std::sort(g.begin(), g.end(), [&](const DrawItem* a, const DrawItem* b) {
        // Measured to the item's origin, the matrix's fourth column. Squared distances sort the
        // same and save the roots.
        const Vec3 da = Vec3(a->world[3]) - list.eye, db = Vec3(b->world[3]) - list.eye;
        return glm::dot(da, da) < glm::dot(db, db);
      });
    staging.clear();
    for (const Key& key : order)
      for (const DrawItem* it : groups[key]) staging.push_back(instanceOf(*it));
    if (staging.empty()) return 0;
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    // Giving the buffer new storage lets draws of an earlier pass still waiting on the GPU keep
    // the data they were issued with.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(staging.size() * sizeof(Instance)), staging.data(),
                 GL_STREAM_DRAW);
    // Counted in instances: after a group of 3, the next one starts at 3 * 148 = 444 bytes.
    std::size_t first = 0;
    // Matches no variant, so the first shaded group always selects its program.
    int bound = -1;
    for (const Key& key : order) {
      const auto& g = groups[key];
      // The items of a group share their shape, so any of them can name it.
      const DrawItem& sample = *g.front();
      if (shaded && key.second != bound) {
        (*current)[static_cast<std::size_t>(key.second)].program.use();
        bound = key.second;
      }
      // Fetched before the vertex array is bound, because a first use uploads the shape, and that
      // changes both the array and buffer bindings.
      const GpuMesh& gm = sample.mesh ? mesh(sample.mesh) : model(sample.model);
      glBindVertexArray(gm.vao);
      glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
      // The instance pointers are stored in the shape's own vertex array and still hold the offset
      // of its last draw, so they are set anew for each group.
      setInstanceLayout(first * sizeof(Instance));
      const auto n = static_cast<GLsizei>(g.size());
      if (gm.indexed)
        glDrawElementsInstanced(GL_TRIANGLES, gm.count, GL_UNSIGNED_INT, nullptr, n);
      else
        glDrawArraysInstanced(GL_TRIANGLES, 0, gm.count, n);
      ++stats.drawCalls;
      shapes += static_cast<int>(g.size());
      first += g.size();
    }
    glBindVertexArray(0);
    return shapes;
  }
};

Renderer3D::Renderer3D() : impl_(std::make_unique<Impl>()) {}
// Defined here because unique_ptr can delete Impl only where its full type is known.
Renderer3D::~Renderer3D() = default;

// Returns false if a shader fails, leaving ready unset. A shadow map that cannot be made is not
// fatal.
bool Renderer3D::init() {
  Impl& r = *impl_;
  bool ok = true;
  for (std::size_t i = 0; i < kVariants.size(); ++i) {
    // build() stands on the left of && so that it runs even after an earlier failure; the other
    // way round, the first failure would skip the rest.
    ok = r.lit[i].build(kVariants[i], false) && ok;
    ok = r.litLamps[i].build(kVariants[i], true) && ok;
  }
  ok = r.shadow.build("shadow", shaders::kShadowVertex, shaders::kShadowFragment) && ok;
  ok = r.outline.build("outline", shaders::kSceneVertex, shaders::kOutlineFragment) && ok;
  ok = r.sky.build("sky", shaders::kSkyVertex, std::string(shaders::kNoise) + shaders::kSkyFragment) && ok;
  ok = r.weather.build("weather", shaders::kWeatherVertex, shaders::kWeatherFragment) && ok;
  ok = r.blur.build("blur", shaders::kPostVertex, shaders::kBlurFragment) && ok;
  if (!ok) return false;
  glGenBuffers(1, &r.instanceBuffer);
  // For the passes that draw a screen-covering triangle without vertex data: core OpenGL still
  // demands a bound vertex array.
  glGenVertexArrays(1, &r.emptyVao);

  // The shadow map: a depth texture compared in the lookup, filtered between texels.
  glGenTextures(1, &r.shadowTex);
  glBindTexture(GL_TEXTURE_2D, r.shadowTex);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowSize, kShadowSize, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
               nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  // A lookup passes, meaning lit, where the point is no farther from the sun than the nearest
  // shape recorded there.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &r.shadowFbo);
  glBindFramebuffer(GL_FRAMEBUFFER, r.shadowFbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, r.shadowTex, 0);
  const GLenum none = GL_NONE;
  // There is no colour picture attached, so colour writing and reading are switched off; otherwise
  // the framebuffer may count as incomplete.
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  const bool shadowOk = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glBindTexture(GL_TEXTURE_2D, 0);
  if (!shadowOk) {
    engine::log::error("3D renderer: the shadow map could not be made; drawing without shadows");
    glDeleteFramebuffers(1, &r.shadowFbo);
    // A zero here is what makes draw() skip the shadow pass and tell the shaders so.
    r.shadowFbo = 0;
  }

  // Seeds of the raindrops and snowflakes: a fixed random spread in the unit box.
  std::vector<float> seeds(static_cast<std::size_t>(kWeatherDrops) * 4);
  engine::FixedSequence spread{0x2545f491u};
  for (float& f : seeds) f = spread.next();
  glGenVertexArrays(1, &r.weatherVao);
  glBindVertexArray(r.weatherVao);
  glGenBuffers(1, &r.weatherVbo);
  glBindBuffer(GL_ARRAY_BUFFER, r.weatherVbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(seeds.size() * sizeof(float)), seeds.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, 4 * sizeof(float), nullptr);
  // One seed of four numbers per drop, shared by the six corners of its quad.
  glVertexAttribDivisor(0, 1);
  glBindVertexArray(0);
  r.ready = true;
  return true;
}

// Draws into the given rectangle of target_. The counts are reset first, so an empty rectangle
// reports zeros.
void Renderer3D::draw(const DrawList& list, int x, int y, int width, int height) {
  Impl& r = *impl_;
  stats_ = {};
  if (width <= 0 || height <= 0) return;
  // Blur is limited to pictures starting at (0, 0). The targets are made last in the chain, so
  // they take no memory until a frame wants blur; if one fails, the frame is drawn directly.
  const bool blurring = r.ready && list.hasCamera && list.motionBlur > 0.01f && x == 0 && y == 0 &&
                        r.sceneTarget.make(width, height, true) && r.history[0].make(width, height, false) &&
                        r.history[1].make(width, height, false);
  if (!blurring) r.historyValid = false;

  // Clearing heeds the scissor but not the viewport; without it, the clear would wipe the target
  // outside the rectangle too.
  glEnable(GL_SCISSOR_TEST);
  glScissor(x, y, width, height);
  glViewport(x, y, width, height);
  const engine::Color bg = list.hasCamera ? list.sky.horizon : list.background;
  if (!r.ready || !list.hasCamera) {
    glClearColor(list.background.r, list.background.g, list.background.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    return;
  }
  r.dropOldMeshes();
  // The world's axes are left-handed (x right, y up, z ahead): faces that look at the camera
  // reach the screen wound clockwise.
  glFrontFace(GL_CW);

  // ---- the sun's view: the shadow map round the ground the camera looks at ----
  const Vec3 lightDir = glm::normalize(list.light.direction);
  // The map is centred 75 * 0.55 = 41.25 m ahead on the level heading, since ground behind the
  // camera matters less. The tiny x keeps normalize() from dividing by zero when the camera looks
  // straight down.
  Vec3 focus =
      list.eye + glm::normalize(Vec3(list.forward.x, 0, list.forward.z) + Vec3(1e-4f, 0, 0)) * (kShadowReach * 0.55f);
  focus.y = list.eye.y - 2;
  // The up direction must not run along the view direction, so a nearly vertical sun takes z
  // instead of y.
  const Vec3 upHint = std::abs(lightDir.y) > 0.95f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
  Mat4 lightView = glm::lookAtRH(focus - lightDir * 160.0f, focus, upHint);
  // Snapped to whole texels, so the shadows' edges stand still as the camera moves.
  {
    // One texel is 150 / 1536, about 0.098 m. The world's origin is moved onto a whole texel: at x
    // = 1.0 the remainder is about 0.023, so it shifts to about 0.977. The grid then stays fixed
    // to the world for a given light direction.
    const float texel = 2 * kShadowReach / kShadowSize;
    engine::Vec4 o = lightView * engine::Vec4(0, 0, 0, 1);
    Vec3 snap(std::fmod(o.x, texel), std::fmod(o.y, texel), 0);
    lightView = glm::translate(Mat4(1), -snap) * lightView;
  }
  // The sun's camera stands 160 m from the focus, so a depth of 1 to 320 m reaches about as far
  // before it as beyond.
  const Mat4 lightProj = glm::orthoRH_NO(-kShadowReach, kShadowReach, -kShadowReach, kShadowReach, 1.0f, 320.0f);
  const Mat4 lightViewProj = lightProj * lightView;
  const bool shadows = list.light.shadows && r.shadowFbo && list.light.intensity > 0.02f;
  if (shadows) {
    glBindFramebuffer(GL_FRAMEBUFFER, r.shadowFbo);
    glViewport(0, 0, kShadowSize, kShadowSize);
    // The picture's rectangle would otherwise cut off part of the shadow map.
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depths slightly away from the sun, so lit surfaces do not speckle
    // themselves with shadow through rounding.
    glPolygonOffset(1.5f, 3.0f);
    r.shadow.use();
    glUniformMatrix4fv(r.shadow.uniform("uViewProj"), 1, GL_FALSE, &lightViewProj[0][0]);
    stats_.shadowShapes = r.drawBatches(
        list,
        [&](const DrawItem& it) {
          // inView is not asked, because a shape outside the picture can still throw its shadow
          // into it.
          if (!it.castsShadow) return false;
          Vec3 c;
          float rad;
          boundingSphere(it, c, rad);
          // The sun's camera looks down its negative z, so -lp.z is the distance from it. Each
          // limit is widened by the radius: a shape of radius 2 still counts at 76 m sideways, as
          // it reaches inside the 75 m edge.
          engine::Vec4 lp = lightView * engine::Vec4(c, 1);
          return std::abs(lp.x) < kShadowReach + rad && std::abs(lp.y) < kShadowReach + rad && -lp.z > 1 - rad &&
                 -lp.z < 320 + rad;
        },
        stats_, false);
    glDisable(GL_POLYGON_OFFSET_FILL);
  }

  // ---- the picture: into the offscreen target while blurring, else straight to the target ----
  glBindFramebuffer(GL_FRAMEBUFFER, blurring ? r.sceneTarget.fbo : target_);
  const int vx = blurring ? 0 : x, vy = blurring ? 0 : y;
  glViewport(vx, vy, width, height);
  glEnable(GL_SCISSOR_TEST);
  glScissor(vx, vy, width, height);
  glClearColor(bg.r, bg.g, bg.b, 1);
  // A clear leaves the depth buffer untouched while depth writing is off.
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);

  const Mat4 viewProj = list.projection * list.view;
  const engine::Color lc = list.light.color * list.light.intensity;
  const engine::Color amb = list.light.ambient;
  const engine::Color groundAmb = amb * 0.55f + list.sky.ground * 0.15f;
  std::vector<float> lampPos, lampDir;
  for (const DrawList::Lamp& l : list.lamps) {
    lampPos.insert(lampPos.end(), {l.at.x, l.at.y, l.at.z, l.reach});
    lampDir.insert(lampDir.end(), {l.direction.x, l.direction.y, l.direction.z, 0});
  }
  // Lamps beyond kMaxLamps are ignored: the arrays may grow longer, but the uploads below take
  // only the first kMaxLamps entries.
  const auto lamps = static_cast<GLsizei>(std::min(list.lamps.size(), DrawList::kMaxLamps));
  while (lampPos.size() < 4 * DrawList::kMaxLamps) {  // the unused ones stand far below, reaching nowhere
    lampPos.insert(lampPos.end(), {0, -1e5f, 0, 1});
    lampDir.insert(lampDir.end(), {0, -1, 0, 0});
  }
  // Frames without lamps use the variants compiled without lamp code.
  r.current = lamps > 0 ? &r.litLamps : &r.lit;
  // The heading on the ground plan, or straight along z when the camera looks almost vertically
  // and has none.
  engine::Vec2 ahead(list.forward.x, list.forward.z);
  ahead = glm::length(ahead) > 1e-4f ? glm::normalize(ahead) : engine::Vec2(0, 1);
  const engine::Vec4 bendAxes(ahead.x, ahead.y, ahead.y, -ahead.x);  // the right of ahead in the left-handed plan
  // Shared by the lit shaders and the outline, so that the outline bends with the car it
  // surrounds.
  auto setBend = [&](const gl::Program& p) {
    glUniform3f(p.uniform("uBendEye"), list.eye.x, list.eye.y, list.eye.z);
    glUniform4f(p.uniform("uBendAxes"), bendAxes.x, bendAxes.y, bendAxes.z, bendAxes.w);
    glUniform2f(p.uniform("uBend"), list.bendVertical, list.bendSideways);
  };
  // Uniforms belong to their program, so each variant needs the full set before drawBatches()
  // switches between them.
  for (LitProgram& p : *r.current) {
    p.program.use();
    setBend(p.program);
    glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, &viewProj[0][0]);
    glUniformMatrix4fv(p.lightViewProj, 1, GL_FALSE, &lightViewProj[0][0]);
    // The outline program uses the same vertex shader; zero here keeps lit shapes at their true
    // size.
    glUniform1f(p.outline, 0);
    glUniform3f(p.eye, list.eye.x, list.eye.y, list.eye.z);
    glUniform3f(p.lightDir, lightDir.x, lightDir.y, lightDir.z);
    glUniform3f(p.lightColor, lc.r, lc.g, lc.b);
    glUniform3f(p.ambientSky, amb.r, amb.g, amb.b);
    glUniform3f(p.ambientGround, groundAmb.r, groundAmb.g, groundAmb.b);
    glUniform3f(p.zenith, list.sky.zenith.r, list.sky.zenith.g, list.sky.zenith.b);
    glUniform3f(p.horizon, list.sky.horizon.r, list.sky.horizon.g, list.sky.horizon.b);
    glUniform3f(p.fogColor, list.fog.color.r, list.fog.color.g, list.fog.color.b);
    glUniform1f(p.fogDensity, list.fog.density);
    glUniform1f(p.night, list.night);
    glUniform1f(p.rain, list.rain);
    // Wrapped each hour, because a float holding a large time would move in visible steps.
    glUniform1f(p.time, static_cast<float>(std::fmod(list.time, 3600.0)));
    glUniform1f(p.alpha, 1);
    glUniform1i(p.shadows, shadows ? 1 : 0);
    glUniform1f(p.shadowStrength, list.light.shadowStrength);
    glUniform1f(p.shadowTexel, 1.0f / kShadowSize);
    // The texture unit on which the shadow map is bound below.
    glUniform1i(p.shadowMap, 0);
    glUniform1i(p.lampCount, lamps);
    if (lamps > 0) {
      glUniform4fv(p.lampPos, static_cast<GLsizei>(DrawList::kMaxLamps), lampPos.data());
      glUniform4fv(p.lampDir, static_cast<GLsizei>(DrawList::kMaxLamps), lampDir.data());
    }
  }
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, r.shadowTex);

  stats_.shapes = r.drawBatches(
      list, [](const DrawItem& it) { return it.inView && it.color.a >= 1; }, stats_, true);

  // The player's car in a bright outline: its back faces pushed out round it.
  glEnable(GL_CULL_FACE);
  // With clockwise fronts, culling them leaves the far sides of the enlarged shell; the depth test
  // hides these behind the car except round its edge.
  glCullFace(GL_FRONT);
  r.outline.use();
  setBend(r.outline);
  glUniformMatrix4fv(r.outline.uniform("uViewProj"), 1, GL_FALSE, &viewProj[0][0]);
  glUniform1f(r.outline.uniform("uOutline"), 0.035f);
  glUniform4f(r.outline.uniform("uOutlineColor"), 1.0f, 0.88f, 0.2f, 1);
  // The returned count is dropped, so the player's car is not counted twice among the shapes,
  // though the extra draw calls are.
  r.drawBatches(
      list, [](const DrawItem& it) { return it.player && it.inView && it.color.a >= 1; }, stats_, false);
  glDisable(GL_CULL_FACE);

  // ---- the sky, where nothing stands in front of it ----
  if (list.sky.drawn) {
    // The depth test stays on but nothing is written, so the sky fills just the gaps left by the
    // solid shapes.
    glDepthMask(GL_FALSE);
    r.sky.use();
    const Mat4 inv = glm::inverse(viewProj);
    glUniformMatrix4fv(r.sky.uniform("uInvViewProj"), 1, GL_FALSE, &inv[0][0]);
    glUniform3f(r.sky.uniform("uEye"), list.eye.x, list.eye.y, list.eye.z);
    glUniform3f(r.sky.uniform("uZenith"), list.sky.zenith.r, list.sky.zenith.g, list.sky.zenith.b);
    glUniform3f(r.sky.uniform("uHorizon"), list.sky.horizon.r, list.sky.horizon.g, list.sky.horizon.b);
    glUniform3f(r.sky.uniform("uGround"), list.fog.color.r, list.fog.color.g, list.fog.color.b);
    glUniform3f(r.sky.uniform("uLightDir"), lightDir.x, lightDir.y, lightDir.z);
    // The sun's disc stays brighter than its light: an intensity of 0.2 gives 0.5, and from 0.7 up
    // it is the full colour.
    const engine::Color sun = list.light.color * std::min(1.0f, list.light.intensity + 0.3f);
    glUniform3f(r.sky.uniform("uSunColor"), sun.r, sun.g, sun.b);
    glUniform1f(r.sky.uniform("uStars"), list.sky.stars);
    glUniform1f(r.sky.uniform("uClouds"), list.sky.clouds);
    glUniform1f(r.sky.uniform("uNight"), list.night);
    glUniform1f(r.sky.uniform("uTime"), static_cast<float>(std::fmod(list.time, 3600.0)));
    glBindVertexArray(r.emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats_.drawCalls;
    glDepthMask(GL_TRUE);
  }

  // ---- see-through shapes, without hiding one another ----
  glEnable(GL_BLEND);
  // Alpha has its own factors so that an opaque target stays opaque: 0.5 over 1 gives 0.5 + 0.5 =
  // 1, where the colour's factors would give 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  glBindTexture(GL_TEXTURE_2D, r.shadowTex);
  for (LitProgram& p : *r.current) {
    p.program.use();
    // Stays set in the programs after this frame; the set-up above returns it to 1 before solid
    // shapes are drawn again.
    glUniform1f(p.alpha, 0.75f);
  }
  r.drawBatches(
      list, [](const DrawItem& it) { return it.inView && it.color.a < 1; }, stats_, true);

  // ---- rain or snow round the camera ----
  for (int kind = 0; kind < 2; ++kind) {
    // Rain first, then snow; with both amounts above zero, both are drawn.
    const float amount = kind == 0 ? list.rain : list.snow;
    if (amount <= 0) continue;
    r.weather.use();
    glUniformMatrix4fv(r.weather.uniform("uViewProj"), 1, GL_FALSE, &viewProj[0][0]);
    glUniform3f(r.weather.uniform("uEye"), list.eye.x, list.eye.y, list.eye.z);
    // The first two columns of the inverse view are the camera's right and up in the world, from
    // which the drops' quads can be turned to face it.
    const Mat4 camToWorld = glm::inverse(list.view);
    const Vec3 right(camToWorld[0]), up(camToWorld[1]);
    glUniform3f(r.weather.uniform("uRight"), right.x, right.y, right.z);
    glUniform3f(r.weather.uniform("uUp"), up.x, up.y, up.z);
    glUniform1f(r.weather.uniform("uTime"), static_cast<float>(std::fmod(list.time, 1000.0)));
    glUniform1i(r.weather.uniform("uSnow"), kind);
    // Dims the drops with the scene, down to 0.35 in darkness: intensity 0.2 with ambient green
    // 0.2 gives 0.35 + 0.65 * 0.4 = 0.61.
    const float lift = 0.35f + 0.65f * std::min(1.0f, list.light.intensity + list.light.ambient.g);
    if (kind == 0)
      glUniform3f(r.weather.uniform("uTint"), 0.78f * lift, 0.82f * lift, 0.88f * lift);
    else
      glUniform3f(r.weather.uniform("uTint"), 0.97f * lift, 0.98f * lift, 1.0f * lift);
    glBindVertexArray(r.weatherVao);
    // An amount of 0.5 draws 1500 drops; anything above 1 is held at 3000.
    glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(kWeatherDrops * std::clamp(amount, 0.0f, 1.0f)));
    ++stats_.drawCalls;
  }
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);

  // ---- the motion blur: smear and blend, keep the result for the next frame, show it ----
  if (blurring) {
    // Two pictures take turns because a texture cannot be read while it is being drawn into.
    Target& out = r.history[r.historyIndex];
    Target& last = r.history[1 - r.historyIndex];
    glBindFramebuffer(GL_FRAMEBUFFER, out.fbo);
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    r.blur.use();
    glUniform1i(r.blur.uniform("uScene"), 0);
    glUniform1i(r.blur.uniform("uHistory"), 1);
    glUniform1f(r.blur.uniform("uAmount"), list.motionBlur);
    // How much of the previous result remains: a blur of 0.8 keeps 0.44. Zero on the first blurred
    // frame, when there is none to keep.
    glUniform1f(r.blur.uniform("uKeep"), r.historyValid ? 0.55f * list.motionBlur : 0.0f);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, last.color);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, r.sceneTarget.color);
    glBindVertexArray(r.emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats_.drawCalls;
    glBindVertexArray(0);
    // The finished picture is copied pixel for pixel to the real target, while the original stays
    // behind as the next frame's history.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, out.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target_);
    glBlitFramebuffer(0, 0, width, height, x, y, x + width, y + height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, target_);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
    // This frame's result becomes the last one, and the older picture is overwritten next.
    r.historyIndex = 1 - r.historyIndex;
    r.historyValid = true;
  }
  glBindTexture(GL_TEXTURE_2D, 0);
  // Leaves a known state for whatever draws next: counter-clockwise fronts, no depth test or
  // scissor, blending on, and the viewport back on the given rectangle.
  glFrontFace(GL_CCW);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_SCISSOR_TEST);
  glEnable(GL_BLEND);
  glViewport(x, y, width, height);
}

// Waits until the GPU has carried out the commands issued so far.
void Renderer3D::finish() { glFinish(); }

// GL gives null for these strings when it cannot answer, for instance without a current context;
// the text then reads "unknown / OpenGL ?".
std::string Renderer3D::deviceName() {
  const GLubyte* r = glGetString(GL_RENDERER);
  const GLubyte* v = glGetString(GL_VERSION);
  return std::string(r ? reinterpret_cast<const char*>(r) : "unknown") + " / OpenGL " +
         (v ? reinterpret_cast<const char*>(v) : "?");
}

}  // namespace client
