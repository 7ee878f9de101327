/*
 * Settles the question from either side: a LevelController found from own upwards is enough,
 * otherwise the touched object and its parents are searched for the "Player" tag.
 */
#include "game/gameplay/PlayersPart.h"

#include "game/gameplay/LevelController.h"

namespace game {
namespace {
bool isPlayersCar(const engine::GameObject& o) {
  for (const engine::GameObject* p = &o; p; p = p->parent())
    if (p->compareTag("Player")) return true;
  return false;
}
}  // namespace

bool playerHadPart(const engine::GameObject& own, const engine::Collision& c) {
  if (own.getComponentInParent<LevelController>()) return true;
  return c.gameObject.live() && isPlayersCar(*c.gameObject);
}

}  // namespace game
