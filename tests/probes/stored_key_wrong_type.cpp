// Must not build: text written where the game keeps a number.
#include "game/game_state/StoredKeys.h"

void probe() {
  namespace keys = game::keys;
  keys::set(keys::kCoins, "five");
}
