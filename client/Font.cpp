#include "client/Font.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "client/Canvas2D.h"
#include "engine/core/Log.h"

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_truetype.h>
#pragma GCC diagnostic pop

namespace client {

std::u32string decodeUtf8(std::string_view s) {
  std::u32string out;
  for (std::size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      out.push_back(c);
      ++i;
      continue;
    }
    std::size_t n = (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : 0;
    char32_t cp = c & (0x3F >> n);
    bool ok = n > 0;
    for (std::size_t k = 1; ok && k <= n; ++k) {
      if (i + k >= s.size()) {
        ok = false;
        break;
      }
      unsigned char cc = static_cast<unsigned char>(s[i + k]);
      if ((cc & 0xC0) != 0x80) ok = false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    if (!ok) {
      out.push_back(U'\uFFFD');
      ++i;
      continue;
    }
    out.push_back(cp);
    i += n + 1;
  }
  return out;
}

Font::~Font() { Canvas2D::deleteTexture(texture_); }

bool Font::load(const std::string& path, Canvas2D& canvas) {
  canvas_ = &canvas;
  std::ifstream in(path, std::ios::binary);
  std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  stbtt_fontinfo info;
  if (data.empty() || !stbtt_InitFont(&info, data.data(), stbtt_GetFontOffsetForIndex(data.data(), 0))) {
    engine::log::error("font '" + path + "' could not be read: text will not be drawn");
    return false;
  }
  std::vector<unsigned char> pixels(static_cast<std::size_t>(kAtlas) * kAtlas);
  std::vector<stbtt_bakedchar> baked(kCount);
  if (stbtt_BakeFontBitmap(data.data(), 0, kBakeSize, pixels.data(), kAtlas, kAtlas, kFirst, kCount, baked.data()) <= 0) {
    engine::log::error("font '" + path + "' does not fit its atlas: text will not be drawn");
    return false;
  }
  int asc = 0, desc = 0, gap = 0;
  stbtt_GetFontVMetrics(&info, &asc, &desc, &gap);
  float scale = stbtt_ScaleForPixelHeight(&info, kBakeSize);
  ascent_ = static_cast<float>(asc) * scale;
  descent_ = static_cast<float>(desc) * scale;
  lineGap_ = static_cast<float>(gap) * scale;
  glyphs_.clear();
  for (const auto& b : baked)
    glyphs_.push_back(Glyph{static_cast<float>(b.x0), static_cast<float>(b.y0), static_cast<float>(b.x1),
                            static_cast<float>(b.y1), b.xoff, b.yoff, b.xadvance});

  texture_ = Canvas2D::createCoverageTexture(kAtlas, kAtlas, pixels.data());
  return texture_ != 0;
}

const Font::Glyph& Font::glyph(char32_t c) const {
  if (c < static_cast<char32_t>(kFirst) || c >= static_cast<char32_t>(kFirst + kCount)) c = U'?';
  return glyphs_[static_cast<std::size_t>(c) - kFirst];
}

float Font::lineHeight(float size) const { return (ascent_ - descent_ + lineGap_) * size / kBakeSize; }

float Font::width(std::string_view utf8, float size) const {
  if (!loaded()) return 0;
  float w = 0;
  for (char32_t c : decodeUtf8(utf8)) w += glyph(c).advance;
  return w * size / kBakeSize;
}

std::vector<std::string> Font::layout(std::string_view utf8, float maxWidth, float size, bool wrap) const {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start <= utf8.size()) {
    std::size_t nl = utf8.find('\n', start);
    std::string_view para = utf8.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
    if (!wrap || width(para, size) <= maxWidth) {
      lines.emplace_back(para);
    } else {
      std::string line;
      std::size_t i = 0;
      while (i < para.size()) {
        std::size_t sp = para.find(' ', i);
        std::string_view word = para.substr(i, sp == std::string_view::npos ? std::string_view::npos : sp - i);
        std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
        if (!line.empty() && width(candidate, size) > maxWidth) {
          lines.push_back(line);
          line = std::string(word);
        } else {
          line = candidate;
        }
        if (sp == std::string_view::npos) break;
        i = sp + 1;
      }
      lines.push_back(line);
    }
    if (nl == std::string_view::npos) break;
    start = nl + 1;
  }
  return lines;
}

void Font::drawLine(std::string_view utf8, float x, float baseline, float size, engine::Color color) const {
  const float s = size / kBakeSize, inv = 1.0f / kAtlas;
  float pen = 0;
  for (char32_t c : decodeUtf8(utf8)) {
    const Glyph& g = glyph(c);
    float gx0 = x + (pen + g.xoff) * s, gx1 = gx0 + (g.x1 - g.x0) * s;
    float gyTop = baseline - g.yoff * s, gyBottom = gyTop - (g.y1 - g.y0) * s;
    canvas_->coverageQuad(texture_, {gx0, gyBottom}, {gx1, gyTop}, {g.x0 * inv, g.y1 * inv}, {g.x1 * inv, g.y0 * inv},
                          color);
    pen += g.advance;
  }
}

void Font::draw(std::string_view utf8, const engine::Rect& r, float size, engine::TextAnchor anchor, engine::Color color,
                bool wrap) const {
  if (!loaded() || utf8.empty() || size <= 0) return;
  using A = engine::TextAnchor;
  auto lines = layout(utf8, r.width, size, wrap);
  const float lh = lineHeight(size), asc = ascent_ * size / kBakeSize;
  const float block = lh * static_cast<float>(lines.size());
  float top;  // y of the first line's top
  switch (anchor) {
    case A::UpperLeft: case A::UpperCenter: case A::UpperRight: top = r.y + r.height; break;
    case A::MiddleLeft: case A::MiddleCenter: case A::MiddleRight: top = r.y + (r.height + block) / 2; break;
    default: top = r.y + block; break;
  }
  int column = static_cast<int>(anchor) % 3;  // 0 left, 1 centre, 2 right
  // Text carries a thin halo of the opposite brightness, so it reads over any background
  // (light labels over light panels, dark ones over the scene).
  const float luma = 0.3f * color.r + 0.59f * color.g + 0.11f * color.b;
  const float halo = luma > 0.5f ? 0.0f : 1.0f;
  const float d = std::max(1.0f, size / 28.0f);
  const float offsets[5][2] = {{-d, 0}, {d, 0}, {0, -d}, {0, d}, {0, 0}};
  for (int pass = 0; pass < 5; ++pass) {
    const engine::Color c = pass < 4 ? engine::Color(halo, halo, halo, color.a * 0.55f) : color;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      float w = width(lines[i], size);
      float x = column == 0 ? r.x : column == 1 ? r.x + (r.width - w) / 2 : r.x + r.width - w;
      drawLine(lines[i], std::round(x) + offsets[pass][0], std::round(top - lh * static_cast<float>(i) - asc) + offsets[pass][1],
               size, c);
    }
  }
}

}  // namespace client
