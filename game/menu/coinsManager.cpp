/*
 * Writes the coin balance into both labels at start and on every update, so nothing has to
 * announce a change.
 */
#include "game/menu/coinsManager.h"

#include <string>

#include "engine/core/TypeRegistry.h"
#include "game/menu/MenuSupport.h"

namespace game {

void coinsManager::refresh() {
  std::string c = std::to_string(menu::coins());
  menu::setText(CoinsMainMenu, c);
  menu::setText(CarSelectionCoins, c);
}

KESTREL_REGISTER(coinsManager) { r.field(MEMBER(CoinsMainMenu)).field(MEMBER(CarSelectionCoins)); }

}  // namespace game
