#pragma once
// Interface text: one TrueType face baked into a glyph atlas (Latin-1), drawn as textured
// quads at any pixel size. Coordinates are screen pixels from the bottom-left, y up.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Rect.h"

namespace client {

class Canvas2D;

class Font {
 public:
  Font() = default;
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // Reads the font file and uploads the atlas (a GL context must be current); the text is
  // drawn on `canvas`. False, with an error line, when the file cannot be read or is not a font.
  bool load(const std::string& path, Canvas2D& canvas);
  bool loaded() const { return texture_ != 0; }

  float lineHeight(float size) const;
  float width(std::string_view utf8, float size) const;

  // Text laid out in a rectangle (y up): wrapped at spaces to the width, lines stacked from
  // the top, placed by the anchor. Text that does not fit runs over the rectangle's edges.
  void draw(std::string_view utf8, const engine::Rect& rect, float size, engine::TextAnchor anchor,
            engine::Color color, bool wrap = true) const;

 private:
  struct Glyph {
    float x0, y0, x1, y1;  // atlas pixels
    float xoff, yoff, advance;
  };
  const Glyph& glyph(char32_t c) const;
  void drawLine(std::string_view utf8, float x, float baseline, float size, engine::Color color) const;
  std::vector<std::string> layout(std::string_view utf8, float maxWidth, float size, bool wrap) const;

  static constexpr int kFirst = 32, kCount = 224;  // U+0020..U+00FF
  static constexpr float kBakeSize = 48;
  static constexpr int kAtlas = 1024;
  std::vector<Glyph> glyphs_;
  float ascent_ = 0, descent_ = 0, lineGap_ = 0;  // at the bake size, pixels
  unsigned texture_ = 0;
  Canvas2D* canvas_ = nullptr;
};

// Decodes UTF-8 text into code points (a malformed byte reads as U+FFFD).
std::u32string decodeUtf8(std::string_view s);

}  // namespace client
