/*
 * Sets up the screen shown between scenes: an object with the LoadScene component, beside a canvas
 * with a splash picture, a spinning ring and a caption.
 */
#include "content/scenes/SceneBuilders.h"
#include "content/ui/Style.h"
#include "content/ui/Widgets.h"
#include "game/app_flow/LoadScene.h"
#include "game/app_flow/SceneNames.h"
#include "game/presentation/RotateObject.h"

namespace content::scenes {

// The loading scene: a turning ring while build index 2 loads in the background.
void buildLoading(engine::World& w) {
  w.createObject(game::sceneNames::kLoading);
  w.createObject("LoadScene").addComponent<game::LoadScene>();

  auto& canvas = ui::fill(w, "Canvas", nullptr);
  canvas.addComponent<engine::Image>().sprite = "kestrel_splash";
  auto& ring = ui::icon(w, "LoadingRing", &canvas, ui::kCentre, {0, 40}, {96, 96}, "loading_ring");
  // The ring is an object of its own, so turning it leaves the splash and the caption still.
  ring.gameObject().addComponent<game::RotateObject>().RotationSpeedZ = -240;
  ui::heading(w, "LoadingText", &canvas, ui::kCentre, {0, -50}, {400, 50}, "LOADING", ui::style::kTitle);
}

}  // namespace content::scenes
