#include "content/audio/Clips.h"
#include "content/cars/PlayerCars.h"
#include "content/environments/Environments.h"
#include "content/panels/ResultPanels.h"
#include "content/scenes/Common.h"
#include "content/scenes/DeveloperTools.h"
#include "content/scenes/Ride.h"
#include "content/scenes/SceneBuilders.h"
#include "content/tuning/Presentation.h"
#include "content/tuning/Sound.h"
#include "content/tuning/Tune.h"
#include "content/ui/Widgets.h"
#include "engine/audio/Audio.h"
#include "engine/audio/ClickSound.h"
#include "engine/core/TypeRegistry.h"
#include "engine/media/Media.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraEffect.h"
#include "engine/render/Material.h"
#include "engine/render/RainEffect.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeyShortcut.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "engine/vehicles/PedalInput.h"
#include "game/app_flow/_SoundManager.h"
#include "game/gameplay/GameplayScript.h"
#include "game/gameplay/Markers.h"
#include "game/gameplay/gameplayController.h"
#include "game/levels/ObjectivePanel_ViewPresenter.h"
#include "game/presentation/CameraViews.h"
#include "game/presentation/FollowRotation.h"
#include "game/presentation/MakeRain.h"
#include "game/presentation/ResultJingle.h"
#include "game/presentation/followPosition.h"

namespace content::scenes {
namespace {

using engine::GameObject;
using engine::Vec2;
using engine::World;

using ui::widget;
namespace tuning = content::tuning;

engine::Text& label(World& w, const char* name, GameObject* parent, Vec2 anchor, Vec2 pos, const char* text, int size) {
  return ui::label(w, name, parent, anchor, pos, Vec2(240, 80), text, size);
}

engine::Button& button(World& w, const char* name, GameObject* parent, Vec2 anchor, Vec2 pos, const char* sprite) {
  return ui::button(w, name, parent, anchor, pos, Vec2(150, 150), sprite);
}

void shortcut(engine::Button& b, engine::Key key, engine::GamepadButton pad) {
  auto& k = b.gameObject().addComponent<engine::KeyShortcut>();
  k.key = key;
  k.pad = pad;
}

engine::PedalInput& pedal(engine::Button& b, engine::Pedal which) {
  auto& p = b.gameObject().addComponent<engine::PedalInput>();
  p.pedal = which;
  return p;
}

RideLinks addReviveOffer(World& w, GameObject& hud) {
  RideLinks links;
  links.resetPosition = &w.createObject("ResetPosition");
  auto& panel = widget(w, "RevivePanel", &hud, Vec2(0.5f, 0.5f), Vec2(0, 120), Vec2(520, 300));
  panel.addComponent<engine::Image>().color = engine::Color(0, 0, 0, 0.55f);
  label(w, "ReviveTitle", &panel, Vec2(0.5f, 1), Vec2(0, -50), "REVIVE?", 48);
  auto& revive = button(w, "ReviveButton", &panel, Vec2(0.5f, 0.5f), Vec2(0, -30), "button_revive");
  auto* picture = revive.gameObject().getComponent<engine::Image>();
  picture->fillMethod = engine::FillMethod::Radial360;
  picture->setFillAmount(1);
  panel.setActive(false);
  links.revivePanel = &panel;
  links.reviveButton = &revive.gameObject();
  return links;
}

// The player's car with its contact rules (coins, pass, damage and the revive), linked to
// this scene's revive offer; the revive control calls the car's revive.
engine::Template withContactRules(engine::Template car, RideLinks links) {
  std::string name = car.name;
  return engine::Template{name, [car = std::move(car), links](World& w) -> GameObject& {
                            GameObject& root = car.build(w);
                            auto& rules = root.addComponent<game::GameplayScript>();
                            rules.ResetPosition = links.resetPosition;
                            rules.RevivePannel = links.revivePanel;
                            rules.ReviveButton = links.reviveButton;
                            tuning::tune(rules);
                            if (auto* b = links.reviveButton.get())
                              if (auto* control = b->getComponent<engine::Button>())
                                control->bind(rules, &game::GameplayScript::OnReviveCalled);
                            return root;
                          }};
}

}  // namespace

// The ride: the ride controller (held disabled until the objective panel's OK), the HUD, the
// camera with its views and motion blur, the skies, rain and snow, the sound player, and the
// objective panel on screen; the kind of ride gives the cars, environments and spawn points.
void buildRideScene(World& w, const char* rootName, const RideKind& kind) {
  w.createObject(rootName);
  addGameManager(w);
  audio::registerClips();

  // Camera and its anchor at the spawn point.
  auto& camera = w.createObject("Main Camera");
  camera.setTag("MainCamera");
  auto& cam = camera.addComponent<engine::Camera>();
  cam.farClipPlane = 2000;
  auto& blur = camera.addComponent<engine::MotionBlur>();
  blur.setEnabled(false);
  auto& views = camera.addComponent<game::CameraViews>();
  camera.addComponent<engine::AudioListener>();
  auto& cameraAnim = w.createObject("CameraAnim");

  // The minimap marker over the player's car (each opponent brings its own).
  auto& marker = w.createObject("PlayerMarker");
  marker.addComponent<game::PlayerArrow>();
  auto& markerLook = marker.addComponent<engine::Renderer>();
  markerLook.localBounds.extents = engine::Vec3(3, 0.2f, 4);
  markerLook.material = engine::Material::create("MinimapPlayer");
  markerLook.material->setColor(engine::Color(0.2f, 0.6f, 1, 1));

  // The map camera over the player's car, north up.
  auto& mapCamera = w.createObject("MapCamera");
  auto& map = mapCamera.addComponent<engine::Camera>();
  map.orthographic = true;
  map.orthographicSize = tuning::kMapCameraSize;
  map.farClipPlane = 400;
  tuning::tune(mapCamera.addComponent<game::followPosition>());

  // Weather.
  auto& rain = w.createObject("RainDrops");
  rain.addComponent<engine::RainEffect>().setIntensity(0.8f);
  rain.addComponent<game::MakeRain>();  // full rain once the rain is shown
  rain.setActive(false);
  auto& snow = w.createObject("Snow");
  snow.addComponent<engine::ParticleEffect>().loop = true;
  snow.setActive(false);
  auto daysky = engine::Material::create("sky_day");
  daysky->setColor("_SkyTint", engine::Color(0.45f, 0.68f, 0.95f, 1));
  auto nightsky = engine::Material::create("sky_night");
  nightsky->setColor("_SkyTint", engine::Color(0.03f, 0.04f, 0.12f, 1));

  // The sound player with the countdown voice, the ride's track (started by the objective
  // panel's OK, looping under everything) and every control's click.
  auto& soundObj = w.createObject("_SoundManager");
  auto& soundSource = soundObj.addComponent<engine::AudioSource>();
  soundSource.loop = true;
  soundSource.volume = tuning::kRideSoundPlayerVolume;
  soundObj.addComponent<engine::ClickSound>().clip = engine::audio::findClip("button_click");
  auto& sound = soundObj.addComponent<game::_SoundManager>();
  sound.three = engine::audio::findClip("countdown_three");
  sound.two = engine::audio::findClip("countdown_two");
  sound.one = engine::audio::findClip("countdown_one");
  sound.go = engine::audio::findClip("countdown_go");
  sound._levelCompleteSound = engine::audio::findClip("level_complete");
  sound._levelFailSound = engine::audio::findClip("level_failed");
  sound._buttonClickSound = engine::audio::findClip("button_click");
  sound._objectiveAchieved = engine::audio::findClip("objective_achieved");
  sound._gameplaySounds = {engine::audio::findClip("gameplay_track_1"), engine::audio::findClip("gameplay_track_2"),
                           engine::audio::findClip("gameplay_track_3")};
  // The result heard over the result screens' pause of all other sound.
  auto& jingleObj = w.createObject("ResultJingle");
  auto& jingleSource = jingleObj.addComponent<engine::AudioSource>();
  jingleSource.ignoreListenerPause = true;
  jingleSource.volume = tuning::kJingleVolume;
  auto& jingle = jingleObj.addComponent<game::ResultJingle>();
  jingle.passed = engine::audio::findClip("level_complete");
  jingle.failed = engine::audio::findClip("level_failed");

  // Spawn points of all twenty levels.
  auto& spawnRoot = w.createObject("LevelPositions");
  std::vector<engine::Ref<GameObject>> spawns;
  int i = 0;
  for (const auto& p : kind.spawns) {
    auto& s = w.createObject("LevelPosition" + std::to_string(i++), &spawnRoot);
    s.transform().setPositionAndRotation(p.position, p.rotation);
    spawns.emplace_back(&s);
  }

  // HUD.
  auto& hud = w.createObject("HUD");
  {
    // The HUD covers the whole screen; its controls anchor to its corners and edges.
    auto& r = hud.addComponent<engine::UiRect>();
    r.anchorMin = Vec2(0, 0);
    r.anchorMax = Vec2(1, 1);
    r.sizeDelta = Vec2(0, 0);
  }
  auto& position = label(w, "PlayerPosition", &hud, Vec2(0, 1), Vec2(120, -60), "1", 64);
  auto& nosValue = label(w, "NosValue", &hud, Vec2(1, 1), Vec2(-120, -60), "0", 48);
  auto& gaugeObj = widget(w, "NOSImage", &hud, Vec2(1, 0), Vec2(-360, 90), Vec2(220, 28));
  auto& gauge = gaugeObj.addComponent<engine::Image>();
  gauge.sprite = "nitrous_gauge";
  gauge.color = engine::Color(0.2f, 0.8f, 1.0f, 1);
  // The heading marker under the race position: it turns as the car turns.
  auto& heading = widget(w, "HeadingMarker", &hud, Vec2(0, 1), Vec2(120, -150), Vec2(60, 60));
  heading.addComponent<engine::Image>().sprite = "heading_arrow";
  heading.addComponent<game::FollowRotation>();
  auto& counting = label(w, "CountingText", &hud, Vec2(0.5f, 0.5f), Vec2(0, 0), "3", 120);
  counting.gameObject().setActive(false);
  auto& timerObj = widget(w, "Timer", &hud, Vec2(0.5f, 1), Vec2(0, -70), Vec2(320, 110));
  auto& timerText = timerObj.addComponent<engine::Text>();
  timerText.fontSize = 40;
  timerText.color = engine::Color(1, 1, 1, 1);
  timerText.alignment = engine::TextAnchor::MiddleCenter;
  timerObj.setActive(false);

  auto& gas = button(w, "GasButton", &hud, Vec2(1, 0), Vec2(-110, 110), "pedal_gas");
  pedal(gas, engine::Pedal::Gas);
  auto& brake = button(w, "BrakeButton", &hud, Vec2(1, 0), Vec2(-280, 110), "pedal_brake");
  pedal(brake, engine::Pedal::Brake);
  auto& left = button(w, "LeftButton", &hud, Vec2(0, 0), Vec2(110, 110), "steer_left");
  pedal(left, engine::Pedal::Left);
  left.gameObject().getComponent<engine::Image>()->color.a = 0;  // the steering hint highlights it
  auto& right = button(w, "RightButton", &hud, Vec2(0, 0), Vec2(280, 110), "steer_right");
  pedal(right, engine::Pedal::Right);
  right.gameObject().getComponent<engine::Image>()->color.a = 0;
  auto& nos = button(w, "NosButton", &hud, Vec2(1, 0), Vec2(-110, 280), "button_nitrous");
  auto& camButton = button(w, "CameraButton", &hud, Vec2(1, 1), Vec2(-110, -170), "button_camera");
  auto& reset = button(w, "ResetButton", &hud, Vec2(1, 1), Vec2(-280, -170), "button_reset");
  camButton.bind(views, &game::CameraViews::NextView);
  // The keys and gamepad buttons that press them.
  shortcut(nos, engine::Key::N, engine::GamepadButton::A);
  shortcut(camButton, engine::Key::C, engine::GamepadButton::Y);
  shortcut(reset, engine::Key::R, engine::GamepadButton::X);

  // The revive offer: the panel and its button, whose picture starts full and empties as the
  // offer runs out; and the reset position the revive puts the car back to.
  RideLinks links = addReviveOffer(w, hud);

  // The ride controller, disabled until the objective panel is confirmed.
  auto& rideObj = w.createObject("gameplayController");
  auto& ride = rideObj.addComponent<game::gameplayController>();
  ride.setEnabled(false);
  tuning::tune(ride);
  for (int c = 0; c < cars::playerCarCount(); ++c) ride.Cars.push_back(kind.car(c, links));
  for (int e = 0; e < environments::kEnvironmentCount; ++e) ride.Env.push_back(kind.environment(e));
  ride.LevelPositions = spawns;
  ride.MainCamera = &camButton;
  ride.NOSImage = &gauge;
  ride.CountingText = &counting;
  ride.PlayerPosition = &position;
  ride.NosButton = &nos;
  ride.GasButton = &gas;
  ride.RightButton = &right;
  ride.LeftButton = &left;
  ride.NosValue = &nosValue;
  ride.CameraAnim = &cameraAnim;
  ride.raindrops = &rain;
  ride.snow = &snow;
  ride.daysky = daysky;
  ride.nightsky = nightsky;
  ride.timer = &timerObj;
  nos.bind(ride, &game::gameplayController::Zooooooooooom);
  reset.bind(ride, &game::gameplayController::ResetCar);
  right.bind(ride, &game::gameplayController::FirstOff);
  left.bind(ride, &game::gameplayController::SecondOff);

  // The objective panel, on screen as the scene opens.
  auto& panelObj = widget(w, "ObjectivePanel", &hud, Vec2(0.5f, 0.5f), Vec2(0, 0), Vec2(900, 600));
  panelObj.addComponent<engine::Image>().sprite = "panel_objective";
  auto& panel = panelObj.addComponent<game::ObjectivePanel_ViewPresenter>();
  label(w, "ObjectiveTitle", &panelObj, Vec2(0.5f, 1), Vec2(0, -80), kind.objectiveTitle.c_str(), 56);
  panel.objective_text = &label(w, "objective_text", &panelObj, Vec2(0.5f, 0.5f), Vec2(-150, 20), "0", 52);
  panel.GemText = &label(w, "GemText", &panelObj, Vec2(0.5f, 0.5f), Vec2(150, 20), "0", 52);
  auto& ok = button(w, "ObjectiveOK", &panelObj, Vec2(0.5f, 0), Vec2(0, 90), "button_ok");
  panel.ok_btn = &ok;
  panel.Script = &ride;
  tuning::tune(panel);
  // The OK control: the ride controller starts, the results controller slides the panel away and
  // puts the time scale back, and the ride controller confirms the panel.
  ok.bind(panel, &game::ObjectivePanel_ViewPresenter::GPC);
  panels::ResultPanelsSetup results;
  results.canvas = &hud;
  results.objectivePanel = &panel;
  results.timerText = &timerText;
  panels::buildResultPanels(w, results);
  ok.bind(ride, &game::gameplayController::ObjectivePannelCheck);
  ok.bind(sound, &game::_SoundManager::Play_Gameplay_Sound);
  addDeveloperTools(w);
}

RideKind raceRide() {
  RideKind k;
  k.car = [](int carNo, const RideLinks& links) { return withContactRules(cars::playerCarTemplate(carNo), links); };
  k.environment = environments::environmentTemplate;
  k.spawns.assign(environments::spawnPoints().begin(), environments::spawnPoints().end());
  k.objectiveTitle = "Win the race";
  return k;
}

void buildSceneGameplay(World& w) { buildRideScene(w, "Scene_Gameplay", raceRide()); }
// The next level and restarts lead here: the same ride, of the level now stored.
void buildScenePlay(World& w) { buildRideScene(w, "Scene_Play", raceRide()); }

}  // namespace content::scenes
