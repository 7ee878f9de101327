/*
 * Guards the fill fraction against bad input and registers the image's fields under names.
 */
#include "engine/ui/Image.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

void Image::setFillAmount(float f) {
  if (std::isnan(f)) {
    log::error(cat("Image \"", name(), "\": fill fraction is not a number, kept at ", fill_));
    return;
  }
  fill_ = clamp01(f);
}

// The numbers repeat FillMethod's declaration order; reordering the enum without this table would
// give names the wrong values.
[[maybe_unused]] static const bool kFillMethodRegistered = registerEnum<FillMethod>(
    "FillMethod", {{"Horizontal", 0}, {"Vertical", 1}, {"Radial90", 2}, {"Radial180", 3}, {"Radial360", 4}});

// fillAmount and fill reach the same accessors, so both get the clamp.
KESTREL_REGISTER(Image) {
  r.field("sprite", &Image::sprite)
      .field("color", &Image::color)
      .field("fillMethod", &Image::fillMethod)
      .field("raycastTarget", &Image::raycastTarget)
      .prop("fillAmount", &Image::fillAmount, &Image::setFillAmount)
      .prop("fill", &Image::fillAmount, &Image::setFillAmount)
      .primary("fill");
}

}  // namespace engine
