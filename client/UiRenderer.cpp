/*
 * Lays out the world's interface, turns it into a list of boxes, triangles and texts, and draws
 * that list in order as triangles in pixel coordinates. One shader handles all three, choosing by
 * a mode stored in each vertex, so items of different kinds share a draw call. Batch sends its
 * vertices only when the glyph texture changes, before a picture drawer runs and at the end, which
 * keeps later items on top of earlier ones. The program is built on the first draw, so a GL
 * context must be current by then.
 */
#include "client/UiRenderer.h"

// Has to come before glext.h, which otherwise leaves out the prototypes of newer calls such as
// glGenBuffers.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "client/Font.h"
#include "client/GlProgram.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiLayout.h"

namespace client {
namespace {

// One vertex: position, atlas coordinate (a box's outline width in u), colour, the point
// relative to a box's centre, and the box's half size, corner radius and the mode: 0 solid,
// 1 glyph, 2 box.
struct Vertex {
  // flush() hands these to the shader as runs of neighbours: x y, u v, r to a, lx ly, and hx to
  // mode as one vec4. Fields may not be reordered within a run. The mode is a float, so the shader
  // tests it against 0.5 and 1.5 rather than for equality.
  float x, y, u, v, r, g, b, a, lx, ly, hx, hy, radius, mode;
};

// Pixels map to clip space without a flip, so y = 0 is the bottom edge; on a screen 800 wide, x =
// 200 becomes -0.5.
const char* kVertexBody = R"(
ATTR vec2 aPos; ATTR vec2 aUv; ATTR vec4 aColor; ATTR vec2 aLocal; ATTR vec4 aBox;
uniform vec2 uScreen;
VARY_OUT vec2 vUv; VARY_OUT vec4 vColor; VARY_OUT vec2 vLocal; VARY_OUT vec4 vBox;
void main() {
  vUv = aUv; vColor = aColor; vLocal = aLocal; vBox = aBox;
  gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Boxes are a signed distance to a rounded rectangle, a pixel of soft edge wide.
const char* kFragmentBody = R"(
uniform sampler2D uAtlas;
VARY_IN vec2 vUv; VARY_IN vec4 vColor; VARY_IN vec2 vLocal; VARY_IN vec4 vBox;
void main() {
  vec4 c = vColor;
  if (vBox.w > 1.5) {
    vec2 q = abs(vLocal) - vBox.xy + vec2(vBox.z);
    float d = length(max(q, vec2(0.0))) + min(max(q.x, q.y), 0.0) - vBox.z;
    float cover = clamp(0.5 - d, 0.0, 1.0);
    if (vUv.x > 0.0) cover *= clamp(0.5 + d + vUv.x, 0.0, 1.0);
    c.a *= cover;
  } else if (vBox.w > 0.5) {
    c.a *= COVER(TEX(uAtlas, vUv));
  }
  FRAG = c;
}
)";

// Attribute locations, bound by name when the program is built, since GLSL 1.20 cannot state them
// in the source.
enum Attribute { kPos, kUv, kColor, kLocal, kBox };

struct Program {
  gl::Program shader;
  GLuint id = 0, vao = 0, vbo = 0;
  GLint screen = -1, atlas = -1;
  bool useVao = false;
  // Remembers a failed build, so that it is not tried again on every frame.
  bool failed = false;
};

// The program for this context: GLSL 3.30 core, ES 3.00, or 1.20 for an OpenGL 2.1 context.
// Made once and kept for the whole run: it is never destroyed, as the context it belongs to
// may be gone by the time the program ends.
Program& program(const Font& font) {
  static Program& p = *new Program;
  if (p.id || p.failed) return p;
  const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  const bool es = version && std::strstr(version, "OpenGL ES");
  GLint major = 0, minor = 0;
  glGetIntegerv(GL_MAJOR_VERSION, &major);
  glGetIntegerv(GL_MINOR_VERSION, &minor);
  // Contexts before 3.0 do not know the version queries and raise an error, so they count as 2.1.
  if (glGetError() != GL_NO_ERROR) major = 2, minor = 1;
  // A desktop 3.0 to 3.2 context gets the GLSL 1.20 sources but still uses a vertex array object
  // below.
  const bool modern = major > 3 || (major == 3 && minor >= 3);
  // The glyph's coverage sits in the red or the alpha channel, depending on the font's texture.
  const std::string cover = font.redChannel() ? "#define COVER(c) (c).r\n" : "#define COVER(c) (c).a\n";
  std::string vs, fs;
  if (es) {
    vs = "#version 300 es\n#define ATTR in\n#define VARY_OUT out\n";
    fs = "#version 300 es\nprecision mediump float;\n#define VARY_IN in\nout vec4 fragColor;\n#define FRAG fragColor\n"
         "#define TEX texture\n";
  } else if (modern) {
    vs = "#version 330 core\n#define ATTR in\n#define VARY_OUT out\n";
    fs = "#version 330 core\n#define VARY_IN in\nout vec4 fragColor;\n#define FRAG fragColor\n#define TEX texture\n";
  } else {
    vs = "#version 120\n#define ATTR attribute\n#define VARY_OUT varying\n";
    fs = "#version 120\n#define VARY_IN varying\n#define FRAG gl_FragColor\n#define TEX texture2D\n";
  }
  // The #version line must stay first in each source, so the COVER macro goes after the fragment
  // header.
  if (!p.shader.buildAsWritten(
          "interface", vs + kVertexBody, fs + cover + kFragmentBody,
          {{kPos, "aPos"}, {kUv, "aUv"}, {kColor, "aColor"}, {kLocal, "aLocal"}, {kBox, "aBox"}})) {
    p.failed = true;
    return p;
  }
  p.id = p.shader.id();
  p.screen = glGetUniformLocation(p.id, "uScreen");
  p.atlas = glGetUniformLocation(p.id, "uAtlas");
  p.useVao = es || major >= 3;
  if (p.useVao) glGenVertexArrays(1, &p.vao);
  glGenBuffers(1, &p.vbo);
  return p;
}

class Batch {
 public:
  explicit Batch(const Program& p) : p_(p) {}

  void solid(engine::Vec2 a, engine::Vec2 b, engine::Vec2 c, engine::Color col) {
    for (engine::Vec2 q : {a, b, c}) v_.push_back(Vertex{q.x, q.y, 0, 0, col.r, col.g, col.b, col.a, 0, 0, 0, 0, 0, 0});
  }
  // A border of 0 fills the box. With a border of 2 only a ring is left: coverage is half on the
  // edge, full 1 pixel in, half again at 2 and gone at 2.5.
  void box(const engine::Rect& r, engine::Color col, float radius, float border) {
    // One pixel of margin all round for the soft edge.
    const float cx = r.x + r.width / 2, cy = r.y + r.height / 2, hx = r.width / 2, hy = r.height / 2;
    const float x0 = r.x - 1, y0 = r.y - 1, x1 = r.x + r.width + 1, y1 = r.y + r.height + 1;
    auto vert = [&](float x, float y) {
      return Vertex{x, y, border, 0, col.r, col.g, col.b, col.a, x - cx, y - cy, hx, hy, radius, 2};
    };
    quad(vert(x0, y0), vert(x1, y0), vert(x1, y1), vert(x0, y1));
  }
  void glyph(unsigned texture, const Font::Quad& q, engine::Color col) {
    // Only glyphs sample the atlas, so boxes and triangles never force a flush. The waiting
    // vertices must go out before the texture changes, or their glyphs would be read from the
    // wrong atlas.
    if (texture != texture_) {
      flush();
      texture_ = texture;
    }
    auto vert = [&](float x, float y, float u, float v) {
      return Vertex{x, y, u, v, col.r, col.g, col.b, col.a, 0, 0, 0, 0, 0, 1};
    };
    quad(vert(q.x0, q.y0, q.u0, q.v0), vert(q.x1, q.y0, q.u1, q.v0), vert(q.x1, q.y1, q.u1, q.v1),
         vert(q.x0, q.y1, q.u0, q.v1));
  }

  void flush() {
    if (v_.empty()) return;
    glBindTexture(GL_TEXTURE_2D, texture_);
    glBindBuffer(GL_ARRAY_BUFFER, p_.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v_.size() * sizeof(Vertex)), v_.data(), GL_STREAM_DRAW);
    auto attr = [](GLuint index, int n, std::size_t offset) {
      glEnableVertexAttribArray(index);
      // With a buffer bound, GL takes the pointer argument as a byte offset into it.
      glVertexAttribPointer(index, n, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offset));
    };
    attr(kPos, 2, offsetof(Vertex, x));
    attr(kUv, 2, offsetof(Vertex, u));
    attr(kColor, 4, offsetof(Vertex, r));
    attr(kLocal, 2, offsetof(Vertex, lx));
    attr(kBox, 4, offsetof(Vertex, hx));
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(v_.size()));
    for (GLuint i : {kPos, kUv, kColor, kLocal, kBox}) glDisableVertexAttribArray(i);
    v_.clear();
  }

 private:
  void quad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d) {
    // Splits the quad along a to c, so the corners must be given in order round its outline.
    v_.insert(v_.end(), {a, b, c, a, c, d});
  }
  const Program& p_;
  std::vector<Vertex> v_;
  unsigned texture_ = 0;
};

// The program, buffer and blending the interface draws with (again after a picture drawer).
void useProgram(const Program& p, float W, float H, int width, int height) {
  glViewport(0, 0, width, height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(p.id);
  if (p.useVao) glBindVertexArray(p.vao);
  glUniform2f(p.screen, W, H);
  // The sampler reads unit 0, and making that unit active lets flush() bind its texture there.
  glUniform1i(p.atlas, 0);
  glActiveTexture(GL_TEXTURE0);
}

}  // namespace

void drawUi(engine::World& world, const Font& font, int width, int height, const engine::InputField* caret,
            const PictureDrawer& pictures) {
  const float W = static_cast<float>(width), H = static_cast<float>(height);
  const engine::UiLayout layout = engine::layOutUi(world, W, H);
  engine::UiPointerView pointer = engine::UiPointerView::of(world);
  pointer.focus = caret;
  const engine::UiDrawList list = engine::buildUiDrawList(world, layout, pointer);

  Program& p = program(font);
  if (!p.id) return;
  useProgram(p, W, H, width, height);

  Batch batch(p);
  for (const engine::UiDraw& d : list.items) {
    switch (d.kind) {
      case engine::UiDraw::Kind::Box:
        if (d.picture && pictures)
          if (const auto* raw = d.owner.get() ? d.owner->getComponent<engine::RawImage>() : nullptr) {
            // Items queued earlier lie under the picture, so they have to be drawn first.
            batch.flush();
            const bool drawn = pictures(*raw, d.rect);
            // The picture drawer may have changed any GL state, even when it returns false and the
            // plain box is drawn instead.
            useProgram(p, W, H, width, height);
            if (drawn) break;
          }
        batch.box(d.rect, d.color, d.radius, d.border);
        break;
      case engine::UiDraw::Kind::Triangle:
        batch.solid(d.a, d.b, d.c, d.color);
        break;
      case engine::UiDraw::Kind::Text:
        font.layOut(d.text, d.rect, d.size, d.style, d.anchor, d.wrap,
                    [&](const Font::Quad& q) { batch.glyph(font.texture(d.style), q, d.color); });
        break;
    }
  }
  batch.flush();

  // Bindings are cleared, but blending stays on and depth testing off for whatever draws next.
  glBindTexture(GL_TEXTURE_2D, 0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  if (p.useVao) glBindVertexArray(0);
  glUseProgram(0);
}

}  // namespace client
