#include "content/scenes/SceneBuilders.h"
#include "game/app_flow/LoadScene.h"
#include "game/app_flow/SceneChange.h"
#include "game/game_state/_GameManager.h"

namespace content::scenes {
namespace {
// A scene with a root of its own name and a game manager; later work fills these in.
void minimal(engine::World& w, const char* name) {
  w.createObject(name);
  w.createObject("GameManager").addComponent<game::_GameManager>();
}
}  // namespace

void buildMyMenu(engine::World& w) { minimal(w, "MyMenu"); }
void buildSceneGameplay(engine::World& w) { minimal(w, "Scene_Gameplay"); }
void buildScenePlay(engine::World& w) { minimal(w, "Scene_Play"); }
void buildGamePlay(engine::World& w) { minimal(w, "GamePlay"); }
void buildZentra(engine::World& w) {
  minimal(w, "Zentra");
  w.createObject("SceneChange").addComponent<game::SceneChange>();
}

// The loading scene: a spinning circle while build index 2 loads in the background.
void buildLoading(engine::World& w) {
  w.createObject("Loading");
  w.createObject("LoadScene").addComponent<game::LoadScene>();
}

}  // namespace content::scenes
