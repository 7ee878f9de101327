#pragma once
// Interface text in the window: the glyph atlases of the interface's two faces
// (engine::uiFont, the faces every layout is measured with) as GL textures, and text laid out
// in a rectangle as textured quads. Coordinates are screen pixels from the bottom-left, y up.
#include <functional>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/ui/FontFace.h"
#include "engine/ui/Rect.h"

namespace client {

class Font {
 public:
  Font() = default;
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // Uploads both atlases (a GL context must be current). False, with an error line, when a
  // face could not be read.
  bool load();
  bool loaded() const { return textures_[0] != 0; }
  unsigned texture(engine::FontStyle style) const { return textures_[style == engine::FontStyle::Bold ? 1 : 0]; }
  // In core profiles the atlas is a red-channel texture, in older ones an alpha texture.
  bool redChannel() const { return redChannel_; }

  // One glyph's quad: screen corners (x0, y0 bottom left, x1, y1 top right) and atlas
  // coordinates (u0, v0 for the bottom left corner).
  struct Quad {
    float x0, y0, x1, y1, u0, v0, u1, v1;
  };
  // The quads of a text laid out in a rectangle as the interface measures it: broken into
  // lines (wrapped at spaces to the width when wrap), stacked from the top, placed by the
  // anchor. Text that does not fit runs over the rectangle's edges.
  void layOut(std::string_view utf8, const engine::Rect& rect, float size, engine::FontStyle style,
              engine::TextAnchor anchor, bool wrap, const std::function<void(const Quad&)>& out) const;

 private:
  unsigned textures_[2] = {0, 0};
  bool redChannel_ = false;
};

}  // namespace client
