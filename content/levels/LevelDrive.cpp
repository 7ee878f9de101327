/*
 * Builds the part of a scene that every drive needs and hands back pointers to the pieces the
 * caller goes on to fill in or use. The course comes first, then the camera, the sound player, the
 * ride with its list of cars, and last the HUD. The camera has to precede the HUD because the view
 * button is bound to a component on it. The tuning's one course index picks both the road placed
 * in the world and the track data returned, so the two agree.
 */
#include "content/levels/LevelDrive.h"

#include <string>

#include "content/cars/PlayerCars.h"
#include "content/environments/Environments.h"
#include "content/tuning/Levels.h"
#include "content/tuning/Tune.h"
#include "content/ui/RideHud.h"
#include "content/ui/Style.h"
#include "content/ui/Widgets.h"
#include "engine/audio/Audio.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeyShortcut.h"
#include "engine/ui/UiRect.h"
#include "engine/vehicles/PedalInput.h"
#include "game/app_flow/_SoundManager.h"
#include "game/gameplay/CollisionDetectionManager.h"
#include "game/levels/LevelRide.h"
#include "game/presentation/CameraViews.h"

namespace content::levels {
namespace {

using engine::GameObject;
using engine::Vec2;
using engine::World;

// The view the camera starts in, as an index for CameraViews; the HUD's camera button moves on
// from it.
constexpr int kChaseView = 2;

// A player car that reports the checkpoints it reaches.
engine::Template reportingCheckpoints(engine::Template car) {
  // Copied out first because `car` is moved into the lambda below, after which its name can't be
  // relied on.
  std::string name = car.name;
  // Nothing is built here. The lambda runs when the template is built: it makes the plain car,
  // then adds and tunes the collision component on its root, so each car built gets its own.
  return engine::Template{name, [car = std::move(car)](World& w) -> GameObject& {
                            GameObject& root = car.build(w);
                            tuning::tune(root.addComponent<game::CollisionDetectionManager>());
                            return root;
                          }};
}

}  // namespace

const engine::AudioClip* clockTickClip() { return engine::audio::addClip("clock_tick", 0.25); }
const engine::AudioClip* levelCompleteClip() { return engine::audio::addClip("level_complete", 2.5); }
const engine::AudioClip* levelFailedClip() { return engine::audio::addClip("level_failed", 2.5); }

LevelDrive buildLevelDrive(World& w) {
  LevelDrive d;
  w.instantiate(environments::courseTemplate(tuning::kLevelCourse));
  // layoutOf turns the environment index into the layout index that track() expects; the two
  // numberings are not interchangeable.
  d.course = &environments::track(environments::layoutOf(tuning::kLevelCourse));

  auto& camera = w.createObject("Main Camera");
  camera.setTag("MainCamera");
  camera.addComponent<engine::Camera>().farClipPlane = 2000;
  auto& views = camera.addComponent<game::CameraViews>();
  views.current = kChaseView;
  camera.addComponent<engine::AudioListener>();

  auto& soundObj = w.createObject("_SoundManager");
  soundObj.addComponent<engine::AudioSource>().playOnAwake = false;
  auto& sound = soundObj.addComponent<game::_SoundManager>();
  sound._buttonClickSound = engine::audio::addClip("button_click", 0.2);
  sound._levelCompleteSound = levelCompleteClip();
  sound._levelFailSound = levelFailedClip();

  auto& rideObj = w.createObject("LevelRide");
  d.ride = &rideObj.addComponent<game::LevelRide>();
  // Filled in index order, so Cars[c] is player car c; anything that selects a car by number
  // depends on this.
  for (int c = 0; c < cars::playerCarCount(); ++c)
    d.ride->Cars.push_back(reportingCheckpoints(cars::playerCarTemplate(c)));

  // The HUD, laid out as the race's: the steering bottom left, the pedals bottom right, the view
  // control in the top-right row (beside the pause control of the result panels), the clock
  // at the top and the level's name on its plate in the top-left corner.
  auto& hud = ui::fill(w, "HUD", nullptr);
  d.hud = &hud;
  ui::addDrivingControls(w, hud);
  auto& cameraButton = ui::addHudButton(w, hud, "CameraButton", 1, "button_camera");
  // The button and its keys share one action: the shortcut sits on the button's own object, and
  // the button calls NextView on the camera made above.
  cameraButton.bind(views, &game::CameraViews::NextView);
  auto& cameraKeys = cameraButton.gameObject().addComponent<engine::KeyShortcut>();  // C, or the gamepad's Y
  cameraKeys.key = engine::Key::C;
  cameraKeys.pad = engine::GamepadButton::Y;
  d.timerText = &ui::addTimerPlate(w, hud);
  // Switched on explicitly, so the clock shows whatever state the plate helper leaves it in.
  d.timerText->gameObject().setActive(true);
  auto& levelPlate = ui::addPlate(w, "LevelPlate", hud, ui::kTopLeft, {20, -20}, {300, 70});
  // Starts empty, for the caller to set through levelText. The 280 by 56 label leaves a margin of
  // 10 at the sides and 7 above and below on its 300 by 70 plate.
  d.levelText = &ui::heading(w, "LevelText", &levelPlate, ui::kCentre, {0, 0}, {280, 56}, "", ui::style::kBody);
  return d;
}

}  // namespace content::levels
