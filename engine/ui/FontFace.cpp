/*
 * Turns a TrueType file into one packed coverage atlas and a sorted glyph table, then answers text
 * measurements from that table. Until a load succeeds, lookups give an empty glyph and widths are
 * zero. Text is decoded to code points, their advances are summed at the bake size, and the sum is
 * scaled to the requested size. Line breaking, measuring, fitting and the size search build on
 * that width in turn.
 */
#include "engine/ui/FontFace.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb_truetype.h>
#pragma GCC diagnostic pop

namespace engine {
namespace {

const char* kRegularPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* kBoldPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// The code points in the atlas: Latin-1, then the signs the interface writes.
struct Range {
  char32_t first;
  int count;
};
// The first entry covers 0x20 to 0xFF (0x20 + 224 = 0x100, exclusive). Every range must fit the
// atlas, since load rejects the whole font when one does not.
constexpr std::array<Range, 6> kRanges = {{{0x20, 224},    // Latin-1
                                           {0x2010, 24},   // dashes, quotes, bullet, ellipsis
                                           {0x2190, 6},    // arrows
                                           {0x2713, 1},    // check mark
                                           {0x2605, 1},    // star
                                           {0xFFFD, 1}}};  // replacement character

}  // namespace

std::u32string decodeUtf8(std::string_view s) {
  std::u32string out;
  for (std::size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      out.push_back(c);
      ++i;
      continue;
    }
    // n is the number of continuation bytes the lead byte announces, 0 for a byte that cannot
    // lead. The mask then keeps the lead's payload bits: E2 80 93 gives n = 2 and cp = 2, then
    // 0x80, then 0x2013.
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
      // Only the bad byte is skipped, so decoding resumes at the next one. A text ending in E2 80
      // yields two replacement characters.
      ++i;
      continue;
    }
    out.push_back(cp);
    i += n + 1;
  }
  return out;
}

bool FontFace::load(const std::string& path) {
  glyphs_.clear();
  atlas_.clear();
  std::ifstream in(path, std::ios::binary);
  std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  stbtt_fontinfo info;
  // info points into data without copying it, so data must stay alive until the metrics are read.
  if (data.empty() || !stbtt_InitFont(&info, data.data(), stbtt_GetFontOffsetForIndex(data.data(), 0))) {
    log::error("font '" + path + "' could not be read: text will not be drawn");
    return false;
  }
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kAtlasSize) * kAtlasSize);
  stbtt_pack_context pack;
  if (!stbtt_PackBegin(&pack, pixels.data(), kAtlasSize, kAtlasSize, 0, 2, nullptr)) {
    log::error("font '" + path + "': no room for its atlas");
    return false;
  }
  std::vector<Glyph> glyphs;
  bool packed = true;
  for (const Range& r : kRanges) {
    std::vector<stbtt_packedchar> chars(static_cast<std::size_t>(r.count));
    // A failure is only noted here, so that stbtt_PackEnd still runs and frees the packer's memory
    // before the early return.
    if (!stbtt_PackFontRange(&pack, data.data(), 0, kBakeSize, static_cast<int>(r.first), r.count, chars.data()))
      packed = false;
    for (int k = 0; k < r.count; ++k) {
      const stbtt_packedchar& c = chars[static_cast<std::size_t>(k)];
      glyphs.push_back(Glyph{r.first + static_cast<char32_t>(k), static_cast<float>(c.x0), static_cast<float>(c.y0),
                             static_cast<float>(c.x1), static_cast<float>(c.y1), c.xoff, c.yoff, c.xadvance});
    }
  }
  stbtt_PackEnd(&pack);
  if (!packed) {
    log::error("font '" + path + "' does not fit its atlas: text will not be drawn");
    return false;
  }
  int asc = 0, desc = 0, gap = 0;
  stbtt_GetFontVMetrics(&info, &asc, &desc, &gap);
  const float scale = stbtt_ScaleForPixelHeight(&info, kBakeSize);
  ascent_ = static_cast<float>(asc) * scale;
  descent_ = static_cast<float>(desc) * scale;
  lineGap_ = static_cast<float>(gap) * scale;
  // glyph() does a binary search, and kRanges is not in ascending order: 0x2713 stands before
  // 0x2605.
  std::sort(glyphs.begin(), glyphs.end(), [](const Glyph& a, const Glyph& b) { return a.codepoint < b.codepoint; });
  glyphs_ = std::move(glyphs);
  atlas_ = std::move(pixels);
  return true;
}

const FontFace::Glyph& FontFace::glyph(char32_t c) const {
  static const Glyph kNone{};
  if (glyphs_.empty()) return kNone;
  auto it =
      std::lower_bound(glyphs_.begin(), glyphs_.end(), c, [](const Glyph& g, char32_t cp) { return g.codepoint < cp; });
  if (it != glyphs_.end() && it->codepoint == c) return *it;
  // This ends because '?' (0x3F) lies in the first range; dropping it from kRanges would make the
  // call recurse forever.
  return glyph(U'?');
}

// The font's descent is negative below the baseline, so subtracting it adds to the height.
float FontFace::lineHeight(float size) const { return (ascent_ - descent_ + lineGap_) * size / kBakeSize; }

float FontFace::ascent(float size) const { return ascent_ * size / kBakeSize; }

float FontFace::width(std::string_view utf8, float size) const {
  float w = 0;
  for (char32_t c : decodeUtf8(utf8)) w += glyph(c).advance;
  return w * size / kBakeSize;
}

std::vector<std::string> FontFace::lines(std::string_view utf8, float maxWidth, float size, bool wrap) const {
  std::vector<std::string> out;
  std::size_t start = 0;
  // The <= lets a trailing break produce a last empty line: "a\n" has size 2, and start = 2 still
  // runs once, giving "a" and "".
  while (start <= utf8.size()) {
    std::size_t nl = utf8.find('\n', start);
    std::string_view para = utf8.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
    if (!wrap || width(para, size) <= maxWidth) {
      out.emplace_back(para);
    } else {
      std::string line;
      std::size_t i = 0;
      while (i < para.size()) {
        std::size_t sp = para.find(' ', i);
        std::string_view word = para.substr(i, sp == std::string_view::npos ? std::string_view::npos : sp - i);
        std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
        // An empty line accepts the next word whatever its width, which keeps an overlong word
        // whole instead of emitting a blank line before it.
        if (!line.empty() && width(candidate, size) > maxWidth) {
          out.push_back(line);
          line = std::string(word);
        } else {
          line = candidate;
        }
        if (sp == std::string_view::npos) break;
        i = sp + 1;
      }
      out.push_back(line);
    }
    if (nl == std::string_view::npos) break;
    start = nl + 1;
  }
  return out;
}

FontFace::Extent FontFace::measure(std::string_view utf8, float maxWidth, float size, bool wrap) const {
  Extent e;
  if (utf8.empty()) return e;
  auto ls = lines(utf8, maxWidth, size, wrap);
  for (const auto& l : ls) e.width = std::max(e.width, width(l, size));
  e.height = lineHeight(size) * static_cast<float>(ls.size());
  return e;
}

bool FontFace::fits(std::string_view utf8, const Rect& box, float size, bool wrap) const {
  const Extent e = measure(utf8, box.width, size, wrap);
  // Half a pixel of slack: positions are rounded to whole pixels when drawn.
  return e.width <= box.width + 0.5f && e.height <= box.height + 0.5f;
}

float FontFace::fitSize(std::string_view utf8, const Rect& box, float size, float minSize, bool wrap) const {
  if (minSize <= 0 || minSize >= size) return size;
  // With size 24 and minSize 21 this tries 24, 23 and 22, then returns 21 untested, so the text
  // may still overflow at the result.
  for (float s = size; s > minSize; s = std::floor(s - 1))
    if (fits(utf8, box, s, wrap)) return s;
  return minSize;
}

const FontFace& uiFont(FontStyle style) {
  static FontFace regular, bold;
  // Static initialisation runs this once, even with several threads calling. A failed load is not
  // tried again.
  static const bool loaded = [] {
    regular.load(kRegularPath);
    bold.load(kBoldPath);
    return true;
  }();
  (void)loaded;
  return style == FontStyle::Bold ? bold : regular;
}

}  // namespace engine
