#pragma once
// The interface's typeface, read from a TrueType file: how wide a text is, how tall its lines
// are, where it breaks into lines inside a box and at what size it fits, and a glyph atlas the
// window uploads to draw it. Nothing here needs a window, so a test measures exactly the text
// the window draws.
//
//   const engine::FontFace& f = engine::uiFont(engine::FontStyle::Bold);
//   auto lines = f.lines("LEVEL 03", 200, 24);        // wrapped at spaces to 200 px
//   float size = f.fitSize(text, box, 40, 20);        // 40 px, or smaller down to 20 to fit
//
// Sizes are pixel heights (ascent to descent). The atlas holds Latin-1 and a few signs the
// interface uses (dashes, bullets, arrows, a check mark, a star); any other code point draws
// as "?" and measures as one.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Rect.h"

namespace engine {

class FontFace {
 public:
  struct Glyph {
    char32_t codepoint = 0;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // atlas pixels
    float xoff = 0, yoff = 0;              // from the pen on the baseline, y down, at the bake size
    float advance = 0;                     // at the bake size
  };
  static constexpr float kBakeSize = 48;
  static constexpr int kAtlasSize = 1024;

  // Reads the font and bakes its atlas; false, with an error line, when the file cannot be
  // read or is not a font (the face then measures every text as empty).
  bool load(const std::string& path);
  bool loaded() const { return !glyphs_.empty(); }

  float lineHeight(float size) const;
  float ascent(float size) const;
  float width(std::string_view utf8, float size) const;

  // The text broken into lines: at its line breaks, and with wrap also at spaces wherever a
  // line would be wider than maxWidth (a single word wider than that stays whole).
  std::vector<std::string> lines(std::string_view utf8, float maxWidth, float size, bool wrap = true) const;
  // The width and height the text takes in a box maxWidth wide.
  struct Extent {
    float width = 0, height = 0;
  };
  Extent measure(std::string_view utf8, float maxWidth, float size, bool wrap = true) const;
  bool fits(std::string_view utf8, const Rect& box, float size, bool wrap = true) const;
  // The largest whole size from `size` down to `minSize` at which the text fits the box;
  // minSize when none does. With minSize 0 (or not below size) the size stays as it is.
  float fitSize(std::string_view utf8, const Rect& box, float size, float minSize, bool wrap = true) const;

  const Glyph& glyph(char32_t c) const;
  // Alpha coverage, kAtlasSize x kAtlasSize, top row first.
  const std::vector<std::uint8_t>& atlas() const { return atlas_; }

 private:
  std::vector<Glyph> glyphs_;  // sorted by code point
  std::vector<std::uint8_t> atlas_;
  float ascent_ = 0, descent_ = 0, lineGap_ = 0;  // at the bake size
};

// The interface's two faces (DejaVu Sans and DejaVu Sans Bold from the system's fonts), loaded
// once on first use.
const FontFace& uiFont(FontStyle style = FontStyle::Normal);

// Decodes UTF-8 text into code points (a malformed byte reads as U+FFFD).
std::u32string decodeUtf8(std::string_view s);

}  // namespace engine
