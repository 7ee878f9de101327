/*
 * Uploads the two baked glyph atlases as GL textures and turns strings into positioned quads that
 * sample them. Loading picks the texture format to suit the context, and the choice is kept so
 * that drawing code can ask which channel holds the coverage. Layout makes no GL calls: it
 * measures with the same face data the atlases come from and hands the quads to a callback. The
 * textures are deleted on destruction, so the context must still be current then.
 */
#include "client/Font.h"

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include <cmath>
#include <cstring>

#include "engine/core/Log.h"

namespace client {
namespace {

// A core profile (3.2 and later without the compatibility bit) or OpenGL ES 3 has no alpha
// textures.
bool coreContext() {
  const char* v = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  if (!v) return false;
  if (std::strstr(v, "OpenGL ES")) return true;
  GLint major = 0;
  glGetIntegerv(GL_MAJOR_VERSION, &major);
  // Contexts before 3.0 reject the version query and leave major at 0, so they take the alpha
  // path.
  if (glGetError() != GL_NO_ERROR || major < 3) return false;
  GLint mask = 0;
  glGetIntegerv(GL_CONTEXT_PROFILE_MASK, &mask);
  glGetError();
  return (mask & GL_CONTEXT_CORE_PROFILE_BIT) != 0;
}

}  // namespace

Font::~Font() {
  for (unsigned& t : textures_)
    if (t) {
      GLuint id = t;
      glDeleteTextures(1, &id);
      t = 0;
    }
}

bool Font::load() {
  redChannel_ = coreContext();
  const engine::FontStyle styles[2] = {engine::FontStyle::Normal, engine::FontStyle::Bold};
  for (int i = 0; i < 2; ++i) {
    const engine::FontFace& face = engine::uiFont(styles[i]);
    if (!face.loaded()) {
      engine::log::error("the interface's font could not be read: text will not be drawn");
      return false;
    }
    GLuint tex = 0;
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    // Texels are one byte each, so the default row alignment of four could misread a row whose
    // length is not a multiple of four.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    const int n = engine::FontFace::kAtlasSize;
    if (redChannel_)
      glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, n, n, 0, GL_RED, GL_UNSIGNED_BYTE, face.atlas().data());
    else
      glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA, n, n, 0, GL_ALPHA, GL_UNSIGNED_BYTE, face.atlas().data());
    // The minifying filter reads mipmaps; without the full chain the texture would be incomplete
    // and could not be sampled.
    glGenerateMipmap(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, 0);
    textures_[i] = tex;
  }
  return true;
}

void Font::layOut(std::string_view utf8, const engine::Rect& r, float size, engine::FontStyle style,
                  engine::TextAnchor anchor, bool wrap, const std::function<void(const Quad&)>& out) const {
  const engine::FontFace& face = engine::uiFont(style);
  if (!face.loaded() || utf8.empty() || size <= 0) return;
  using A = engine::TextAnchor;
  const auto lines = face.lines(utf8, r.width, size, wrap);
  const float lh = face.lineHeight(size), asc = face.ascent(size);
  const float block = lh * static_cast<float>(lines.size());
  float top;  // y of the first line's top
  switch (anchor) {
    case A::UpperLeft:
    case A::UpperCenter:
    case A::UpperRight:
      top = r.y + r.height;
      break;
    case A::MiddleLeft:
    case A::MiddleCenter:
    case A::MiddleRight:
      top = r.y + (r.height + block) / 2;
      break;
    default:
      top = r.y + block;
      break;
  }
  // This relies on the anchors being declared in rows of three, left to right.
  const int column = static_cast<int>(anchor) % 3;  // 0 left, 1 centre, 2 right
  const float s = size / engine::FontFace::kBakeSize, inv = 1.0f / engine::FontFace::kAtlasSize;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const float w = face.width(lines[i], size);
    const float x = std::round(column == 0 ? r.x : column == 1 ? r.x + (r.width - w) / 2 : r.x + r.width - w);
    // The line's origin is rounded once to whole pixels; glyphs within it keep fractional
    // positions, so their spacing does not gather rounding errors.
    const float baseline = std::round(top - lh * static_cast<float>(i) - asc);
    float pen = 0;
    for (char32_t c : engine::decodeUtf8(lines[i])) {
      const engine::FontFace::Glyph& g = face.glyph(c);
      const float gx0 = x + (pen + g.xoff) * s, gx1 = gx0 + (g.x1 - g.x0) * s;
      const float gyTop = baseline - g.yoff * s, gyBottom = gyTop - (g.y1 - g.y0) * s;
      // Blank glyphs such as a space give no quad but still move the pen. Atlas rows run
      // downwards, so the quad's bottom takes y1.
      if (g.x1 > g.x0) out(Quad{gx0, gyBottom, gx1, gyTop, g.x0 * inv, g.y1 * inv, g.x1 * inv, g.y0 * inv});
      pen += g.advance;
    }
  }
}

}  // namespace client
