#include "content/audio/Clips.h"
#include "content/cars/PlayerCars.h"
#include "content/environments/Daylight.h"
#include "content/environments/Environments.h"
#include "content/panels/ResultPanels.h"
#include "content/scenes/Common.h"
#include "content/scenes/DeveloperTools.h"
#include "content/scenes/Ride.h"
#include "content/scenes/SceneBuilders.h"
#include "content/tuning/Presentation.h"
#include "content/tuning/Sound.h"
#include "content/tuning/Tune.h"
#include "content/ui/RideHud.h"
#include "content/ui/Style.h"
#include "content/ui/Widgets.h"
#include "engine/audio/Audio.h"
#include "engine/audio/ClickSound.h"
#include "engine/core/TypeRegistry.h"
#include "engine/media/Media.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraEffect.h"
#include "engine/render/Material.h"
#include "engine/render/RainEffect.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/SnowEffect.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeyShortcut.h"
#include "engine/ui/MapView.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "engine/vehicles/PedalInput.h"
#include "game/app_flow/SceneNames.h"
#include "game/app_flow/_SoundManager.h"
#include "game/game_state/StoredKeys.h"
#include "game/gameplay/GameplayScript.h"
#include "game/gameplay/Markers.h"
#include "game/gameplay/gameplayController.h"
#include "game/levels/ObjectivePanel_ViewPresenter.h"
#include "game/presentation/CameraViews.h"
#include "game/presentation/FollowRotation.h"
#include "game/presentation/MakeRain.h"
#include "game/presentation/MiniMap.h"
#include "game/presentation/RaceReadouts.h"
#include "game/presentation/ResultJingle.h"
#include "game/presentation/followPosition.h"

namespace content::scenes {
namespace {

using engine::GameObject;
using engine::Vec2;
using engine::World;

using ui::widget;
namespace tuning = content::tuning;

using ui::kBottom;
using ui::kBottomLeft;
using ui::kBottomRight;
using ui::kCentre;
using ui::kLeft;
using ui::kTop;
using ui::kTopLeft;
using ui::kTopRight;
namespace style = ui::style;

engine::Button& button(World& w, const char* name, GameObject* parent, Vec2 anchor, Vec2 pos, Vec2 size,
                       const char* sprite) {
  return ui::button(w, name, parent, anchor, pos, size, sprite);
}

void shortcut(engine::Button& b, engine::Key key, engine::GamepadButton pad) {
  auto& k = b.gameObject().addComponent<engine::KeyShortcut>();
  k.key = key;
  k.pad = pad;
}

RideLinks addReviveOffer(World& w, GameObject& hud) {
  RideLinks links;
  links.resetPosition = &w.createObject("ResetPosition");
  // A card over the road, clear of the HUD's controls; the control is a ring that empties.
  auto& panel = ui::card(w, "RevivePanel", &hud, kCentre, {0, 90}, {480, 300}, style::kPanel);
  ui::heading(w, "ReviveTitle", &panel, kTop, {0, -24}, {440, 56}, "REVIVE?", 44).color = style::kCoinInk;
  auto& hint =
      ui::label(w, "ReviveHint", &panel, kTop, {0, -78}, {440, 26}, "TAP BEFORE THE RING RUNS OUT", style::kLabel);
  hint.color = style::kInkMuted;
  auto& revive = button(w, "ReviveButton", &panel, kBottom, {0, 24}, {150, 150}, "button_revive_ring");
  ui::heading(w, "ReviveButtonLabel", &revive.gameObject(), kCentre, {0, 0}, {120, 40}, "REVIVE", style::kBody).color =
      style::kInkDark;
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
  // Bumper (ahead of the longest car's nose), high and chase views, each looking well down the road.
  views.views = {
      {{0, 0.8f, 2.7f}, {0, 0.9f, 16}, 0}, {{0, 6.5f, -11.5f}, {0, 0.5f, 14}, 4}, {{0, 2.3f, -6.6f}, {0, 1.1f, 7}, 6}};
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
  snow.addComponent<engine::SnowEffect>();
  snow.setActive(false);
  auto daysky = engine::Material::create("sky_day");
  daysky->setColor("_SkyTint", engine::Color(0.45f, 0.68f, 0.95f, 1));
  auto nightsky = engine::Material::create("sky_night");
  nightsky->setColor("_SkyTint", engine::Color(0.03f, 0.04f, 0.12f, 1));
  // The sun and the day sky follow the time of day of the ride setup; the day sky is also the
  // scene's own, which rain and snow cloud over.
  const int dayTime = engine::store().getInt(game::keys::kDayTime, 1);
  environments::addSun(w, dayTime);
  environments::paintDaySky(*daysky, dayTime);
  environments::paintNightSky(*nightsky);
  engine::render::setSkybox(daysky);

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

  // HUD: it covers the whole screen; its readouts and controls keep to its corners and edges,
  // clear of the road ahead of the car.
  auto& hud = ui::fill(w, "HUD", nullptr);
  auto plate = [&](const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size) -> GameObject& {
    return ui::addPlate(w, name, hud, anchor, pos, size);
  };
  auto caption = [&](const std::string& name, GameObject& on, const std::string& text) {
    return &ui::addPlateCaption(w, name, on, text);
  };
  auto& readouts = hud.addComponent<game::RaceReadouts>();

  // The race position, "2 / 6": the ride controller writes the number, the readouts the field.
  auto& posPlate = plate("PositionPlate", kTopLeft, {20, -20}, {170, 96});
  caption("PositionCaption", posPlate, "POSITION");
  auto& position = ui::heading(w, "PlayerPosition", &posPlate, kBottomLeft, {14, 6}, {70, 64}, "1", 52);
  position.alignment = engine::TextAnchor::MiddleRight;
  auto& racers = ui::heading(w, "RacersText", &posPlate, kBottomLeft, {88, 12}, {72, 40}, "/ 1", style::kHeading);
  racers.alignment = engine::TextAnchor::MiddleLeft;
  racers.color = style::kInkMuted;
  readouts.Racers = &racers;
  // The lap, where laps count.
  auto& lapPlate = plate("LapPlate", kTopLeft, {202, -20}, {140, 96});
  caption("LapCaption", lapPlate, "LAP");
  readouts.Lap = &ui::heading(w, "LapText", &lapPlate, kBottom, {0, 10}, {124, 56}, "1 / 1", style::kHeading);
  readouts.LapHolder = &lapPlate;
  // The race clock (in timer mode the time left shows at the top instead).
  auto& clockPlate = plate("ClockPlate", kTopLeft, {354, -20}, {150, 96});
  caption("ClockCaption", clockPlate, "TIME");
  readouts.Clock = &ui::heading(w, "ClockText", &clockPlate, kBottom, {0, 10}, {134, 56}, "00:00", style::kHeading);
  readouts.ClockHolder = &clockPlate;

  auto& timerText = ui::addTimerPlate(w, hud);
  auto& timerObj = timerText.gameObject();

  // The countdown, large in the middle of the screen.
  auto& counting = ui::heading(w, "CountingText", &hud, kCentre, {0, 60}, {300, 240}, "3", 120);
  counting.gameObject().addComponent<engine::Image>().sprite = "countdown_disc";
  counting.gameObject().getComponent<engine::Image>()->raycastTarget = false;
  counting.gameObject().setActive(false);

  // Top right: the view, the reset and (built with the result panels) the pause control; the
  // minimap and the speed under them.
  auto& camButton = ui::addHudButton(w, hud, "CameraButton", 1, "button_camera");
  auto& reset = ui::addHudButton(w, hud, "ResetButton", 2, "button_reset");
  camButton.bind(views, &game::CameraViews::NextView);
  // The minimap under the top-right row, its foot where the speed's plate begins.
  const float mapTop = ui::hudRowBottom() + 16;
  auto& mapPlate = plate("MiniMap", kTopRight, {-20, -mapTop}, {228, 284 - mapTop});
  mapPlate.addComponent<engine::MapView>();
  mapPlate.addComponent<game::MiniMap>();
  auto& speedPlate = plate("SpeedPlate", kTopRight, {-20, -296}, {228, 66});
  readouts.Speed = &ui::heading(w, "SpeedText", &speedPlate, kLeft, {64, 0}, {90, 52}, "0", style::kHeading);
  readouts.Speed->alignment = engine::TextAnchor::MiddleRight;
  auto& unit = ui::label(w, "SpeedUnit", &speedPlate, kLeft, {160, 0}, {60, 30}, "KM/H", style::kLabel);
  unit.alignment = engine::TextAnchor::MiddleLeft;
  unit.color = style::kInkMuted;
  // The heading marker at the speed's left: it turns as the car turns.
  auto& heading = ui::widget(w, "HeadingMarker", &speedPlate, kLeft, {14, 0}, {40, 40});
  heading.addComponent<engine::Image>().sprite = "heading_arrow";
  heading.getComponent<engine::Image>()->raycastTarget = false;
  heading.addComponent<game::FollowRotation>();

  // Bottom right: the pedals, and the nitrous over them with its stock and gauge; bottom left
  // the steering.
  const ui::DrivingControls controls = ui::addDrivingControls(w, hud);
  auto& gas = *controls.gas;
  auto& left = *controls.left;
  auto& right = *controls.right;
  auto& nos = button(w, "NosButton", &hud, kBottomRight, {-20, 216}, {120, 120}, "button_nitrous");
  auto& nosPlate = plate("NitroPlate", kBottomRight, {-156, 216}, {150, 120});
  caption("NitroCaption", nosPlate, "NITRO");
  ui::icon(w, "NitroIcon", &nosPlate, kLeft, {14, 6}, {40, 40}, style::kIconNitrous);
  auto& nosValue = ui::heading(w, "NosValue", &nosPlate, kLeft, {60, 6}, {76, 48}, "0", style::kHeading);
  nosValue.alignment = engine::TextAnchor::MiddleLeft;
  nosValue.color = style::kNitroInk;
  auto& gaugeObj = ui::widget(w, "NOSImage", &nosPlate, kBottom, {0, 14}, {122, 16});
  auto& gauge = gaugeObj.addComponent<engine::Image>();
  gauge.sprite = "nitrous_gauge";
  gauge.raycastTarget = false;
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

  // The objective panel, on screen as the scene opens: the objective and what it pays.
  // It holds the ride's controls off until its OK.
  const ui::ObjectivePanelParts objective = ui::addObjectivePanel(w, hud, kind.objectiveTitle);
  auto& panel = objective.root->addComponent<game::ObjectivePanel_ViewPresenter>();
  auto& panelObj = *objective.card;
  auto& well = ui::card(w, "ObjectiveReward", &panelObj, kCentre, {0, -10}, {620, 150}, style::kInset);
  auto& rewardCap = ui::label(w, "ObjectiveRewardCaption", &well, kTop, {0, -10}, {580, 24}, "REWARD", style::kLabel);
  rewardCap.color = style::kInkMuted;
  panel.objective_text = &ui::amount(w, "objective", &well, kBottomLeft, {40, 16}, {280, 84}, style::kIconCoin, "COINS",
                                     "0", style::kCoinInk);
  panel.objective_text->fontSize = 40;
  panel.objective_text->gameObject().setName("objective_text");
  panel.GemText =
      &ui::amount(w, "Gem", &well, kBottomRight, {-20, 16}, {240, 84}, style::kIconGem, "GEMS", "0", style::kGemInk);
  panel.GemText->fontSize = 40;
  auto& ok = *objective.ok;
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

void buildSceneGameplay(World& w) { buildRideScene(w, game::sceneNames::kSceneGameplay, raceRide()); }
// The next level and restarts lead here: the same ride, of the level now stored.
void buildScenePlay(World& w) { buildRideScene(w, game::sceneNames::kScenePlay, raceRide()); }

}  // namespace content::scenes
