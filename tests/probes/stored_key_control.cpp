// Builds: the typed reads and writes the two failing probes beside it get wrong, done right.
#include "game/game_state/StoredKeys.h"

void probe() {
  namespace keys = game::keys;
  keys::set(keys::kCoins, keys::get(keys::kCoins) + 5);
  keys::set(keys::kFreeRide, true);
  keys::set(keys::kPlayerNameString, "Ada");
  keys::set(keys::accLevelOf("Car_Kite"), 2);
}
