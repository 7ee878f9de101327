#include "game/menu/SetupChoiceMarker.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"

namespace game {

void SetupChoiceMarker::refresh() {
  for (const Option& o : options)
    if (engine::GameObject* m = o.marker.get()) {
      const bool chosen = engine::store().hasKey(o.key) && engine::store().getInt(o.key, 0) == o.value;
      if (m->activeSelf() != chosen) m->setActive(chosen);
    }
}

// The options are set by the scene builder; the marks follow the store.
KESTREL_REGISTER(SetupChoiceMarker) { r.op(MEMBER(refresh)); }

}  // namespace game
