/*
 * Hands a scene name to the current world, which changes scene at the end of the frame; the casts
 * choose between the two ChangeScene overloads sharing one op name.
 */
#include "engine/loading/LoadingSceneChange.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace engine {

void LoadingSceneChange::ChangeScene(std::string name) { world().loadScene(name); }

KESTREL_REGISTER(LoadingSceneChange) {
  r.field("sceneName", &LoadingSceneChange::sceneName)
      .op("ChangeScene", static_cast<void (LoadingSceneChange::*)(std::string)>(&LoadingSceneChange::ChangeScene))
      .op("ChangeScene", static_cast<void (LoadingSceneChange::*)()>(&LoadingSceneChange::ChangeScene));
}

}  // namespace engine
