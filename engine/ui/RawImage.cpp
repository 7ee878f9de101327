/*
 * Registers the picture widget's fields by name, with texture as the primary one.
 */
#include "engine/ui/RawImage.h"

#include "engine/core/TypeRegistry.h"

namespace engine {

KESTREL_REGISTER(RawImage) {
  r.field("texture", &RawImage::texture)
      .field("color", &RawImage::color)
      .field("raycastTarget", &RawImage::raycastTarget)
      .primary("texture");
}

}  // namespace engine
