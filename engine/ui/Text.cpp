/*
 * Registers the label's fields by name, together with the two enums that alignment and fontStyle
 * use, so that their values have names too.
 */
#include "engine/ui/Text.h"

#include "engine/core/TypeRegistry.h"

namespace engine {

// The numbers repeat the order of TextAnchor in Rect.h, which counts from 0 row by row:
// MiddleRight is row 1, column 2, so 1 * 3 + 2 = 5. A value inserted or moved there must be
// changed here as well, or names would map to other anchors.
[[maybe_unused]] static const bool kTextAnchorRegistered = registerEnum<TextAnchor>("TextAnchor", {{"UpperLeft", 0},
                                                                                                   {"UpperCenter", 1},
                                                                                                   {"UpperRight", 2},
                                                                                                   {"MiddleLeft", 3},
                                                                                                   {"MiddleCenter", 4},
                                                                                                   {"MiddleRight", 5},
                                                                                                   {"LowerLeft", 6},
                                                                                                   {"LowerCenter", 7},
                                                                                                   {"LowerRight", 8}});

[[maybe_unused]] static const bool kFontStyleRegistered =
    registerEnum<FontStyle>("FontStyle", {{"Normal", 0}, {"Bold", 1}});

KESTREL_REGISTER(Text) {
  r.field("text", &Text::text)
      .field("fontSize", &Text::fontSize)
      .field("color", &Text::color)
      .field("alignment", &Text::alignment)
      .field("fontStyle", &Text::fontStyle)
      .field("minFontSize", &Text::minFontSize)
      .primary("text");
}

}  // namespace engine
