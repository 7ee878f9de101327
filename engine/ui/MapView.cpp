#include "engine/ui/MapView.h"

#include "engine/core/TypeRegistry.h"

namespace engine {

// The line and the dots are filled by code every frame; only the look has a scenario form.
KESTREL_REGISTER(MapView) {
  r.field("closed", &MapView::closed).field("lineColor", &MapView::lineColor).field("lineWidth", &MapView::lineWidth);
}

}  // namespace engine
