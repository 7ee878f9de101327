/*
 * Rebuilds the environment cards from stored progress: for each card the start level comes from
 * MyMenuScript::startLevelFor, the world from placementFor, and the title and picture from Worlds.
 * Nothing is written to the store, so a refresh may run as often as needed.
 */
#include "game/menu/EnvironmentCards.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"
#include "game/game_state/StoredKeys.h"
#include "game/gameplay/gameplayController.h"
#include "game/menu/MenuSupport.h"
#include "game/menu/MyMenuScript.h"

namespace game {

// With 7 levels unlocked, environment 1 starts at level 7 (7 < 10), while environment 0 starts
// again at 0.
int EnvironmentCards::worldOf(int env, int unlocked, bool driftMode) {
  const int level = MyMenuScript::startLevelFor(env, unlocked);
  if (level < 0) return -1;
  // Without snow: the world itself, not its snow version.
  return placementFor(level, driftMode, false).environment;
}

void EnvironmentCards::refresh() {
  const int unlocked = keys::get(keys::kLevelsUnlocked);
  const bool drift = keys::get(keys::kDriftMode);
  for (std::size_t e = 0; e < Names.size(); ++e) {
    const int env = static_cast<int>(e);
    const int world = worldOf(env, unlocked, drift);
    // Also covers a Worlds list that is not filled yet: the card keeps what it showed.
    if (world < 0 || world >= static_cast<int>(Worlds.size())) continue;
    const Look& look = Worlds[static_cast<std::size_t>(world)];
    menu::setText(Names[e], look.title);
    if (e < Pictures.size() && Pictures[e].live()) Pictures[e]->sprite = look.picture;
    if (e < Levels.size())
      menu::setText(Levels[e], "LEVEL " + std::to_string(MyMenuScript::startLevelFor(env, unlocked) + 1));
  }
}

KESTREL_REGISTER(EnvironmentCards) {
  r.field(MEMBER(Names)).field(MEMBER(Pictures)).field(MEMBER(Levels)).op(MEMBER(refresh));
}

}  // namespace game
