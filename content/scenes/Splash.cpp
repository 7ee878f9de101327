#include "content/panels/ResultPanels.h"
#include "content/scenes/Common.h"
#include "content/scenes/SceneBuilders.h"
#include "content/ui/Style.h"
#include "content/ui/Widgets.h"
#include "engine/media/Media.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "game/app_flow/Fading.h"
#include "game/app_flow/LoadMain.h"
#include "game/game_state/_DataManager.h"
#include "game/game_state/_EventManager.h"
#include "game/game_state/_PauseManager.h"

namespace content::scenes {

using engine::Vec2;

// The opening scene (build index 0). It creates the one-per-game managers before anything
// reads them, then shows the intro video on the first start or the splash picture afterwards.
// Its game manager puts the time scale back to 1, as every playable scene's does: the results'
// next-level control after the last level comes here from a ride slowed to 0.01 behind its
// panel, and the opening scene's waits run on scaled time.
void buildSplash(engine::World& w) {
  addGameManager(w);
  w.createObject("_DataManager").addComponent<game::_DataManager>();
  w.createObject("_EventManager").addComponent<game::_EventManager>();
  w.createObject("_PauseManager").addComponent<game::_PauseManager>();
  content::panels::addAdManagers(w);

  auto& canvas = ui::fill(w, "Canvas", nullptr);

  auto& splash = ui::fill(w, "SplashImage", &canvas);
  auto& splashImage = splash.addComponent<engine::Image>();
  splashImage.sprite = "kestrel_splash";
  ui::heading(w, "SplashTitle", &splash, ui::kCentre, Vec2(0, 20), Vec2(700, 90), "KESTREL", 80).color =
      ui::style::kAmber;
  ui::label(w, "SplashTagline", &splash, ui::kCentre, Vec2(0, -44), Vec2(700, 30), "STREET RACING", ui::style::kBody);
  splash.setActive(false);

  auto& videoScreen = ui::fill(w, "RawImage", &canvas);
  videoScreen.addComponent<engine::RawImage>().texture = "intro_video";
  videoScreen.setActive(false);

  auto& player = w.createObject("VideoPlayer");
  auto& video = player.addComponent<engine::VideoPlayer>();
  video.clip = "kestrel_intro";
  video.targetTexture = "intro_video";  // shown in the picture above
  video.length = game::LoadMain::kIntroSeconds;
  player.setActive(false);

  auto& skipButton = ui::textButton(w, "SkipButton", &canvas, ui::kBottomRight, Vec2(-24, 24), Vec2(180, 64), "SKIP",
                                    "button_secondary");
  auto& skip = skipButton.gameObject();
  skip.setActive(false);

  auto& screen = w.createObject("LoadMain");
  auto& loadMain = screen.addComponent<game::LoadMain>();
  loadMain.player = &player;
  loadMain.clip = video.clip;
  loadMain.SplashImage = &splash;
  loadMain.RawImage = &videoScreen;
  loadMain.SkipButton = &skip;
  skipButton.bind(loadMain, &game::LoadMain::Skip);

  // The overlay starts black and clears as the opening scene starts.
  auto& fade = ui::fill(w, "Fader", &canvas);
  auto& overlay = fade.addComponent<engine::RawImage>();
  overlay.color = engine::Color(0, 0, 0, 1);
  auto& fading = fade.addComponent<game::Fading>();
  fading.fader = &overlay;
}

}  // namespace content::scenes
