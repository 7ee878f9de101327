// Must not build: a stored key spelt wrong is no constant of the key table.
#include "game/game_state/StoredKeys.h"

void probe() {
  namespace keys = game::keys;
  keys::set(keys::kCoins, keys::get(keys::kCoinz) + 5);
}
