#include "content/scenes/Common.h"
#include "content/scenes/DeveloperTools.h"
#include "content/scenes/SceneBuilders.h"
#include "content/scenes/Showroom.h"
#include "game/app_flow/SceneChange.h"

namespace content::scenes {

// The level framework's ride, reached from the tutorial.
void buildGamePlay(engine::World& w) {
  w.createObject("GamePlay");
  addGameManager(w);
}

// The scene the garage's scene control opens; a control leads back by build index.
void buildZentra(engine::World& w) {
  w.createObject("Zentra");
  addGameManager(w);
  w.createObject("SceneChange").addComponent<game::SceneChange>();
  addShowroomStage(w);  // the turntable with the chosen car and the orbit camera
  addDeveloperTools(w);
}

}  // namespace content::scenes
