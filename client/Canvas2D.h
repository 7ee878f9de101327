#pragma once
// The interface's drawing surface: flat-coloured and textured triangles in screen pixels
// (bottom-left origin, y up), gathered into one vertex buffer and drawn in as few calls as
// the textures allow. The interface renderer, the font and the intro film draw through it;
// it is the only 2D code that calls GL.
#include <cstdint>
#include <vector>

#include <string_view>

#include "client/GlProgram.h"
#include "engine/core/Math.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Text.h"

namespace client {

class Font;

class Canvas2D {
 public:
  Canvas2D() = default;
  ~Canvas2D();
  Canvas2D(const Canvas2D&) = delete;
  Canvas2D& operator=(const Canvas2D&) = delete;

  // Builds the shader and buffers (a GL context must be current); false when they fail.
  bool init();

  // Starts drawing over the whole width x height target; end() draws what is left.
  void begin(int width, int height);
  void end();

  void fillRect(const engine::Rect& r, engine::Color c);
  void triangle(engine::Vec2 a, engine::Vec2 b, engine::Vec2 c, engine::Color color);
  // A quad of a one-channel (coverage) texture, tinted: text glyphs.
  void coverageQuad(unsigned texture, engine::Vec2 lo, engine::Vec2 hi, engine::Vec2 uvLo, engine::Vec2 uvHi,
                    engine::Color color);

  // Text in the interface's bold face, laid out in the rectangle by the anchor, on one line.
  void text(const Font& font, std::string_view utf8, const engine::Rect& r, float size, engine::TextAnchor anchor,
            engine::Color color);
  // The width of that text at that size, in pixels.
  static float textWidth(const Font& font, std::string_view utf8, float size);

  int width() const { return width_; }
  int height() const { return height_; }

 private:
  struct Vertex {
    float x, y, u, v;
    float r, g, b, a;
  };
  void use(unsigned texture);
  void flush();

  gl::Program program_;
  gl::Buffers buffers_;
  int uScreen_ = -1, uTextured_ = -1, uTexture_ = -1, uRed_ = -1;
  bool redCoverage_ = true;  // the font atlas keeps its coverage in red (core profiles), else in alpha
  std::vector<Vertex> vertices_;
  unsigned texture_ = 0;  // of the vertices gathered; 0: flat colour
  int width_ = 0, height_ = 0;
};

}  // namespace client
