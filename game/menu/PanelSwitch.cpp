/*
 * Registers the three visibility methods as operations for the menu's controls.
 */
#include "game/menu/PanelSwitch.h"

#include "engine/core/TypeRegistry.h"

namespace game {

KESTREL_REGISTER(PanelSwitch) { r.op(MEMBER(Show)).op(MEMBER(Hide)).op(MEMBER(SetActive)); }

}  // namespace game
