/*
 * Fills the top bar's texts from stored values. The balances and DriverName are read again every
 * frame, so changes made elsewhere in the menu appear without any notification.
 */
#include "game/menu/TopBarManager.h"

#include <string>

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/services/App.h"
#include "engine/store/KeyValueStore.h"
#include "game/game_state/StoredKeys.h"
#include "game/menu/MenuSupport.h"

namespace game {

// Name and Rank are written only here, so a player name stored later reaches DriverName through
// update but not these two.
void TopBarManager::start() {
  std::string name = keys::get(keys::kPlayerNameString);
  menu::setText(Name, name);
  menu::setText(Rank, name);
}

void TopBarManager::update() {
  menu::setText(Coins, std::to_string(menu::coins()));
  menu::setText(Diamonds, std::to_string(menu::gems()));
  menu::setText(Life, std::to_string(menu::currentNos()));
  menu::setText(DriverName, keys::get(keys::kPlayerNameString));
}

void TopBarManager::Exit() { engine::app::quit(); }

KESTREL_REGISTER(TopBarManager) {
  r.field(MEMBER(DriverName))
      .field(MEMBER(Coins))
      .field(MEMBER(Diamonds))
      .field(MEMBER(Life))
      .field(MEMBER(Name))
      .field(MEMBER(Rank))
      .op(MEMBER(Exit));
}

}  // namespace game
