/*
 * Registers three operations that switch the component's own object on or off.
 */
#include "game/menu/PanelSwitch.h"

#include "engine/core/TypeRegistry.h"

namespace game {

KESTREL_REGISTER(PanelSwitch) {
  r.op("Show", &PanelSwitch::Show).op("Hide", &PanelSwitch::Hide).op("SetActive", &PanelSwitch::SetActive);
}

}  // namespace game
