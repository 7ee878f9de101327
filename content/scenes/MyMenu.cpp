#include <array>
#include <string>
#include <vector>

#include "content/audio/Clips.h"
#include "content/cars/CarCatalog.h"
#include "content/scenes/Common.h"
#include "content/scenes/DailyBonusPanel.h"
#include "content/scenes/DeveloperTools.h"
#include "content/scenes/LevelSelectionPage.h"
#include "content/scenes/SceneBuilders.h"
#include "content/scenes/Showroom.h"
#include "content/tuning/Sound.h"
#include "content/tuning/Tune.h"
#include "content/ui/Widgets.h"
#include "engine/audio/Audio.h"
#include "engine/audio/ClickSound.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiRect.h"
#include "engine/vehicles/VehicleController.h"
#include "game/app_flow/SoundsTrackSelection.h"
#include "game/app_flow/_SoundManager.h"
#include "game/app_flow/settingPannel.h"
#include "game/gameplay/ParkingLevels.h"
#include "game/menu/EnvironmentSelection.h"
#include "game/menu/MainMenuViewPresenter.h"
#include "game/menu/MenuManager.h"
#include "game/menu/MyMenuScript.h"
#include "game/menu/NewModeSelection.h"
#include "game/menu/PanelSwitch.h"
#include "game/menu/PlayerSelection.h"
#include "game/menu/Store_Item.h"
#include "game/menu/Store_ViewPresenter.h"
#include "game/menu/TopBarManager.h"
#include "game/menu/boostManager.h"
#include "game/menu/coinsManager.h"
#include "game/presentation/SkyBoxChange.h"
#include "game/presentation/enableDisableScript.h"
#include "game/rewards/NativeAd.h"

namespace content::scenes {
namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using engine::World;

// ---- small builders for the menu's interface ----

GameObject& node(World& w, const std::string& name, GameObject* parent, Vec2 pos = {0, 0}, Vec2 size = {100, 100}) {
  return ui::widget(w, name, parent, Vec2(0.5f, 0.5f), pos, size);
}

// A popup's dim backdrop over what lies behind it (it also keeps the pointer off the page under it).
void backdrop(GameObject& p) { p.addComponent<engine::Image>().color = engine::Color(0.04f, 0.06f, 0.1f, 0.88f); }

// A page or panel that controls open and close.
GameObject& panel(World& w, const std::string& name, GameObject* parent, bool shown) {
  auto& o = node(w, name, parent, {0, 0}, {1280, 720});
  o.addComponent<game::PanelSwitch>();
  o.setActive(shown);
  return o;
}

engine::Text& label(World& w, const std::string& name, GameObject* parent, const std::string& text, Vec2 pos,
                    int size = 24) {
  auto& o = node(w, name, parent, pos, {320, 40});
  auto& t = o.addComponent<engine::Text>();
  t.text = text;
  t.fontSize = size;
  t.alignment = engine::TextAnchor::MiddleCenter;
  return t;
}

engine::Button& button(World& w, const std::string& name, GameObject* parent, const std::string& caption, Vec2 pos,
                       Vec2 size = {220, 64}) {
  auto& o = node(w, name, parent, pos, size);
  o.addComponent<engine::Image>().sprite = "button";
  auto& b = o.addComponent<engine::Button>();
  if (!caption.empty()) label(w, name + "Label", &o, caption, {0, 0});
  return b;
}

game::PanelSwitch& switchOf(GameObject& o) { return *o.getComponent<game::PanelSwitch>(); }

// ---- the pieces of the menu ----

struct Pages {
  GameObject* menu = nullptr;
  GameObject* setup = nullptr;
  GameObject* mode = nullptr;
  GameObject* environment = nullptr;
  GameObject* weather = nullptr;
  GameObject* time = nullptr;
  GameObject* traffic = nullptr;
  GameObject* garage = nullptr;
};

void addSound(World& w) {
  audio::registerClips();

  // The sound player, which also clicks every control.
  auto& player = w.createObject("SoundManager");
  player.addComponent<engine::AudioSource>().playOnAwake = false;
  player.addComponent<engine::ClickSound>().clip = engine::audio::findClip("ui_click");
  auto& sm = player.addComponent<game::_SoundManager>();
  sm._buttonClickSound = engine::audio::findClip("ui_click");

  // Four background tracks; one of them starts with the menu.
  auto& tracks = w.createObject("BackgroundTracks");
  auto& choice = tracks.addComponent<game::SoundsTrackSelection>();
  for (int i = 0; i < 4; ++i) {
    auto& t = w.createObject("Track" + std::to_string(i), &tracks);
    auto& src = t.addComponent<engine::AudioSource>();
    src.clip = engine::audio::findClip("menu_track_" + std::to_string(i));
    src.loop = true;
    src.volume = tuning::kMenuMusicVolume;
    src.setEnabled(false);
    choice.SoundTracks.emplace_back(&src);
  }
}

void addDisplayCars(World& w, game::MyMenuScript& menu) {
  // Four show cars on the menu's turntable; the menu shows one of them at random.
  auto& stage = w.createObject("Showroom");
  stage.transform().setPosition(Vec3(0, 0, 6));
  for (int i = 0; i < 4; ++i) {
    const auto& info = cars::car(i * 4);
    auto& car = w.createObject("DisplayCar" + std::to_string(i), &stage);
    auto& body = car.addComponent<engine::Renderer>();
    body.material = engine::Material::create(std::string(info.objectName) + "_Paint");
    body.material->setColor("_Color", info.body);
    body.localBounds = engine::Bounds{Vec3(0, 0.7f, 0), Vec3(1.8f, 1.3f, 4.4f)};
    car.setActive(false);
    menu.DummyCars.emplace_back(&car);
  }
  auto& camera = w.createObject("MenuCamera");
  camera.setTag("MainCamera");  // what the window draws
  camera.addComponent<engine::Camera>();
  camera.transform().setPosition(Vec3(0, 2, -2));
  addMenuShowroom(w, stage, camera);  // the turntable and the camera's poses
  auto sky = engine::Material::create("sky_menu");
  sky->setColor("_SkyTint", engine::Color(0.30f, 0.42f, 0.62f, 1));
  w.createObject("MenuSky").addComponent<game::SkyBoxChange>().SkyBoxMaterial = sky;
}

// The top bar; returns its quit control, which asks through the exit prompt before quitting.
engine::Button& addTopBar(World& w, GameObject& canvas, game::TopBarManager& bar) {
  auto& top = node(w, "TopBar", &canvas, {0, 320}, {1280, 80});
  bar.Coins = &label(w, "CoinsText", &top, "0", {-420, 0});
  bar.Diamonds = &label(w, "GemsText", &top, "0", {-220, 0});
  bar.Life = &label(w, "NitroText", &top, "1", {-20, 0});
  bar.DriverName = &label(w, "DriverNameText", &top, "", {260, 0});
  bar.Name = &label(w, "ProfileNameText", &top, "", {420, 20}, 18);
  bar.Rank = &label(w, "ProfileRankText", &top, "", {420, -20}, 18);
  return button(w, "QuitButton", &top, "X", {600, 0}, {64, 64});
}

void addMainPage(World& w, Pages& p, game::MyMenuScript& menu, game::coinsManager& coins) {
  auto& page = *p.menu;
  page.addComponent<game::MainMenuViewPresenter>();
  label(w, "Title", &page, "KESTREL", {0, 220}, 64);
  // Tapping the logo is the hidden grant: from the 40th tap on, every tap pays.
  button(w, "KestrelLogo", &page, "", {0, 150}, {200, 60}).bind(menu, &game::MyMenuScript::GiveFreeCoins);
  coins.CoinsMainMenu = &label(w, "CoinsMainMenuText", &page, "0", {-480, 240});
  menu.NameText = &label(w, "PlayerNameText", &page, "", {480, 240});

  // PLAY opens the level selection (bound with the menu manager: addLevelSelectionPage);
  // CUSTOM RIDE leads through the ride setup.
  auto& play = button(w, "PlayButton", &page, "PLAY", {-170, -40}, {300, 90});
  auto& customRide = button(w, "RideSetupButton", &page, "CUSTOM RIDE", {170, -40}, {300, 90});
  customRide.bind(menu, &game::MyMenuScript::Play);
  customRide.bind(switchOf(*p.setup), &game::PanelSwitch::Show);
  customRide.bind(switchOf(*p.mode), &game::PanelSwitch::Show);

  auto& garage = button(w, "GarageButton", &page, "GARAGE", {0, -150});
  garage.bind(menu, &game::MyMenuScript::carbackchoice, engine::Value(std::string("garage")));
  garage.bind(menu, &game::MyMenuScript::TurnOff);
  garage.bind(switchOf(page), &game::PanelSwitch::Hide);
  garage.bind(switchOf(*p.garage), &game::PanelSwitch::Show);

  auto* presenter = page.getComponent<game::MainMenuViewPresenter>();
  button(w, "StoreButton", &page, "BOOSTERS", {-380, -150})
      .bind(*presenter, &game::MainMenuViewPresenter::Onclick_Store);
  presenter->btnPlay = &play;

  auto& freeCoins = button(w, "FreeCoinsButton", &page, "+500 COINS", {-380, -260});
  freeCoins.bind(menu, &game::MyMenuScript::RewardedVideo, engine::Value(std::string("coins_reward")));
  // A "FREE" badge that blinks by the free-coins control: 2 s out of every 6.
  auto& hint = node(w, "FreeCoinsHint", &page, {-380, -212}, {110, 30});
  auto& badge = node(w, "FreeCoinsHintBadge", &hint, {0, 0}, {110, 30});
  badge.addComponent<engine::Image>().color = engine::Color(0.95f, 0.75f, 0.1f, 1);
  label(w, "FreeCoinsHintText", &badge, "FREE!", {0, 0}, 20).color = engine::Color(0.1f, 0.1f, 0.1f, 1);
  badge.setActive(false);
  hint.addComponent<game::enableDisableScript>();
  auto& freeGems = button(w, "FreeGemsButton", &page, "+50 GEMS", {380, -260});
  freeGems.bind(menu, &game::MyMenuScript::RewardedVideo, engine::Value(std::string("gems_reward")));

  button(w, "RateButton", &page, "RATE", {380, -150}).bind(menu, &game::MyMenuScript::RateUS);
  auto& more = button(w, "MoreAppsButton", &page, "MORE GAMES", {560, -150});
  more.bind(menu, &game::MyMenuScript::MoreApps);
  presenter->btnMoreApps = &more;
  button(w, "PrivacyButton", &page, "PRIVACY", {560, -260})
      .bind(menu, &game::MyMenuScript::CallLink, engine::Value(std::string("https://kestrel-games.example/privacy")));
  button(w, "ConsentButton", &page, "CONSENT", {-560, -260}).bind(menu, &game::MyMenuScript::OnWithdrawButtonClicked);
  button(w, "SettingsButton", &page, "SETTINGS", {-560, -150});  // bound in addSettings

  // The native ad: its icon shows in this picture once an ad has arrived (clear until then),
  // marked as an ad.
  auto& nativeAd = node(w, "NativeAdIcon", &page, {560, 40}, {128, 128});
  nativeAd.addComponent<engine::RawImage>().color = engine::Color(1, 1, 1, 0);
  auto& ad = nativeAd.addComponent<game::NativeAd>();
  auto& mark = label(w, "NativeAdMark", &nativeAd, "AD", {-44, 50}, 16);
  mark.gameObject().setActive(false);
  ad.mark = &mark.gameObject();
}

// The parking challenge, a mode of its own: its control stores "Mode" 0 (the other modes store
// 1 to 4, so their rides never end by a parking score) and the free-ride flags (no clock, no
// opponents), then opens the page of its ten levels; a level's control loads the challenge.
void addParkingChoice(World& w, Pages& p, game::MyMenuScript& menu) {
  auto& levels = panel(w, "ParkingLevelSelection", p.setup, false);
  label(w, "ParkingTitle", &levels, "PARKING: CHOOSE A LEVEL", {0, 240}, 40);
  auto& chooser = levels.addComponent<game::ParkingLevels>();
  for (int i = 0; i < game::ParkingLevels::kLevels; ++i) {
    Vec2 at(-480.0f + 240.0f * static_cast<float>(i % 5), i < 5 ? 80.0f : -60.0f);
    button(w, "ParkingLevel" + std::to_string(i + 1), &levels, "LEVEL " + std::to_string(i + 1), at, {200, 100})
        .bind(chooser, &game::ParkingLevels::Select_Level, engine::Value(i));
  }
  auto& back = button(w, "ParkingBackButton", &levels, "BACK", {-540, -300}, {160, 56});
  back.bind(switchOf(levels), &game::PanelSwitch::Hide);
  back.bind(switchOf(*p.mode), &game::PanelSwitch::Show);

  auto& parking = button(w, "ParkingModeButton", p.mode, "PARKING", {0, -110});
  parking.bind(menu, &game::MyMenuScript::SetModes, engine::Value(std::string("freeride")));
  parking.bind(menu, &game::MyMenuScript::SetMode, engine::Value(0));
  parking.bind(switchOf(*p.mode), &game::PanelSwitch::Hide);
  parking.bind(switchOf(levels), &game::PanelSwitch::Show);
}

// The ride setup: mode, environment, weather, time of day, traffic. Each choice is stored at
// once and opens the next panel; the traffic choice starts the ride.
void addRideSetup(World& w, Pages& p, game::MyMenuScript& menu) {
  auto& setup = *p.setup;
  auto step = [&](GameObject& from, GameObject& to, const std::string& prefix) {
    auto& back = button(w, prefix + "BackButton", &from, "BACK", {-540, -300}, {160, 56});
    if (&from == p.mode) {
      back.bind(menu, &game::MyMenuScript::Back);
      back.bind(switchOf(from), &game::PanelSwitch::Hide);
    } else {
      back.bind(switchOf(from), &game::PanelSwitch::Hide);
      back.bind(switchOf(to), &game::PanelSwitch::Show);
    }
  };

  // Modes; the number each control passes is stored as "Mode".
  auto& modes = *p.mode;
  label(w, "ModeTitle", &modes, "CHOOSE A MODE", {0, 240}, 40);
  auto& modeChooser = modes.addComponent<game::NewModeSelection>();
  struct Mode { const char* object; const char* caption; const char* key; int number; };
  const std::array<Mode, 4> kModes = {{{"FreeRideButton", "FREE RIDE", "freeride", 1},
                                       {"ClassicRaceButton", "CLASSIC RACE", "classicrace", 2},
                                       {"DriftModeButton", "DRIFT", "driftmode", 3},
                                       {"TimerModeButton", "TIMER", "timemode", 4}}};
  for (std::size_t i = 0; i < kModes.size(); ++i) {
    auto& b = button(w, kModes[i].object, &modes, kModes[i].caption, {-450.0f + 300.0f * static_cast<float>(i), 40});
    b.bind(menu, &game::MyMenuScript::SetModes, engine::Value(std::string(kModes[i].key)));
    b.bind(menu, &game::MyMenuScript::SetMode, engine::Value(kModes[i].number));
    b.bind(switchOf(modes), &game::PanelSwitch::Hide);
    b.bind(switchOf(*p.environment), &game::PanelSwitch::Show);
    if (i > 0) {  // every mode opens when the panel shows; the overlays only mark them as new
      auto& lock = node(w, std::string(kModes[i].object) + "Lock", &b.gameObject(), {0, 0}, {220, 64});
      lock.addComponent<engine::Image>().sprite = "badge_new";
      modeChooser.ChapterLocks.emplace_back(&lock);
    }
  }
  addParkingChoice(w, p, menu);
  auto& modeGarage = button(w, "ModeGarageButton", &modes, "GARAGE", {540, -300}, {180, 56});
  modeGarage.bind(menu, &game::MyMenuScript::carbackchoice, engine::Value(std::string("modescreen")));
  modeGarage.bind(menu, &game::MyMenuScript::TurnOff);  // the garage's cars take the stage
  modeGarage.bind(switchOf(modes), &game::PanelSwitch::Hide);
  modeGarage.bind(switchOf(*p.garage), &game::PanelSwitch::Show);
  step(modes, modes, "Mode");

  // Environments 1 to 3 carry a lock overlay until the player has reached their levels.
  auto& envs = *p.environment;
  label(w, "EnvironmentTitle", &envs, "CHOOSE AN ENVIRONMENT", {0, 240}, 40);
  auto& envChooser = envs.addComponent<game::EnvironmentSelection>();
  const std::array<const char*, 4> kEnvNames = {"HARBOUR", "DESERT", "MOUNTAINS", "CITY"};
  menu.ChapterLocks.emplace_back();  // index 0: environment 0 is always open
  for (int e = 0; e < 4; ++e) {
    auto& b = button(w, "Environment" + std::to_string(e) + "Button", &envs, kEnvNames[static_cast<std::size_t>(e)],
                     {-450.0f + 300.0f * static_cast<float>(e), 40}, {260, 160});
    b.bind(menu, &game::MyMenuScript::SetEnvironment, engine::Value(e));
    b.bind(switchOf(envs), &game::PanelSwitch::Hide);
    b.bind(switchOf(*p.weather), &game::PanelSwitch::Show);
    if (e > 0) {
      b.setInteractable(false);
      auto& lock = node(w, "ChapterLock" + std::to_string(e), &b.gameObject(), {0, 0}, {260, 160});
      lock.addComponent<engine::Image>().sprite = "lock";
      menu.ChapterLocks.emplace_back(&lock);
      envChooser.ChapterLocks.emplace_back(&lock);
    }
  }
  step(envs, modes, "Environment");

  auto& weather = *p.weather;
  label(w, "WeatherTitle", &weather, "CHOOSE THE WEATHER", {0, 240}, 40);
  const std::array<std::pair<const char*, const char*>, 4> kWeather = {
      {{"SunnyButton", "sunny"}, {"NightButton", "night"}, {"RainButton", "rain"}, {"SnowButton", "snow"}}};
  for (std::size_t i = 0; i < kWeather.size(); ++i) {
    auto& b = button(w, kWeather[i].first, &weather, kWeather[i].second, {-450.0f + 300.0f * static_cast<float>(i), 40});
    b.bind(menu, &game::MyMenuScript::SetWeather, engine::Value(std::string(kWeather[i].second)));
    b.bind(switchOf(weather), &game::PanelSwitch::Hide);
    b.bind(switchOf(*p.time), &game::PanelSwitch::Show);
  }
  step(weather, envs, "Weather");

  auto& time = *p.time;
  label(w, "TimeTitle", &time, "TIME OF DAY", {0, 240}, 40);
  const std::array<const char*, 3> kTimes = {"MorningButton", "NoonButton", "EveningButton"};
  const std::array<const char*, 3> kTimeCaptions = {"MORNING", "NOON", "EVENING"};
  for (std::size_t i = 0; i < kTimes.size(); ++i) {
    auto& b = button(w, kTimes[i], &time, kTimeCaptions[i], {-300.0f + 300.0f * static_cast<float>(i), 40});
    b.bind(menu, &game::MyMenuScript::SetTime, engine::Value(static_cast<int>(i)));
    b.bind(switchOf(time), &game::PanelSwitch::Hide);
    b.bind(switchOf(*p.traffic), &game::PanelSwitch::Show);
  }
  step(time, weather, "Time");

  auto& traffic = *p.traffic;
  label(w, "TrafficTitle", &traffic, "TRAFFIC", {0, 240}, 40);
  const std::array<const char*, 3> kTraffic = {"NoTrafficButton", "LightTrafficButton", "HeavyTrafficButton"};
  const std::array<const char*, 3> kTrafficCaptions = {"NONE", "LIGHT", "HEAVY"};
  for (std::size_t i = 0; i < kTraffic.size(); ++i)
    button(w, kTraffic[i], &traffic, kTrafficCaptions[i], {-300.0f + 300.0f * static_cast<float>(i), 40})
        .bind(menu, &game::MyMenuScript::SetTraffic, engine::Value(static_cast<int>(i)));
  step(traffic, time, "Traffic");

  menu.LevelSelection = &setup;
  menu.ModeSelection = &modes;
  menu.EnvironmentSelection = &envs;
  menu.TrafficSelection = &traffic;
  menu.modescreen = &modes;
}

void addNameEntry(World& w, GameObject& canvas, game::MyMenuScript& menu) {
  auto& p = panel(w, "NameInputPannel", &canvas, false);
  backdrop(p);
  label(w, "NamePrompt", &p, "WHAT SHALL WE CALL YOU?", {0, 120}, 32);
  auto& fieldObject = node(w, "NameField", &p, {0, 20}, {480, 64});
  fieldObject.addComponent<engine::Image>().sprite = "field";
  menu.NameField = &fieldObject.addComponent<engine::InputField>();
  button(w, "NameOkButton", &p, "OK", {0, -100}).bind(menu, &game::MyMenuScript::NameEntered);
  menu.NameInputPannel = &p;
}

void addSettings(World& w, GameObject& canvas, GameObject& mainPage) {
  auto& p = panel(w, "SettingsPanel", &canvas, false);
  backdrop(p);
  label(w, "SettingsTitle", &p, "SETTINGS", {0, 220}, 40);
  auto& sw = p.addComponent<game::settingPannel>();
  auto toggle = [&](const std::string& name, const std::string& caption, Vec2 pos) -> engine::Toggle& {
    auto& o = node(w, name, &p, pos, {300, 60});
    o.addComponent<engine::Image>().sprite = "toggle";
    label(w, name + "Label", &o, caption, {0, 0});
    auto& t = o.addComponent<engine::Toggle>();
    t.onValueChanged.push_back(engine::BoundCall(sw, &game::settingPannel::SoundManager));
    return t;
  };
  sw.B1 = &toggle("SoundOffToggle", "SOUND OFF", {0, 60});
  sw.B2 = &toggle("MusicOffToggle", "MUSIC OFF", {0, -20});
  button(w, "SettingsCloseButton", &p, "CLOSE", {0, -200}).bind(switchOf(p), &game::PanelSwitch::Hide);
  mainPage.findInChildren("SettingsButton")
      ->getComponent<engine::Button>()
      ->bind(switchOf(p), &game::PanelSwitch::Show);
}

void addConsent(World& w, GameObject& canvas, game::MyMenuScript& menu) {
  auto& settings = panel(w, "SettingsPopup", &canvas, false);
  backdrop(settings);
  label(w, "ConsentQuestion", &settings, "CHANGE YOUR AD CONSENT?", {0, 80}, 30);
  button(w, "ConsentYesButton", &settings, "YES", {-160, -60}).bind(menu, &game::MyMenuScript::OnSettingsYesClicked);
  button(w, "ConsentNoButton", &settings, "NO", {160, -60}).bind(menu, &game::MyMenuScript::OnSettingsNoClicked);

  auto& gdpr = panel(w, "GDPRPopup", &canvas, false);
  backdrop(gdpr);
  label(w, "ConsentText", &gdpr, "WE SHOW ADS TO KEEP KESTREL FREE", {0, 120}, 26);
  auto& accept = button(w, "AccetptButton", &gdpr, "ACCEPT", {-160, -60});
  accept.gameObject().addComponent<game::PanelSwitch>();
  auto& afterAccept = node(w, "AfterAccetpt", &gdpr, {-160, -60}, {220, 64});
  label(w, "AcceptedText", &afterAccept, "ACCEPTED", {0, 0});
  afterAccept.addComponent<game::PanelSwitch>();
  afterAccept.setActive(false);
  accept.bind(*accept.gameObject().getComponent<game::PanelSwitch>(), &game::PanelSwitch::Hide);
  accept.bind(*afterAccept.getComponent<game::PanelSwitch>(), &game::PanelSwitch::Show);

  auto& ok = button(w, "OkButton", &gdpr, "OK", {160, -60});
  auto& afterOk = node(w, "AfterOk", &gdpr, {160, -60}, {220, 64});
  label(w, "ClosingText", &afterOk, "THANK YOU", {0, 0});
  afterOk.setActive(false);
  ok.bind(switchOf(gdpr), &game::PanelSwitch::Hide);

  menu.SettingsPopup = &settings;
  menu.GDPRPopup = &gdpr;
  menu.AccetptButton = &accept.gameObject();
  menu.AfterAccetpt = &afterAccept;
  menu.OkButton = &ok.gameObject();
  menu.AfterOk = &afterOk;
}

void addExitPrompt(World& w, GameObject& canvas, game::MenuManager& mm) {
  auto& onScreen = w.createObject("ExitPanelOnScreen", &canvas);
  onScreen.transform().setPosition(Vec3(0, 0, 0));
  auto& away = w.createObject("ExitPanelAway", &canvas);
  away.transform().setPosition(Vec3(0, -1000, 0));

  auto& prompt = node(w, "ExitPanel", &canvas, {0, 0}, {600, 300});
  prompt.transform().setPosition(away.transform().position());
  label(w, "ExitQuestion", &prompt, "LEAVE KESTREL?", {0, 60}, 32);
  button(w, "ExitYesButton", &prompt, "YES", {-140, -60})
      .bind(mm, &game::MenuManager::Exit_Panel_Button_Pressed, engine::Value(1));
  button(w, "ExitNoButton", &prompt, "NO", {140, -60})
      .bind(mm, &game::MenuManager::Exit_Panel_Button_Pressed, engine::Value(0));

  mm.Exit_Panel = &prompt;
  mm._sampleCanvasPosition = &onScreen;
  mm._sampleAwayPosition = &away;
}

void addStore(World& w, GameObject& canvas, game::MenuManager& mm) {
  auto& p = panel(w, "StorePanel", &canvas, false);
  backdrop(p);
  auto& store = p.addComponent<game::Store_ViewPresenter>();
  tuning::tune(store);
  label(w, "StoreTitle", &p, "BOOSTERS", {0, 240}, 40);
  struct Offer {
    const char* object;
    const char* caption;
    game::StoreItemType type;
  };
  const std::array<Offer, 5> kOffers = {{{"HealthBoosterOffer", "HEALTH", game::StoreItemType::Health_Booster},
                                         {"SpeedBoosterOffer", "SPEED", game::StoreItemType::Speed_Booster},
                                         {"DamageBoosterOffer", "DAMAGE", game::StoreItemType::EnemyDamage_Booster},
                                         {"ShieldOffer", "SHIELD", game::StoreItemType::Shield},
                                         {"FreezeTimerOffer", "FREEZE TIMER", game::StoreItemType::Freez_Timer}}};
  for (std::size_t i = 0; i < kOffers.size(); ++i) {
    auto& b = button(w, kOffers[i].object, &p, kOffers[i].caption, {-480.0f + 240.0f * static_cast<float>(i), 40});
    auto& item = b.gameObject().addComponent<game::Store_Item>();
    item._type = kOffers[i].type;
    tuning::tune(item);
    label(w, std::string(kOffers[i].object) + "Price", &b.gameObject(), std::to_string(item.price), {0, -50}, 18);
    b.bind(store, &game::Store_ViewPresenter::BuyBooster, engine::Value(engine::Ref<engine::Component>(&item)));
  }
  button(w, "StoreBackButton", &p, "BACK", {-540, -300}, {160, 56})
      .bind(store, &game::Store_ViewPresenter::On_Back_Pressed);
  mm._storePanel = &store;
}

void addGarage(World& w, Pages& p, game::MyMenuScript& menu, game::coinsManager& coins) {
  auto& garage = *p.garage;
  garage.addComponent<engine::AudioSource>().playOnAwake = false;
  auto& ps = garage.addComponent<game::PlayerSelection>();
  ps.Zoom = engine::audio::findClip("garage_zoom");
  ps.CarName = cars::displayNames();
  tuning::tune(ps);
  ps.isBuy = cars::initialOwnership();

  // The stage: every model waits on the turntable, hidden; the one on show is shown.
  auto& inner = w.createObject("GarageInner", &garage);
  inner.transform().setPosition(Vec3(0, 0, 8));
  auto& outLeft = w.createObject("GarageOutLeft", &garage);
  outLeft.transform().setPosition(Vec3(-14, 0, 8));
  ps.Inner = &inner;
  ps.OutLeft = &outLeft;
  auto& models = w.createObject("GarageCars", &garage);
  for (const auto& info : cars::catalog()) {
    auto& car = w.createObject(std::string(info.objectName), &models);
    car.transform().setPosition(inner.transform().position());
    auto& rb = car.addComponent<engine::RigidBody>();
    rb.setIsKinematic(true);  // on show, not driven
    auto& vc = car.addComponent<engine::VehicleController>();
    vc.topSpeed = static_cast<float>(info.baseTopSpeed);
    vc.mass = info.mass;
    auto& body = car.addComponent<engine::Renderer>();
    body.material = engine::Material::create(std::string(info.objectName) + "_Paint");
    body.material->setColor("_Color", info.body);
    body.localBounds = engine::Bounds{Vec3(0, 0.7f, 0), Vec3(1.8f, 1.3f, 4.4f)};
    car.setActive(false);
    ps._Player.emplace_back(&car);
  }

  ps.CarNameText = &label(w, "CarNameText", &garage, "", {0, 230}, 40);
  coins.CarSelectionCoins = &label(w, "GarageCoinsText", &garage, "0", {-480, 240});
  auto& prev = button(w, "PreviousButton", &garage, "<", {-560, 0}, {90, 90});
  prev.bind(ps, &game::PlayerSelection::Previous);
  button(w, "NextButton", &garage, ">", {560, 0}, {90, 90}).bind(ps, &game::PlayerSelection::Next);

  // Stat bars: acceleration, top speed, nitrous, handling.
  const std::array<const char*, 4> kBarCaptions = {"ACCELERATION", "TOP SPEED", "NITROUS", "HANDLING"};
  std::array<engine::Ref<engine::Image>*, 4> bars = {&ps.Bar1, &ps.Bar2, &ps.Bar3, &ps.Bar4};
  for (int i = 0; i < 4; ++i) {
    float y = 140.0f - 50.0f * static_cast<float>(i);
    label(w, "BarCaption" + std::to_string(i + 1), &garage, kBarCaptions[static_cast<std::size_t>(i)], {-420, y}, 18);
    auto& bar = node(w, "Bar" + std::to_string(i + 1), &garage, {-220, y}, {240, 20});
    auto& img = bar.addComponent<engine::Image>();
    img.sprite = "stat_bar";
    *bars[static_cast<std::size_t>(i)] = &img;
  }

  auto& buy = node(w, "BuyPanel", &garage, {0, -220}, {400, 100});
  ps.PriceText = &label(w, "PriceText", &buy, "", {-80, 0});
  button(w, "BuyButton", &buy, "BUY", {120, 0}, {160, 64}).bind(ps, &game::PlayerSelection::BuyPlayer);
  ps.BuyPanel = &buy;
  auto& notice = label(w, "UnsufficientBalance", &garage, "NOT ENOUGH COINS", {0, -150}, 28);
  notice.color = engine::Color(0.9f, 0.1f, 0.1f, 1);
  notice.gameObject().setActive(false);
  ps.UnsufficientBalance = &notice;

  // The drive control: on to the ride setup with the car on show.
  auto& drive = button(w, "DriveButton", &garage, "DRIVE", {0, -300}, {260, 70});
  drive.bind(switchOf(garage), &game::PanelSwitch::Hide);
  drive.bind(menu, &game::MyMenuScript::Play);
  drive.bind(switchOf(*p.setup), &game::PanelSwitch::Show);
  drive.bind(switchOf(*p.mode), &game::PanelSwitch::Show);
  ps.PlayButton = &drive;

  auto& circle = node(w, "loadingcircle", &garage, {560, -300}, {64, 64});
  circle.addComponent<engine::Image>().sprite = "loading_ring";
  circle.setActive(false);
  ps.loadingcircle = &circle;
  button(w, "ShowroomButton", &garage, "SHOWROOM", {560, 240}, {180, 56}).bind(ps, &game::PlayerSelection::ChangeScene);
  // The test drive rides the car on show: like the drive control (its parent here, 470 px
  // below it), it is there for owned cars only.
  button(w, "TestDriveButton", &drive.gameObject(), "TEST DRIVE", {560, 470}, {180, 56})
      .bind(ps, &game::PlayerSelection::ChangeScene, engine::Value(std::string("Scene_Gameplay")));

  auto& close = button(w, "GarageCloseButton", &garage, "X", {600, 300}, {64, 64});
  close.bind(menu, &game::MyMenuScript::closeoption);
  close.bind(switchOf(garage), &game::PanelSwitch::Hide);
  close.bind(menu, &game::MyMenuScript::CarChanging);

  // The upgrade panel: four purchases for gems, with their markers and the notice.
  auto& up = node(w, "UpgradePanel", &garage, {380, 60}, {440, 300});
  auto& bm = up.addComponent<game::boostManager>();
  tuning::tune(bm);
  using B = game::boostManager;
  struct Row {
    const char* name;
    const char* caption;
    void (B::*op)();
    engine::Ref<engine::Text>* per;
    engine::Ref<engine::Text>* level;
    engine::Ref<GameObject>* arrow;
  };
  const std::array<Row, 4> kRows = {
      {{"Acceleration", "ACCELERATION", &B::GetAcceleration, &bm.AccBoost, &bm.AccLevel, &bm.Arrow1},
       {"TopSpeed", "TOP SPEED", &B::GetBoost, &bm.TopSpeedBoost, &bm.SpeedLevel, &bm.Arrow2},
       {"Nitrous", "NITROUS", &B::GetNos, &bm.NitrousBoost, &bm.NosLevel, &bm.Arrow3},
       {"Handling", "HANDLING", &B::GetHandelling, &bm.HandlingBoost, &bm.HandlingLevel, &bm.Arrow4}}};
  for (std::size_t i = 0; i < kRows.size(); ++i) {
    float y = 110.0f - 70.0f * static_cast<float>(i);
    const std::string n = kRows[i].name;
    label(w, n + "Caption", &up, kRows[i].caption, {-150, y}, 18);
    *kRows[i].level = &label(w, n + "LevelText", &up, "LEVEL 00", {-20, y}, 18);
    *kRows[i].per = &label(w, n + "BoostText", &up, "0 %", {80, y}, 18);
    button(w, "Upgrade" + n + "Button", &up, std::to_string(bm.upgrades.price), {170, y}, {100, 50})
        .bind(bm, kRows[i].op);
    auto& arrow = node(w, "Arrow" + std::to_string(i + 1), &up, {220, y}, {40, 40});
    arrow.addComponent<engine::Image>().sprite = "arrow_up";
    arrow.setActive(false);
    *kRows[i].arrow = &arrow;
  }
  auto& noMoney = label(w, "NoMoneyText", &up, "NOT ENOUGH GEMS", {0, -170}, 24);
  noMoney.color = engine::Color(0.9f, 0.1f, 0.1f, 1);
  noMoney.setEnabled(false);
  bm.nOMONEY = &noMoney;
}

}  // namespace

// The main menu: the main page with a show car, the ride setup, the top bar, name entry,
// settings with the sound switch, the consent popups, the exit prompt, the garage with its
// upgrade panel, and the booster store.
void buildMyMenu(World& w) {
  w.createObject("MyMenu");
  addGameManager(w);
  addSound(w);

  auto& controller = w.createObject("MenuController");
  auto& menu = controller.addComponent<game::MyMenuScript>();
  tuning::tune(menu);
  auto& coins = controller.addComponent<game::coinsManager>();

  auto& canvas = node(w, "Canvas", nullptr, {0, 0}, {1280, 720});
  Pages p;
  p.menu = &panel(w, "MainMenu", &canvas, true);
  p.setup = &panel(w, "RideSetup", &canvas, false);
  p.mode = &panel(w, "ModeSelection", p.setup, false);
  p.environment = &panel(w, "EnvironmentSelection", p.setup, false);
  p.weather = &panel(w, "WeatherSelection", p.setup, false);
  p.time = &panel(w, "TimeSelection", p.setup, false);
  p.traffic = &panel(w, "TrafficSelection", p.setup, false);
  p.garage = &panel(w, "Garage", &canvas, false);
  menu.MenuScene = p.menu;
  menu.mainscreen = p.menu;

  addDisplayCars(w, menu);
  auto& bar = w.createObject("TopBarManager").addComponent<game::TopBarManager>();
  engine::Button& quit = addTopBar(w, canvas, bar);
  addMainPage(w, p, menu, coins);
  addRideSetup(w, p, menu);
  addGarage(w, p, menu, coins);
  addNameEntry(w, canvas, menu);
  addSettings(w, canvas, *p.menu);
  addConsent(w, canvas, menu);
  addDailyBonus(w, canvas);
  addDeveloperTools(w);

  auto& managerObject = w.createObject("MenuManager");
  auto& mm = managerObject.addComponent<game::MenuManager>();
  mm._mainMenu_Panel = p.menu->getComponent<game::MainMenuViewPresenter>();
  addExitPrompt(w, canvas, mm);
  quit.bind(mm, &game::MenuManager::Show_Exit_Panel);
  addStore(w, canvas, mm);
  auto& loading = node(w, "LoadingImage", &canvas, {0, 0}, {1280, 720});
  mm.Loading_Image = &loading.addComponent<engine::RawImage>();
  loading.getComponent<engine::RawImage>()->texture = "loading";
  addLevelSelectionPage(w, canvas, *p.menu, loading, menu, mm);
}

}  // namespace content::scenes
