/*
 * Opens the environment buttons by hiding the lock overlays; MyMenuScript::start calls the same
 * helper for single locks as progress allows.
 */
#include "game/menu/EnvironmentSelection.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"

namespace game {

void openChapterLocks(const std::vector<engine::Ref<engine::GameObject>>& locks) {
  for (const auto& lock : locks) {
    if (!lock.live()) continue;
    lock->setActive(false);
    // An overlay must be a direct child of its button, as the search stops there.
    if (auto* parent = lock->parent())
      if (auto* b = parent->getComponent<engine::Button>()) {
        b->setEnabled(true);
        b->setInteractable(true);
      }
  }
}

void EnvironmentSelection::onEnable() { openChapterLocks(ChapterLocks); }

KESTREL_REGISTER(EnvironmentSelection) { r.field(MEMBER(ChapterLocks)); }

}  // namespace game
