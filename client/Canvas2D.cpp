/*
 * Gathers coloured triangles on the CPU and sends them to OpenAL's sibling OpenGL in batches.
 * Shapes and glyphs become vertices in one list, and a batch lasts until a different texture is
 * asked for or end() is called; flush() then uploads and draws it. The texture and the coverage
 * channel are read at flush time, so waiting vertices must be drawn before either changes. Call
 * init() once, then begin(), the drawing calls and end() for each frame.
 */
#include "client/Canvas2D.h"

#include <algorithm>
#include <cstddef>

#include "client/Font.h"
#include "client/Gl.h"

namespace client {
namespace {

// Maps pixels to clip space: on an 800 pixel wide target x = 0 gives -1, 400 gives 0 and 800 gives
// 1. Both spaces have y up, so nothing is flipped.
const char* kVertex = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The texture only scales alpha; the colour comes from the vertices alone.
const char* kFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform int uTextured;
uniform int uRed;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
  vec4 t = texture(uTexture, vUv);
  float cover = uTextured == 1 ? (uRed == 1 ? t.r : t.a) : 1.0;
  fragColor = vec4(vColor.rgb, vColor.a * cover);
}
)";

}  // namespace

Canvas2D::~Canvas2D() { buffers_.destroy(); }

bool Canvas2D::init() {
  if (!program_.build("canvas", kVertex, kFragment)) return false;
  uScreen_ = program_.uniform("uScreen");
  uTextured_ = program_.uniform("uTextured");
  uTexture_ = program_.uniform("uTexture");
  uRed_ = program_.uniform("uRed");
  buffers_.create(false, false);
  glBindVertexArray(buffers_.vao);
  glBindBuffer(GL_ARRAY_BUFFER, buffers_.vbo);
  glEnableVertexAttribArray(0);
  // The vertex array records these pointers with the buffer bound now, so flush() need not set
  // them again. The locations must match those in kVertex.
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, x)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, u)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, r)));
  glBindVertexArray(0);
  return true;
}

void Canvas2D::begin(int width, int height) {
  width_ = width;
  height_ = height;
  vertices_.clear();
  texture_ = 0;
  glViewport(0, 0, width, height);
  // Without a depth test later shapes cover earlier ones, and without culling either winding
  // shows.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that an opaque target stays opaque: 0.5 over 1 gives 0.5 + 1 *
  // 0.5 = 1, where GL_SRC_ALPHA would give 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

void Canvas2D::end() { flush(); }

// Must run before the new vertices are added, or they would be drawn with the old texture.
void Canvas2D::use(unsigned texture) {
  if (texture == texture_) return;
  flush();
  texture_ = texture;
}

void Canvas2D::flush() {
  if (vertices_.empty() || !program_.ready()) {
    // Dropped even when nothing can be drawn, so the list does not grow.
    vertices_.clear();
    return;
  }
  program_.use();
  glUniform2f(uScreen_, static_cast<float>(width_), static_cast<float>(height_));
  glUniform1i(uTextured_, texture_ ? 1 : 0);
  glUniform1i(uTexture_, 0);
  glUniform1i(uRed_, redCoverage_ ? 1 : 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glBindVertexArray(buffers_.vao);
  glBindBuffer(GL_ARRAY_BUFFER, buffers_.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
               GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
  glBindVertexArray(0);
  glBindTexture(GL_TEXTURE_2D, 0);
  vertices_.clear();
}

void Canvas2D::fillRect(const engine::Rect& r, engine::Color c) {
  if (c.a <= 0 || r.width <= 0 || r.height <= 0) return;
  const engine::Vec2 a(r.x, r.y), b(r.x + r.width, r.y), d(r.x + r.width, r.y + r.height), e(r.x, r.y + r.height);
  triangle(a, b, d, c);
  triangle(a, d, e, c);
}

void Canvas2D::triangle(engine::Vec2 a, engine::Vec2 b, engine::Vec2 c, engine::Color color) {
  if (color.a <= 0) return;
  use(0);
  for (engine::Vec2 p : {a, b, c}) vertices_.push_back({p.x, p.y, 0, 0, color.r, color.g, color.b, color.a});
}

void Canvas2D::coverageQuad(unsigned texture, engine::Vec2 lo, engine::Vec2 hi, engine::Vec2 uvLo, engine::Vec2 uvHi,
                            engine::Color color) {
  // Texture 0 means flat colour here, so a glyph without a texture would show as a solid block.
  if (color.a <= 0 || !texture) return;
  use(texture);
  const Vertex v00{lo.x, lo.y, uvLo.x, uvLo.y, color.r, color.g, color.b, color.a};
  const Vertex v10{hi.x, lo.y, uvHi.x, uvLo.y, color.r, color.g, color.b, color.a};
  const Vertex v11{hi.x, hi.y, uvHi.x, uvHi.y, color.r, color.g, color.b, color.a};
  const Vertex v01{lo.x, hi.y, uvLo.x, uvHi.y, color.r, color.g, color.b, color.a};
  vertices_.insert(vertices_.end(), {v00, v10, v11, v00, v11, v01});
}

void Canvas2D::text(const Font& font, std::string_view utf8, const engine::Rect& r, float size,
                    engine::TextAnchor anchor, engine::Color color) {
  const unsigned atlas = font.texture(engine::FontStyle::Bold);
  // Flushes before redCoverage_ changes, since the waiting vertices need the old value.
  if (atlas != texture_) flush();
  redCoverage_ = font.redChannel();
  font.layOut(utf8, r, size, engine::FontStyle::Bold, anchor, false, [&](const Font::Quad& q) {
    coverageQuad(atlas, {q.x0, q.y0}, {q.x1, q.y1}, {q.u0, q.v0}, {q.u1, q.v1}, color);
  });
}

float Canvas2D::textWidth(const Font& font, std::string_view utf8, float size) {
  // Starts inside out, so text that yields no quads measures 0; quads over 2..10 and 11..19
  // measure 17.
  float lo = 1e9f, hi = -1e9f;
  font.layOut(utf8, {0, 0, 1e6f, size * 2}, size, engine::FontStyle::Bold, engine::TextAnchor::MiddleLeft, false,
              [&](const Font::Quad& q) {
                lo = std::min(lo, q.x0);
                hi = std::max(hi, q.x1);
              });
  return hi > lo ? hi - lo : 0.0f;
}

}  // namespace client
