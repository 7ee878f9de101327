/*
 * Hands the given build index unchanged to the engine's scene loader.
 */
#include "game/app_flow/SceneChange.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace game {

void SceneChange::ChangeScene(int sceneNum) { engine::scenes::load(sceneNum); }

KESTREL_REGISTER(SceneChange) { r.op(MEMBER(ChangeScene)); }

}  // namespace game
