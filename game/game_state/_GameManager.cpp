/*
 * Claims the shared instance, resets the time scale and offers a delayed showing of an object.
 */
#include "game/game_state/_GameManager.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace game {

void _GameManager::awake() {
  engine::time::setTimeScale(1);
  Instance = this;
}

engine::Routine _GameManager::Timer_To_Activate_Object(float time, engine::GameObject* go) {
  engine::Ref<engine::GameObject> target(go);
  co_await engine::wait::seconds(time);
  // The object may be destroyed during the wait, so the reference is checked again.
  if (target.live()) target->setActive(true);
}

KESTREL_REGISTER(_GameManager) { r.field(MEMBER(currentGameState)).routine(MEMBER(Timer_To_Activate_Object)); }

}  // namespace game
