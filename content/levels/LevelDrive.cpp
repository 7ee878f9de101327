#include "content/levels/LevelDrive.h"

#include <string>

#include "content/cars/PlayerCars.h"
#include "content/environments/Environments.h"
#include "content/tuning/Levels.h"
#include "content/tuning/Tune.h"
#include "content/ui/Widgets.h"
#include "engine/audio/Audio.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/KeyShortcut.h"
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

constexpr int kChaseView = 2;

// A player car that reports the checkpoints it reaches.
engine::Template reportingCheckpoints(engine::Template car) {
  std::string name = car.name;
  return engine::Template{name, [car = std::move(car)](World& w) -> GameObject& {
                            GameObject& root = car.build(w);
                            tuning::tune(root.addComponent<game::CollisionDetectionManager>());
                            return root;
                          }};
}

engine::Button& control(World& w, const char* name, GameObject& hud, Vec2 anchor, Vec2 pos, const char* sprite) {
  return ui::button(w, name, &hud, anchor, pos, Vec2(150, 150), sprite);
}

void pedal(engine::Button& b, engine::Pedal which) { b.gameObject().addComponent<engine::PedalInput>().pedal = which; }

}  // namespace

const engine::AudioClip* clockTickClip() { return engine::audio::addClip("clock_tick", 0.25); }
const engine::AudioClip* levelCompleteClip() { return engine::audio::addClip("level_complete", 2.5); }
const engine::AudioClip* levelFailedClip() { return engine::audio::addClip("level_failed", 2.5); }

LevelDrive buildLevelDrive(World& w) {
  LevelDrive d;
  w.instantiate(environments::courseTemplate(tuning::kLevelCourse));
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
  for (int c = 0; c < cars::playerCarCount(); ++c)
    d.ride->Cars.push_back(reportingCheckpoints(cars::playerCarTemplate(c)));

  auto& hud = w.createObject("HUD");
  auto& r = hud.addComponent<engine::UiRect>();
  r.anchorMin = Vec2(0, 0);
  r.anchorMax = Vec2(1, 1);
  r.sizeDelta = Vec2(0, 0);
  d.hud = &hud;
  pedal(control(w, "GasButton", hud, Vec2(1, 0), Vec2(-110, 110), "pedal_gas"), engine::Pedal::Gas);
  pedal(control(w, "BrakeButton", hud, Vec2(1, 0), Vec2(-280, 110), "pedal_brake"), engine::Pedal::Brake);
  pedal(control(w, "LeftButton", hud, Vec2(0, 0), Vec2(110, 110), "steer_left"), engine::Pedal::Left);
  pedal(control(w, "RightButton", hud, Vec2(0, 0), Vec2(280, 110), "steer_right"), engine::Pedal::Right);
  auto& cameraButton = control(w, "CameraButton", hud, Vec2(1, 1), Vec2(-110, -170), "button_camera");
  cameraButton.bind(views, &game::CameraViews::NextView);
  auto& cameraKeys = cameraButton.gameObject().addComponent<engine::KeyShortcut>();  // C, or the gamepad's Y
  cameraKeys.key = engine::Key::C;
  cameraKeys.pad = engine::GamepadButton::Y;
  d.timerText = &ui::label(w, "Timer", &hud, Vec2(0.5f, 1), Vec2(0, -60), Vec2(320, 90), "", 56);
  d.levelText = &ui::label(w, "LevelText", &hud, Vec2(0, 1), Vec2(200, -60), Vec2(360, 70), "", 36);
  return d;
}

}  // namespace content::levels
