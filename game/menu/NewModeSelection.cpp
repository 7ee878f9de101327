/*
 * Hands the lock overlays set by the scene to openChapterLocks on each enable.
 */
#include "game/menu/NewModeSelection.h"

#include "engine/core/TypeRegistry.h"

namespace game {

void NewModeSelection::onEnable() { openChapterLocks(ChapterLocks); }

KESTREL_REGISTER(NewModeSelection) { r.field(MEMBER(ChapterLocks)); }

}  // namespace game
