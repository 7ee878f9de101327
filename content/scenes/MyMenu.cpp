/*
 * Builds the whole main menu scene in code: buildMyMenu creates the empty pages, then hands them
 * to one builder after another, which fill them with controls and set the fields of the game
 * components. Pages carries the page pointers between the builders, because a control on one page
 * often opens another. Control flow at run time is made of bindings: a button calls methods of the
 * menu script or a presenter, and the PanelSwitch of a page hides or shows it. The small helpers
 * at the top give panels, dialogs, buttons and titles one shape and one naming scheme, and several
 * builders later find children by those names. The order of the calls in buildMyMenu matters,
 * since later builders look up or bind to what earlier ones made.
 */
#include <array>
#include <string>
#include <vector>

#include "content/audio/Clips.h"
#include "content/cars/CarBodies.h"
#include "content/cars/CarCatalog.h"
#include "content/environments/Environments.h"
#include "content/scenes/Common.h"
#include "content/scenes/DailyBonusPanel.h"
#include "content/scenes/DeveloperTools.h"
#include "content/scenes/LevelSelectionPage.h"
#include "content/scenes/MenuStage.h"
#include "content/scenes/SceneBuilders.h"
#include "content/scenes/Showroom.h"
#include "content/tuning/Sound.h"
#include "content/tuning/Tune.h"
#include "content/ui/Style.h"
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
#include "game/app_flow/SceneNames.h"
#include "game/app_flow/SoundsTrackSelection.h"
#include "game/app_flow/_SoundManager.h"
#include "game/app_flow/settingPannel.h"
#include "game/game_state/StoredKeys.h"
#include "game/gameplay/ParkingLevels.h"
#include "game/menu/EnvironmentCards.h"
#include "game/menu/EnvironmentSelection.h"
#include "game/menu/MainMenuViewPresenter.h"
#include "game/menu/MenuManager.h"
#include "game/menu/MyMenuScript.h"
#include "game/menu/NewModeSelection.h"
#include "game/menu/PanelSwitch.h"
#include "game/menu/PlayerSelection.h"
#include "game/menu/SetupChoiceMarker.h"
#include "game/menu/Store_Item.h"
#include "game/menu/Store_ViewPresenter.h"
#include "game/menu/TopBarManager.h"
#include "game/menu/boostManager.h"
#include "game/menu/coinsManager.h"
#include "game/presentation/BalanceDelta.h"
#include "game/presentation/NoticeFlash.h"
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

using ui::kBottom;
using ui::kBottomLeft;
using ui::kBottomRight;
using ui::kCentre;
using ui::kLeft;
using ui::kRight;
using ui::kTop;
using ui::kTopLeft;
using ui::kTopRight;
namespace style = ui::style;

// A page or panel that controls open and close; it covers the whole screen.
GameObject& panel(World& w, const std::string& name, GameObject* parent, bool shown) {
  // The PanelSwitch goes on here, whether the panel starts shown or hidden, because switchOf
  // relies on finding one on any page it is given.
  auto& o = ui::fill(w, name, parent);
  o.addComponent<game::PanelSwitch>();
  o.setActive(shown);
  return o;
}

// A dialog: a panel over the page, with the dim layer that keeps the pointer off the page
// behind it, and its opaque card in the middle.
GameObject& dialog(World& w, const std::string& name, GameObject* parent, Vec2 cardSize, GameObject** cardOut) {
  // A dialog starts hidden, so something has to show it later, through its PanelSwitch or through
  // the script that is given the panel. The return value is that panel, the thing to show and
  // hide; cardOut receives the card, the thing to put content on.
  auto& p = panel(w, name, parent, false);
  ui::scrim(p);
  *cardOut = &ui::card(w, name + "Card", &p, kCentre, {0, 0}, cardSize);
  return p;
}

// A text button with the menu's defaults, the secondary look and body size; a main action passes
// style::kButton instead. Its caption is a child named after the button plus "Label": option() and
// addStore find it by that name to move it, so the naming has to hold.
engine::Button& button(World& w, const std::string& name, GameObject* parent, const std::string& caption, Vec2 anchor,
                       Vec2 pos, Vec2 size, const char* sprite = style::kButtonSecondary, int fontSize = style::kBody) {
  return ui::textButton(w, name, parent, anchor, pos, size, caption, sprite, fontSize);
}

// A page's title under the top bar, with the small print of where the player is above it.
// Both on a plate, so that they read over any view of the scene.
GameObject& pageTitle(World& w, GameObject& page, const std::string& prefix, const std::string& step,
                      const std::string& title) {
  // The top bar is 80 tall, so a plate that starts 108 below the top edge leaves 28 units between
  // the two. The children are named from the prefix, for example "CarName" gives "CarNameStep" and
  // "CarNameTitle"; addGarage looks the second one up.
  auto& plate = ui::card(w, prefix + "TitlePlate", &page, kTop, {0, -108}, {760, 100}, style::kPlate);
  // The plate is decoration only, so it must not catch the pointer from controls it may overlap.
  // The other plates and badges in the menu turn this off for the same reason.
  plate.getComponent<engine::Image>()->raycastTarget = false;
  auto& s = ui::label(w, prefix + "Step", &plate, kTop, {0, -8}, {700, 26}, step, style::kLabel);
  s.color = style::kInkMuted;
  ui::heading(w, prefix + "Title", &plate, kBottom, {0, 8}, {720, 56}, title, style::kTitle);
  return plate;
}

// The object must already carry a PanelSwitch, since the result of the lookup is dereferenced as
// it is. Objects from panel() and dialog() have one; a plain card or button needs it added first,
// as addConsent does for ACCEPT.
game::PanelSwitch& switchOf(GameObject& o) { return *o.getComponent<game::PanelSwitch>(); }

// ---- the pieces of the menu ----

struct Pages {
  // Non-owning pointers to objects of the world. buildMyMenu sets all eight before it calls a
  // builder that reads them, so the builders use them without a null check. The five pages from
  // mode to traffic are children of setup and need setup to be shown as well.
  GameObject* menu = nullptr;
  GameObject* setup = nullptr;
  GameObject* mode = nullptr;
  GameObject* environment = nullptr;
  GameObject* weather = nullptr;
  GameObject* time = nullptr;
  GameObject* traffic = nullptr;
  GameObject* garage = nullptr;
};

// Registering the clips comes first, because each findClip below asks for a clip by name.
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
  // The sources are named by index, "menu_track_0" to "menu_track_3", and enter SoundTracks in the
  // same order. Each starts disabled, so the four looping tracks do not all sound at once; the
  // selection component holds the list it can choose from.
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

// Returns the menu's camera.
GameObject& addDisplayCars(World& w, game::MyMenuScript& menu) {
  // Four show cars on the menu's turntable; the menu shows one of them at random.
  auto& stage = w.createObject("Showroom");
  stage.transform().setPosition(Vec3(0, 0, 6));
  for (int i = 0; i < 4; ++i) {
    // Takes every fourth car of the catalogue, indices 0, 4, 8 and 12, so index 12 must stay a
    // valid car. The same index goes to buildCarLook, to keep look and body from the same entry.
    const auto& info = cars::car(i * 4);
    auto& car = w.createObject("DisplayCar" + std::to_string(i), &stage);
    cars::buildCarLook(w, car, i * 4, info.body, true);
    // The same turn about the vertical axis as the garage gives its models, so a car faces the
    // same way on both stages. glm::angleAxis takes radians, hence the conversion.
    car.transform().setLocalRotation(glm::angleAxis(glm::radians(215.0f), Vec3(0, 1, 0)));
    // All four start hidden; the menu script gets them in DummyCars and picks from there. Leaving
    // them active would put four cars on the same spot.
    car.setActive(false);
    menu.DummyCars.emplace_back(&car);
  }
  auto& camera = w.createObject("MenuCamera");
  camera.setTag("MainCamera");  // what the window draws
  camera.addComponent<engine::Camera>();
  // A first pose 2 units up and 8 units in front of the turntable, which stands at z 6.
  // addMenuShowroom takes the camera next and deals with its further poses, so the camera has to
  // exist before that call.
  camera.transform().setPosition(Vec3(0, 2, -2));
  addMenuStage(w);                    // the studio the cars stand in and its lights
  addMenuShowroom(w, stage, camera);  // the turntable and the camera's poses
  w.createObject("MenuSky").addComponent<game::SkyBoxChange>().SkyBoxMaterial = studioSky();
  return camera;
}

// The change of a balance, shown for a moment under its amount in the top bar.
void balanceDelta(World& w, GameObject& chip, std::string_view key, int defaultValue) {
  // The label is 26 tall and set 30 below the chip's lower edge, which leaves a gap of 4. It is a
  // child of the chip, so it moves with it, and its name follows the chip's, such as
  // "CoinsChipDelta".
  auto& delta =
      ui::heading(w, std::string(chip.name()) + "Delta", &chip, kBottomLeft, {52, -30}, {120, 26}, "", style::kLabel);
  delta.gameObject().addComponent<engine::Image>().sprite = style::kPlate;
  delta.gameObject().getComponent<engine::Image>()->raycastTarget = false;
  auto& d = chip.addComponent<game::BalanceDelta>();
  // The component gets its own string, because the view passed in need not outlive this call.
  d.key = std::string(key);
  d.defaultValue = defaultValue;
  d.Delta = &delta;
}

// The top bar: the balances with their icons, the driver, and the quit control. The driver's
// name shows here once; of the other labels the bar fills with it, Name shows in the settings
// and Rank waits out of sight ("Offstage": held hidden, never shown).
// Returns its quit control, which asks through the exit prompt before quitting.
engine::Button& addTopBar(World& w, GameObject& canvas, game::TopBarManager& bar) {
  auto& top = w.createObject("TopBar", &canvas);
  {
    // The two anchors span the parent's top edge, so a width of 0 in sizeDelta means exactly as
    // wide as the canvas, and 80 is the height. The pivot on the top edge makes the bar hang down
    // from it.
    auto& r = top.addComponent<engine::UiRect>();
    r.anchorMin = Vec2(0, 1);
    r.anchorMax = Vec2(1, 1);
    r.pivot = Vec2(0.5f, 1);
    r.sizeDelta = Vec2(0, 80);
  }
  auto chip = [&](const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size) -> GameObject& {
    return ui::card(w, name, &top, anchor, pos, size, style::kPlate);
  };
  // The chips are placed by hand, 12 apart: coins start at 16 and are 210 wide, so gems start at
  // 16 + 210 + 12 = 238, and nitro at 238 + 180 + 12 = 430. On the right the driver chip keeps 88
  // = 16 + 60 + 12 for the quit button. Changing one width means moving the chips after it.
  auto& coins = chip("CoinsChip", kTopLeft, {16, -12}, {210, 58});
  bar.Coins =
      &ui::amount(w, "Coins", &coins, kCentre, {0, 0}, {210, 58}, style::kIconCoin, "COINS", "0", style::kCoinInk);
  balanceDelta(w, coins, game::keys::kCoins, 0);
  auto& gems = chip("GemsChip", kTopLeft, {238, -12}, {180, 58});
  bar.Diamonds =
      &ui::amount(w, "Gems", &gems, kCentre, {0, 0}, {180, 58}, style::kIconGem, "GEMS", "0", style::kGemInk);
  balanceDelta(w, gems, game::keys::kCash, 0);
  auto& nitro = chip("NitroChip", kTopLeft, {430, -12}, {170, 58});
  bar.Life =
      &ui::amount(w, "Nitro", &nitro, kCentre, {0, 0}, {170, 58}, style::kIconNitrous, "NITRO", "1", style::kNitroInk);
  // Nitro counts from 1 where the other balances count from 0, so the default here matches the "1"
  // the chip first shows.
  balanceDelta(w, nitro, game::keys::kCurrentNos, 1);
  auto& driver = chip("DriverChip", kTopRight, {-88, -12}, {300, 58});
  bar.DriverName = &ui::amount(w, "DriverName", &driver, kCentre, {0, 0}, {300, 58}, "icon_car", "DRIVER", "");
  auto& hidden = w.createObject("Offstage", &top);
  // Switching off the parent hides the label under it, while bar.Rank still points to a real text.
  hidden.setActive(false);
  bar.Rank = &ui::label(w, "ProfileRankText", &hidden, kCentre, {0, 0}, {200, 30}, "", style::kLabel);
  // Nothing is bound to the button here, since the MenuManager that answers it is created later;
  // buildMyMenu binds it once that exists.
  return ui::button(w, "QuitButton", &top, kTopRight, {-16, -12}, {60, 58}, "button_close");
}

void addMainPage(World& w, Pages& p, game::MyMenuScript& menu, game::coinsManager& coins) {
  auto& page = *p.menu;
  // Has to be on the page before the lookup further down in this method, and before buildMyMenu
  // passes the same presenter to the MenuManager.
  page.addComponent<game::MainMenuViewPresenter>();
  // The logo is the hidden grant: from the 40th tap on, every tap pays.
  auto& logo = ui::button(w, "KestrelLogo", &page, kTop, {0, -112}, {520, 104}, "button_logo");
  logo.bind(menu, &game::MyMenuScript::GiveFreeCoins);
  // The title and the tagline are children of the logo button, so the logo moves as one piece and
  // the texts need no bindings of their own.
  ui::heading(w, "Title", &logo.gameObject(), kCentre, {0, 10}, {500, 76}, "KESTREL", 72).color = style::kAmber;
  auto& tagline =
      ui::label(w, "Tagline", &logo.gameObject(), kBottom, {0, 4}, {500, 24}, "STREET RACING", style::kLabel);
  tagline.color = style::kInk;
  // The menu's own copies of the balance and the name: the top bar shows both already, so they
  // wait out of sight ("Offstage": held hidden, never shown).
  auto& spare = w.createObject("Offstage", &page);
  spare.setActive(false);
  coins.CoinsMainMenu = &ui::label(w, "CoinsMainMenuText", &spare, kCentre, {0, 0}, {200, 30}, "0", style::kLabel);
  menu.NameText = &ui::label(w, "PlayerNameText", &spare, kCentre, {0, 0}, {200, 30}, "", style::kLabel);

  // The main actions along the bottom: PLAY opens the level selection (bound with the menu
  // manager: addLevelSelectionPage); CUSTOM RIDE leads through the ride setup.
  auto& play = button(w, "PlayButton", &page, "PLAY", kBottom, {0, 36}, {300, 84}, style::kButton, style::kHeading);
  // The bottom row keeps gaps of 16: PLAY is 300 wide and centred, so it ends at 150, and this
  // button of 240 centred at 286 begins at 166. GARAGE mirrors it, 220 wide at -276, and ends at
  // -166.
  auto& customRide = button(w, "RideSetupButton", &page, "CUSTOM RIDE", kBottom, {286, 46}, {240, 64});
  customRide.bind(menu, &game::MyMenuScript::Play);
  // Setup and its first page are both shown, because the mode page is a child of setup and stays
  // invisible while its parent is off.
  customRide.bind(switchOf(*p.setup), &game::PanelSwitch::Show);
  customRide.bind(switchOf(*p.mode), &game::PanelSwitch::Show);

  auto& garage = button(w, "GarageButton", &page, "GARAGE", kBottom, {-276, 46}, {220, 64});
  // Tells the script where the garage was opened from: "garage" here, "modescreen" on the mode
  // page. The garage's BACK control depends on this, as it names no page itself.
  garage.bind(menu, &game::MyMenuScript::carbackchoice, engine::Value(std::string("garage")));
  garage.bind(menu, &game::MyMenuScript::TurnOff);
  garage.bind(switchOf(page), &game::PanelSwitch::Hide);
  garage.bind(switchOf(*p.garage), &game::PanelSwitch::Show);

  auto* presenter = page.getComponent<game::MainMenuViewPresenter>();
  // The small controls down the left side: one column for the mouse; on a touch screen three
  // rows of two, each row a fingertip tall, kept below the logo.
  const Vec2 small = ui::forFinger(Vec2(210, 52), Vec2(170, 84));
  // Gives the place of control i. With the mouse the step is 64 for a height of 52, so slot 3 is
  // at y 170 - 192 = -22. On a touch screen i % 2 picks the column and i / 2, an integer division,
  // the row: slot 3 is at x 24 + 182 = 206 and y 86 - 94 = -8.
  auto slot = [](int i) {
    return ui::forFinger(Vec2(24, 170 - 64 * static_cast<float>(i)),
                         Vec2(24 + 182 * static_cast<float>(i % 2), 86 - 94 * static_cast<float>(i / 2)));
  };
  button(w, "StoreButton", &page, "BOOSTERS", kLeft, slot(0), small, style::kButtonSecondary, style::kLabel)
      .bind(*presenter, &game::MainMenuViewPresenter::Onclick_Store);
  // The presenter gets the button, but no call is bound to PLAY in this method; the binding waits
  // for the level selection page.
  presenter->btnPlay = &play;

  // No call is bound here, because the settings dialog does not exist yet. addSettings finds this
  // button by its name under the main page, so renaming it means changing both places.
  button(w, "SettingsButton", &page, "SETTINGS", kLeft, slot(1), small, style::kButtonSecondary, style::kLabel);
  button(w, "ConsentButton", &page, "CONSENT", kLeft, slot(2), small, style::kButtonSecondary, style::kLabel)
      .bind(menu, &game::MyMenuScript::OnWithdrawButtonClicked);
  button(w, "PrivacyButton", &page, "PRIVACY", kLeft, slot(3), small, style::kButtonSecondary, style::kLabel)
      .bind(menu, &game::MyMenuScript::CallLink, engine::Value(std::string("https://kestrel-games.example/privacy")));
  button(w, "RateButton", &page, "RATE US", kLeft, slot(4), small, style::kButtonSecondary, style::kLabel)
      .bind(menu, &game::MyMenuScript::RateUS);
  auto& more =
      button(w, "MoreAppsButton", &page, "MORE GAMES", kLeft, slot(5), small, style::kButtonSecondary, style::kLabel);
  more.bind(menu, &game::MyMenuScript::MoreApps);
  presenter->btnMoreApps = &more;

  // The rewards down the right side: a video pays coins or gems.
  auto reward = [&](const std::string& name, const char* iconSprite, const std::string& amount,
                    Vec2 pos) -> engine::Button& {
    // Builds the look only and returns the button, so each caller binds RewardedVideo with its own
    // string. That string, "coins_reward" or "gems_reward", is what tells the two rewards apart;
    // the amount on the label is just text and has to be kept in step by hand.
    auto& b =
        ui::button(w, name, &page, kRight, pos, ui::forFinger(Vec2(230, 72), Vec2(230, 88)), style::kButtonSecondary);
    ui::icon(w, name + "Icon", &b.gameObject(), kLeft, {14, 0}, {40, 40}, iconSprite);
    auto& a = ui::heading(w, name + "Label", &b.gameObject(), kLeft, {66, 9}, {150, 30}, amount, style::kBody);
    a.alignment = engine::TextAnchor::MiddleLeft;
    auto& c =
        ui::label(w, name + "Caption", &b.gameObject(), kLeft, {66, -15}, {150, 22}, "WATCH A VIDEO", style::kCaption);
    c.alignment = engine::TextAnchor::MiddleLeft;
    c.color = style::kInkMuted;
    return b;
  };
  reward("FreeCoinsButton", style::kIconCoin, "+500 COINS", {-24, -40})
      .bind(menu, &game::MyMenuScript::RewardedVideo, engine::Value(std::string("coins_reward")));
  // A "FREE" badge that blinks by the free-coins control: 2 s out of every 6.
  auto& hint = ui::widget(w, "FreeCoinsHint", &page, kRight, {-270, -40}, {90, 34});
  auto& badge = ui::card(w, "FreeCoinsHintBadge", &hint, kCentre, {0, 0}, {90, 34}, "badge_new");
  badge.getComponent<engine::Image>()->raycastTarget = false;
  ui::heading(w, "FreeCoinsHintText", &badge, kCentre, {0, 0}, {86, 30}, "FREE!", style::kLabel).color =
      style::kInkDark;
  badge.setActive(false);
  // The script sits on the hint, which stays active, and not on the badge, which starts hidden as
  // the hint's child.
  hint.addComponent<game::enableDisableScript>();
  // The step down from the coins control is 84 with the mouse, for a height of 72, and 100 on a
  // touch screen, for a height of 88; either way 12 units stay free between the two.
  reward("FreeGemsButton", style::kIconGem, "+50 GEMS", {-24, ui::forFinger(-124, -140)})
      .bind(menu, &game::MyMenuScript::RewardedVideo, engine::Value(std::string("gems_reward")));

  // The native ad: its icon shows in this picture once an ad has arrived (clear until then),
  // marked as an ad.
  auto& nativeAd = ui::widget(w, "NativeAdIcon", &page, kRight, {-24, 110}, {128, 128});
  nativeAd.addComponent<engine::RawImage>().color = engine::Color(1, 1, 1, 0);
  auto& ad = nativeAd.addComponent<game::NativeAd>();
  auto& mark = ui::heading(w, "NativeAdMark", &nativeAd, kTopLeft, {4, -4}, {40, 24}, "AD", style::kCaption);
  mark.gameObject().addComponent<engine::Image>().sprite = style::kPlate;
  // The mark starts hidden, so that the clear picture carries no "AD" label before there is an ad.
  // NativeAd receives the object itself through its mark field.
  mark.gameObject().setActive(false);
  ad.mark = &mark.gameObject();
}

// One choice of a setup page: a large option button, and the ring that marks it while it is
// the stored choice.
engine::Button& option(World& w, GameObject& page, const std::string& name, const std::string& caption, float x,
                       Vec2 size, game::SetupChoiceMarker& marks, std::string_view key, int value,
                       const char* picture) {
  // Only the look and the marker entry are made here; what the choice does is bound by the caller
  // on the returned button. The button is 10 above the page's centre, and the caller gives the x,
  // mostly from column().
  auto& b = button(w, name, &page, caption, kCentre, {x, 10}, size, style::kOption, style::kBody);
  // The picture over the caption.
  ui::icon(w, name + "Picture", &b.gameObject(), kTop, {0, -22}, {72, 72}, picture);
  // The caption is moved from its default place to the lower part of the button to make room for
  // the picture. The lookup result is used unchecked, so it relies on the "Label" name that the
  // button helper gives.
  auto* label = b.gameObject().findInChildren(name + "Label")->getComponent<engine::UiRect>();
  // Anchor and pivot change together, so the position below is measured from the button's lower
  // edge to the caption's lower edge.
  label->anchorMin = label->anchorMax = label->pivot = kBottom;
  label->anchoredPosition = {0, 14};
  label->sizeDelta = {size.x - 16, 56};
  // The ring is 14 larger than the button both ways, so it shows 7 units outside each edge: a
  // button of 216 by 170 gets a ring of 230 by 184.
  auto& ring =
      ui::icon(w, name + "Chosen", &b.gameObject(), kCentre, {0, 0}, size + Vec2(14, 14), style::kSelectedRing);
  auto& tick = ui::card(w, name + "ChosenBadge", &ring.gameObject(), kTop, {0, 18}, {120, 32}, style::kButton);
  tick.getComponent<engine::Image>()->raycastTarget = false;
  ui::heading(w, name + "ChosenText", &tick, kCentre, {0, 0}, {116, 28}, "CHOSEN", style::kLabel).color =
      style::kInkDark;
  // The badge and its text are children of the ring, so showing or hiding this one object covers
  // all three.
  ring.gameObject().setActive(false);
  // The entry pairs a storage key and a value with the ring to show for them. Options may share a
  // key and differ by value, as the modes do, or have a key each, as the weathers do.
  marks.options.push_back({std::string(key), value, &ring.gameObject()});
  return b;
}

// Where option i of n stands on its row.
float column(std::size_t i, std::size_t n, float step) {
  // Centres the row on 0. For n = 5 and a step of 236, option 0 stands at (0 - 2) * 236 = -472,
  // option 2 at 0 and option 4 at 472; an even n has no option at 0. n must be at least 1, because
  // n - 1 is computed unsigned.
  return (static_cast<float>(i) - static_cast<float>(n - 1) / 2) * step;
}

// The parking challenge, a mode of its own: its control stores "Mode" 0 (the other modes store
// 1 to 4, so their rides never end by a parking score) and the free-ride flags (no clock, no
// opponents), then opens the page of its ten levels; a level's control loads the challenge.
void addParkingChoice(World& w, Pages& p, game::MyMenuScript& menu, game::SetupChoiceMarker& modeMarks) {
  // A child of setup, like the five steps, so it shows only while setup is on. It is not kept in
  // Pages, since only this method needs it.
  auto& levels = panel(w, "ParkingLevelSelection", p.setup, false);
  pageTitle(w, levels, "Parking", "PARKING CHALLENGE", "CHOOSE A LEVEL");
  auto& chooser = levels.addComponent<game::ParkingLevels>();
  for (int i = 0; i < game::ParkingLevels::kLevels; ++i) {
    // Two rows of five: i % 5 is the column, and the first five go to the upper row. Level index 7
    // gets column 2, so x 0, and y -60. Rows are 130 apart for a height of 110, which leaves 20
    // between them, the same as between the columns.
    const Vec2 at(column(static_cast<std::size_t>(i % 5), 5, 236), i < 5 ? 70.0f : -60.0f);
    // Names and captions count from 1, while the value bound to Select_Level counts from 0: "LEVEL
    // 1" passes 0.
    button(w, "ParkingLevel" + std::to_string(i + 1), &levels, "LEVEL " + std::to_string(i + 1), kCentre, at,
           {216, 110}, style::kOption, style::kBody)
        .bind(chooser, &game::ParkingLevels::Select_Level, engine::Value(i));
  }
  auto& back = button(w, "ParkingBackButton", &levels, "BACK", kBottomLeft, {24, 24}, {180, 60});
  back.bind(switchOf(levels), &game::PanelSwitch::Hide);
  back.bind(switchOf(*p.mode), &game::PanelSwitch::Show);

  // Takes the fifth column, which the loop over the other modes leaves free, and adds its ring to
  // the same marker set, so that the mode page marks parking like any other choice.
  auto& parking = option(w, *p.mode, "ParkingModeButton", "PARKING", column(4, 5, 236), {216, 170}, modeMarks,
                         game::keys::kMode, 0, "icon_parking");
  // FREE RIDE passes the same "freeride" key; the number of the next call, 0 here and 1 there, is
  // what keeps the two modes apart.
  parking.bind(menu, &game::MyMenuScript::SetModes, engine::Value(std::string("freeride")));
  parking.bind(menu, &game::MyMenuScript::SetMode, engine::Value(0));
  parking.bind(switchOf(*p.mode), &game::PanelSwitch::Hide);
  parking.bind(switchOf(levels), &game::PanelSwitch::Show);
}

// The ride setup: mode, environment, weather, time of day, traffic. Each choice is stored at
// once and opens the next panel; the traffic choice starts the ride. Each page marks the
// choice stored last.
void addRideSetup(World& w, Pages& p, game::MyMenuScript& menu) {
  auto& setup = *p.setup;
  // Adds the BACK control of a step. From any page but the first it hides from and shows to. The
  // mode page is the first step, so there the script's Back is called instead and to is not used;
  // that is why the call for it passes the same page twice.
  auto step = [&](GameObject& from, GameObject& to, const std::string& prefix) {
    auto& back = button(w, prefix + "BackButton", &from, "BACK", kBottomLeft, {24, 24}, {180, 60});
    if (&from == p.mode) {
      back.bind(menu, &game::MyMenuScript::Back);
      back.bind(switchOf(from), &game::PanelSwitch::Hide);
    } else {
      back.bind(switchOf(from), &game::PanelSwitch::Hide);
      back.bind(switchOf(to), &game::PanelSwitch::Show);
    }
  };
  // wide goes on rows of four with a step of 280, which leaves 30 between options; narrow goes on
  // rows of three with a step of 320, which leaves 40.
  const Vec2 wide(250, 170), narrow(280, 170);
  namespace keys = game::keys;

  // Modes; the number each control passes is stored as "Mode".
  auto& modes = *p.mode;
  pageTitle(w, modes, "Mode", "RIDE SETUP  1 / 5", "CHOOSE A MODE");
  auto& modeChooser = modes.addComponent<game::NewModeSelection>();
  // One marker component serves the whole page. addParkingChoice is given the same one, so that
  // all five modes are compared together.
  auto& modeMarks = modes.addComponent<game::SetupChoiceMarker>();
  struct Mode {
    const char* object;
    const char* caption;
    const char* key;
    int number;
    const char* picture;
  };
  // The numbers are stored, so they belong to the modes and not to the order on screen; 0 is taken
  // by the parking challenge.
  const std::array<Mode, 4> kModes = {{{"FreeRideButton", "FREE RIDE", "freeride", 1, "icon_car"},
                                       {"ClassicRaceButton", "CLASSIC RACE", "classicrace", 2, "icon_flag"},
                                       {"DriftModeButton", "DRIFT", "driftmode", 3, "icon_drift"},
                                       {"TimerModeButton", "TIMER", "timemode", 4, "icon_clock"}}};
  for (std::size_t i = 0; i < kModes.size(); ++i) {
    // The row is laid out for 5 options although the loop makes 4, to keep the last column for
    // parking.
    auto& b = option(w, modes, kModes[i].object, kModes[i].caption, column(i, 5, 236), {216, 170}, modeMarks,
                     keys::kMode, kModes[i].number, kModes[i].picture);
    // The choice is passed to the script in two forms, the text key through SetModes and the
    // number through SetMode. The marker compares against the number, so kModes has to pass the
    // same one to option() and to SetMode.
    b.bind(menu, &game::MyMenuScript::SetModes, engine::Value(std::string(kModes[i].key)));
    b.bind(menu, &game::MyMenuScript::SetMode, engine::Value(kModes[i].number));
    b.bind(switchOf(modes), &game::PanelSwitch::Hide);
    b.bind(switchOf(*p.environment), &game::PanelSwitch::Show);
    if (i > 0) {  // every mode opens when the panel shows; the overlays only mark them as new
      auto& lock = ui::card(w, std::string(kModes[i].object) + "Lock", &b.gameObject(), kTopRight, {-10, -10}, {70, 30},
                            "badge_new");
      ui::heading(w, std::string(kModes[i].object) + "LockText", &lock, kCentre, {0, 0}, {66, 26}, "NEW",
                  style::kCaption)
          .color = style::kInkDark;
      // FREE RIDE gets no overlay, so this list is shifted by one: entry 0 belongs to CLASSIC
      // RACE.
      modeChooser.ChapterLocks.emplace_back(&lock);
    }
  }
  addParkingChoice(w, p, menu, modeMarks);
  auto& modeGarage = button(w, "ModeGarageButton", &modes, "GARAGE", kBottomRight, {-24, 24}, {200, 60});
  modeGarage.bind(menu, &game::MyMenuScript::carbackchoice, engine::Value(std::string("modescreen")));
  modeGarage.bind(menu, &game::MyMenuScript::TurnOff);  // the garage's cars take the stage
  modeGarage.bind(switchOf(modes), &game::PanelSwitch::Hide);
  modeGarage.bind(switchOf(*p.garage), &game::PanelSwitch::Show);
  step(modes, modes, "Mode");

  // Environments 1 to 3 carry a lock overlay until the player has reached their levels. Each
  // card names and pictures the world its choice loads, and the level the ride starts at.
  auto& envs = *p.environment;
  pageTitle(w, envs, "Environment", "RIDE SETUP  2 / 5", "CHOOSE AN ENVIRONMENT");
  auto& envChooser = envs.addComponent<game::EnvironmentSelection>();
  auto& envMarks = envs.addComponent<game::SetupChoiceMarker>();
  auto& envCards = envs.addComponent<game::EnvironmentCards>();
  // Worlds is filled in layout order, so an index into it is the layout's number. Its length
  // follows kLayoutCount and not the number of cards built below.
  for (int world = 0; world < environments::kLayoutCount; ++world) {
    const auto look = environments::environmentLook(world);
    envCards.Worlds.push_back({look.title, look.picture});
  }
  menu.ChapterLocks.emplace_back();  // index 0: environment 0 is always open
  for (int e = 0; e < 4; ++e) {
    const std::string name = "Environment" + std::to_string(e) + "Button";
    const auto look = environments::environmentLook(e);  // the world of e once its levels are all open
    auto& b = option(w, envs, name, look.title, column(static_cast<std::size_t>(e), 4, 280), wide, envMarks,
                     keys::kEnvironment, e, look.picture);
    // The title over the level, both under the picture.
    auto& title = *b.gameObject().findInChildren(name + "Label");
    // Replaces the place option() gave the caption, raising it from 14 to 34. The level line below
    // is 24 tall and starts at 10, so it ends at 34, just where the title begins.
    title.getComponent<engine::UiRect>()->anchoredPosition = {0, 34};
    title.getComponent<engine::UiRect>()->sizeDelta = {wide.x - 16, 40};
    auto& level =
        ui::label(w, name + "Level", &b.gameObject(), kBottom, {0, 10}, {wide.x - 16, 24}, "LEVEL 1", style::kCaption);
    level.color = style::kInkMuted;
    // Names, Pictures and Levels each get one entry per pass, so index e means the same card in
    // all three. Adding a card without one of them would shift the lists against each other.
    envCards.Names.emplace_back(title.getComponent<engine::Text>());
    envCards.Pictures.emplace_back(b.gameObject().findInChildren(name + "Picture")->getComponent<engine::Image>());
    envCards.Levels.emplace_back(&level);
    b.bind(menu, &game::MyMenuScript::SetEnvironment, engine::Value(e));
    b.bind(switchOf(envs), &game::PanelSwitch::Hide);
    b.bind(switchOf(*p.weather), &game::PanelSwitch::Show);
    if (e > 0) {
      // A locked environment is closed twice over: the button takes no presses and the lock card
      // covers it. Environment 0 skips this block and can be chosen from the start.
      b.setInteractable(false);
      auto& lock = ui::card(w, "ChapterLock" + std::to_string(e), &b.gameObject(), kCentre, {0, 0}, wide, "lock");
      // The text asks for 5, 10 and 15 levels for environments 1, 2 and 3. It is only a caption;
      // the test itself is not made here.
      auto& why = ui::label(w, "ChapterLock" + std::to_string(e) + "Text", &lock, kBottom, {0, 10}, {230, 28},
                            "PASS " + std::to_string(5 * e) + " LEVELS", style::kLabel);
      why.fontStyle = engine::FontStyle::Bold;
      menu.ChapterLocks.emplace_back(&lock);
      // Unlike the menu's list, this one has no empty first entry: the lock of environment 1 is at
      // index 0 here and at index 1 in menu.ChapterLocks.
      envChooser.ChapterLocks.emplace_back(&lock);
    }
  }
  step(envs, modes, "Environment");

  auto& weather = *p.weather;
  pageTitle(w, weather, "Weather", "RIDE SETUP  3 / 5", "CHOOSE THE WEATHER");
  auto& weatherMarks = weather.addComponent<game::SetupChoiceMarker>();
  struct Weather {
    const char* object;
    const char* key;
    const char* caption;
    std::string_view stored;
    const char* picture;
  };
  const std::array<Weather, 4> kWeather = {{{"SunnyButton", "sunny", "SUNNY", keys::kSunnyView, "icon_sun"},
                                            {"NightButton", "night", "NIGHT", keys::kNightView, "icon_moon"},
                                            {"RainButton", "rain", "RAIN", keys::kRainView, "icon_rain"},
                                            {"SnowButton", "snow", "SNOW", keys::kSnowView, "icon_snow"}}};
  for (std::size_t i = 0; i < kWeather.size(); ++i) {
    // Each weather has a key of its own, which counts as chosen when it holds 1. The other pages
    // use one shared key with a different value per option.
    auto& b = option(w, weather, kWeather[i].object, kWeather[i].caption, column(i, 4, 280), wide, weatherMarks,
                     kWeather[i].stored, 1, kWeather[i].picture);
    b.bind(menu, &game::MyMenuScript::SetWeather, engine::Value(std::string(kWeather[i].key)));
    b.bind(switchOf(weather), &game::PanelSwitch::Hide);
    b.bind(switchOf(*p.time), &game::PanelSwitch::Show);
  }
  step(weather, envs, "Weather");

  auto& time = *p.time;
  pageTitle(w, time, "Time", "RIDE SETUP  4 / 5", "TIME OF DAY");
  auto& timeMarks = time.addComponent<game::SetupChoiceMarker>();
  const std::array<const char*, 3> kTimes = {"MorningButton", "NoonButton", "EveningButton"};
  const std::array<const char*, 3> kTimeCaptions = {"MORNING", "NOON", "EVENING"};
  const std::array<const char*, 3> kTimePictures = {"icon_sunrise", "icon_sun", "icon_moon"};
  // The three arrays are read with the same i, and i is also the value passed to SetTime and
  // compared by the marker: 0 morning, 1 noon, 2 evening. Reordering the options would change the
  // meaning of a value already stored.
  for (std::size_t i = 0; i < kTimes.size(); ++i) {
    auto& b = option(w, time, kTimes[i], kTimeCaptions[i], column(i, 3, 320), narrow, timeMarks, keys::kDayTime,
                     static_cast<int>(i), kTimePictures[i]);
    b.bind(menu, &game::MyMenuScript::SetTime, engine::Value(static_cast<int>(i)));
    b.bind(switchOf(time), &game::PanelSwitch::Hide);
    b.bind(switchOf(*p.traffic), &game::PanelSwitch::Show);
  }
  step(time, weather, "Time");

  auto& traffic = *p.traffic;
  pageTitle(w, traffic, "Traffic", "RIDE SETUP  5 / 5", "TRAFFIC");
  auto& trafficMarks = traffic.addComponent<game::SetupChoiceMarker>();
  auto& go = ui::label(w, "TrafficHint", &traffic, kCentre, {0, -140}, {700, 30}, "THE RIDE STARTS WITH YOUR CHOICE",
                       style::kLabel);
  go.color = style::kInk;
  go.gameObject().addComponent<engine::Image>().sprite = style::kPlate;
  go.gameObject().getComponent<engine::Image>()->raycastTarget = false;
  const std::array<const char*, 3> kTraffic = {"NoTrafficButton", "LightTrafficButton", "HeavyTrafficButton"};
  const std::array<const char*, 3> kTrafficCaptions = {"NONE", "LIGHT", "HEAVY"};
  const std::array<const char*, 3> kTrafficPictures = {"icon_road", "icon_car", "icon_cars"};
  // As with the time of day, the position is the stored value: 0 none, 1 light, 2 heavy. No panel
  // is switched here, because this is the last step and SetTraffic takes over.
  for (std::size_t i = 0; i < kTraffic.size(); ++i)
    option(w, traffic, kTraffic[i], kTrafficCaptions[i], column(i, 3, 320), narrow, trafficMarks, keys::kTraffic,
           static_cast<int>(i), kTrafficPictures[i])
        .bind(menu, &game::MyMenuScript::SetTraffic, engine::Value(static_cast<int>(i)));
  step(traffic, time, "Traffic");

  // The script's LevelSelection is the parent of all the setup pages, so turning it off hides
  // whichever step is open. The mode page is given under two names, and both fields have to point
  // to the same object.
  menu.LevelSelection = &setup;
  menu.ModeSelection = &modes;
  menu.EnvironmentSelection = &envs;
  menu.TrafficSelection = &traffic;
  menu.modescreen = &modes;
}

// The dialog starts hidden, and no control in this menu opens it; the menu script receives the
// panel and the field and is called back by OK.
void addNameEntry(World& w, GameObject& canvas, game::MyMenuScript& menu) {
  GameObject* card = nullptr;
  auto& p = dialog(w, "NameInputPannel", &canvas, {640, 340}, &card);
  ui::heading(w, "NamePrompt", card, kTop, {0, -36}, {580, 44}, "WHAT SHALL WE CALL YOU?", style::kHeading);
  auto& hint = ui::label(w, "NameHint", card, kTop, {0, -84}, {580, 28}, "TYPE YOUR DRIVER NAME", style::kLabel);
  hint.color = style::kInkMuted;
  auto& fieldObject = ui::widget(w, "NameField", card, kCentre, {0, 6}, {480, 64});
  fieldObject.addComponent<engine::Image>().sprite = "field";
  menu.NameField = &fieldObject.addComponent<engine::InputField>();
  button(w, "NameOkButton", card, "OK", kBottom, {0, 32}, {220, 64}, style::kButton)
      .bind(menu, &game::MyMenuScript::NameEntered);
  menu.NameInputPannel = &p;
}

// Needs the main page already filled, for its SETTINGS button, and the top bar manager already
// made, for its Name field.
void addSettings(World& w, GameObject& canvas, GameObject& mainPage, game::TopBarManager& bar) {
  GameObject* card = nullptr;
  auto& p = dialog(w, "SettingsPanel", &canvas, ui::forFinger(Vec2(600, 460), Vec2(600, 500)), &card);
  ui::heading(w, "SettingsTitle", card, kTop, {0, -32}, {540, 50}, "SETTINGS", style::kTitle);
  auto& sw = p.addComponent<game::settingPannel>();
  auto toggle = [&](const std::string& name, const std::string& caption, Vec2 pos) -> engine::Toggle& {
    auto& o = ui::widget(w, name, card, kTop, pos, ui::forFinger(Vec2(480, 64), Vec2(480, 84)));
    o.addComponent<engine::Image>().sprite = "toggle";
    auto& l = ui::heading(w, name + "Label", &o, kLeft, {20, 0}, {300, 40}, caption, style::kBody);
    l.alignment = engine::TextAnchor::MiddleLeft;
    auto& t = o.addComponent<engine::Toggle>();
    // Both switches call the same method, so the component reaches them through B1 and B2, which
    // are set right below.
    t.onValueChanged.push_back(engine::BoundCall(sw, &game::settingPannel::SoundManager));
    return t;
  };
  // On a touch screen the switches are a fingertip tall and apart. Each of the two silences
  // every sound, music and effects alike, and says so.
  sw.B1 = &toggle("SoundOffToggle", "SOUND OFF", {0, -104});
  // The rows are placed by hand. With the mouse a switch is 64 tall and the next one 76 lower, a
  // gap of 12; on a touch screen it is 84 tall and 96 lower, again 12. The driver row follows at
  // -260 or -296.
  sw.B2 = &toggle("AllSoundOffToggle", "ALL SOUND OFF", {0, ui::forFinger(-180, -200)});
  // The driver the game greets.
  auto& row = ui::card(w, "SettingsDriver", card, kTop, {0, ui::forFinger(-260, -296)}, {480, 64}, style::kInset);
  auto& cap = ui::label(w, "SettingsDriverCaption", &row, kLeft, {20, 0}, {120, 30}, "DRIVER", style::kLabel);
  cap.alignment = engine::TextAnchor::MiddleLeft;
  cap.color = style::kInkMuted;
  bar.Name = &ui::heading(w, "ProfileNameText", &row, kLeft, {140, 0}, {320, 36}, "", style::kBody);
  bar.Name->alignment = engine::TextAnchor::MiddleLeft;
  button(w, "SettingsCloseButton", card, "CLOSE", kBottom, {0, 30}, {220, 64}, style::kButton)
      .bind(switchOf(p), &game::PanelSwitch::Hide);
  // Completes the button that addMainPage left without a call. The lookup is by name and its
  // result is used unchecked, so the name must match and the main page must have been built first.
  mainPage.findInChildren("SettingsButton")
      ->getComponent<engine::Button>()
      ->bind(switchOf(p), &game::PanelSwitch::Show);
}

void addConsent(World& w, GameObject& canvas, game::MyMenuScript& menu) {
  GameObject* card = nullptr;
  auto& settings = dialog(w, "SettingsPopup", &canvas, {640, 300}, &card);
  ui::heading(w, "ConsentQuestion", card, kTop, {0, -40}, {580, 50}, "CHANGE YOUR AD CONSENT?", style::kHeading);
  button(w, "ConsentYesButton", card, "YES", kBottom, {-130, 36}, {220, 64}, style::kButton)
      .bind(menu, &game::MyMenuScript::OnSettingsYesClicked);
  button(w, "ConsentNoButton", card, "NO", kBottom, {130, 36}, {220, 64})
      .bind(menu, &game::MyMenuScript::OnSettingsNoClicked);

  GameObject* gdprCard = nullptr;
  auto& gdpr = dialog(w, "GDPRPopup", &canvas, {700, 320}, &gdprCard);
  ui::heading(w, "ConsentText", gdprCard, kTop, {0, -40}, {640, 80}, "WE SHOW ADS TO KEEP KESTREL FREE",
              style::kHeading);
  auto& accept = button(w, "AccetptButton", gdprCard, "ACCEPT", kBottom, {-140, 40}, {240, 64}, style::kButton);
  // The button is not a panel, so it gets its own PanelSwitch. The same holds for the AfterAccetpt
  // card below; without them the two bindings that swap the pair would have nothing to refer to.
  accept.gameObject().addComponent<game::PanelSwitch>();
  // Has the same anchor, place and size as the ACCEPT button, so that it takes the button's spot
  // exactly when one is hidden and the other shown.
  auto& afterAccept = ui::card(w, "AfterAccetpt", gdprCard, kBottom, {-140, 40}, {240, 64}, style::kInset);
  ui::heading(w, "AcceptedText", &afterAccept, kCentre, {0, 0}, {220, 40}, "ACCEPTED", style::kBody).color =
      style::kGoodInk;
  afterAccept.addComponent<game::PanelSwitch>();
  afterAccept.setActive(false);
  accept.bind(*accept.gameObject().getComponent<game::PanelSwitch>(), &game::PanelSwitch::Hide);
  accept.bind(*afterAccept.getComponent<game::PanelSwitch>(), &game::PanelSwitch::Show);

  auto& ok = button(w, "OkButton", gdprCard, "OK", kBottom, {140, 40}, {240, 64});
  auto& afterOk = ui::card(w, "AfterOk", gdprCard, kBottom, {140, 40}, {240, 64}, style::kInset);
  ui::heading(w, "ClosingText", &afterOk, kCentre, {0, 0}, {220, 40}, "THANK YOU", style::kBody).color =
      style::kGoodInk;
  afterOk.setActive(false);
  // OK closes the whole popup at once, while ACCEPT only swaps itself for its card and leaves the
  // popup open.
  ok.bind(switchOf(gdpr), &game::PanelSwitch::Hide);

  menu.SettingsPopup = &settings;
  menu.GDPRPopup = &gdpr;
  menu.AccetptButton = &accept.gameObject();
  menu.AfterAccetpt = &afterAccept;
  menu.OkButton = &ok.gameObject();
  menu.AfterOk = &afterOk;
}

// Unlike the dialogs, this prompt has no PanelSwitch and is not switched off. It is kept out of
// view by its position, and the two empty objects made first mark where it rests on and off the
// screen, 2000 units apart.
void addExitPrompt(World& w, GameObject& canvas, game::MenuManager& mm) {
  auto& onScreen = w.createObject("ExitPanelOnScreen", &canvas);
  onScreen.transform().setPosition(Vec3(0, 0, 0));
  auto& away = w.createObject("ExitPanelAway", &canvas);
  away.transform().setPosition(Vec3(0, -2000, 0));

  // The prompt slides in whole: its dim layer and its card.
  auto& prompt = ui::fill(w, "ExitPanel", &canvas);
  ui::scrim(prompt);
  // Starts at the away marker, so that the prompt and its dim layer do not cover the menu when the
  // scene opens.
  prompt.transform().setPosition(away.transform().position());
  auto& card = ui::card(w, "ExitCard", &prompt, kCentre, {0, 0}, {600, 280});
  ui::heading(w, "ExitQuestion", &card, kTop, {0, -44}, {540, 50}, "LEAVE KESTREL?", style::kTitle);
  // YES and NO share one handler and differ only in the value they pass, 1 to leave and 0 to stay.
  // NO carries the main button look.
  button(w, "ExitYesButton", &card, "YES", kBottom, {-130, 36}, {220, 64})
      .bind(mm, &game::MenuManager::Exit_Panel_Button_Pressed, engine::Value(1));
  button(w, "ExitNoButton", &card, "NO", kBottom, {130, 36}, {220, 64}, style::kButton)
      .bind(mm, &game::MenuManager::Exit_Panel_Button_Pressed, engine::Value(0));

  mm.Exit_Panel = &prompt;
  mm._sampleCanvasPosition = &onScreen;
  mm._sampleAwayPosition = &away;
}

void addStore(World& w, GameObject& canvas, game::MenuManager& mm) {
  GameObject* card = nullptr;
  auto& p = dialog(w, "StorePanel", &canvas, {1160, 500}, &card);
  auto& store = p.addComponent<game::Store_ViewPresenter>();
  tuning::tune(store);
  ui::heading(w, "StoreTitle", card, kTop, {0, -32}, {600, 50}, "BOOSTERS", style::kTitle);
  // Buying a booster only clicks: the notice says so, so that the press is answered.
  auto& soon = ui::heading(w, "StoreNotice", card, kTop, {0, -88}, {800, 32},
                           "BOOSTERS ARRIVE SOON - NOTHING WAS CHARGED", style::kLabel);
  soon.color = style::kCoinInk;
  // The flash component sits on the card, and its target is the notice text, which is itself
  // inactive until a press.
  auto& notice = card->addComponent<game::NoticeFlash>();
  notice.target = &soon.gameObject();
  soon.gameObject().setActive(false);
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
    const std::string n = kOffers[i].object;
    // Five offers 196 wide at a step of 214 leave 18 between them. The outer ones are centred at
    // -428 and 428 and so end at 526, inside the card's half width of 580.
    auto& b = button(w, n, card, kOffers[i].caption, kCentre, {column(i, 5, 214), 0}, {196, 200}, style::kOption,
                     style::kLabel);
    // Lifts the caption above the centre, so that it does not run into the price tag at the lower
    // edge.
    b.gameObject().findInChildren(n + "Label")->getComponent<engine::UiRect>()->anchoredPosition = Vec2(0, 40);
    b.gameObject().findInChildren(n + "Label")->getComponent<engine::UiRect>()->sizeDelta = Vec2(180, 40);
    auto& item = b.gameObject().addComponent<game::Store_Item>();
    item._type = kOffers[i].type;
    // Must run after the type is set and before the tag is built: the price text below is made
    // once from item.price and does not follow later changes.
    tuning::tune(item);
    auto& price = ui::card(w, n + "PriceTag", &b.gameObject(), kBottom, {0, 18}, {160, 48}, style::kInset);
    price.getComponent<engine::Image>()->raycastTarget = false;
    ui::icon(w, n + "PriceIcon", &price, kLeft, {10, 0}, {30, 30}, style::kIconCoin);
    auto& amount =
        ui::heading(w, n + "Price", &price, kLeft, {48, 0}, {104, 36}, std::to_string(item.price), style::kBody);
    amount.alignment = engine::TextAnchor::MiddleLeft;
    amount.color = style::kCoinInk;
    // All five offers call the same method, so each passes a reference to its own Store_Item to
    // say which booster is meant.
    b.bind(store, &game::Store_ViewPresenter::BuyBooster, engine::Value(engine::Ref<engine::Component>(&item)));
    b.bind(notice, &game::NoticeFlash::Show);
  }
  button(w, "StoreBackButton", card, "BACK", kBottomLeft, {24, 24}, {180, 60})
      .bind(store, &game::Store_ViewPresenter::On_Back_Pressed);
  mm._storePanel = &store;
}

void addGarage(World& w, Pages& p, game::MyMenuScript& menu, game::coinsManager& coins) {
  auto& garage = *p.garage;
  garage.addComponent<engine::AudioSource>().playOnAwake = false;
  auto& ps = garage.addComponent<game::PlayerSelection>();
  ps.Zoom = engine::audio::findClip("garage_zoom");
  // CarName, isBuy and the _Player list filled below are lists about the same cars, so they must
  // keep the catalogue's order for one index to fit all of them.
  ps.CarName = cars::displayNames();
  tuning::tune(ps);
  // Set after tune, so that the ownership from the catalogue stands whatever tune writes.
  ps.isBuy = cars::initialOwnership();

  // The stage: every model waits on the turntable, hidden; the one on show is shown.
  auto& inner = w.createObject("GarageInner", &garage);
  // Inner is the spot on the turntable and OutLeft lies 14 units to its left at the same height
  // and depth, so a move between the two is purely sideways. Every model starts at Inner.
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
    // The size of _Player before this car is added is the car's index: 0 for the first, 1 for the
    // second. The push at the end of the loop therefore has to stay after this call, and no car
    // may be skipped.
    cars::buildCarLook(w, car, static_cast<int>(ps._Player.size()), info.body, true);
    car.transform().setLocalRotation(glm::angleAxis(glm::radians(215.0f), Vec3(0, 1, 0)));  // three quarters ahead
    car.setActive(false);
    ps._Player.emplace_back(&car);
  }

  // The title is left empty because it holds the name of the car on show, which PlayerSelection
  // writes through CarNameText.
  auto& namePlate = pageTitle(w, garage, "CarName", "GARAGE", "");
  // The text is fetched under the name pageTitle gave it and only then renamed; after setName a
  // lookup of "CarNameTitle" would no longer find it.
  ps.CarNameText = namePlate.findInChildren("CarNameTitle")->getComponent<engine::Text>();
  namePlate.findInChildren("CarNameTitle")->setName("CarNameText");
  namePlate.getComponent<engine::UiRect>()->sizeDelta = Vec2(420, 100);

  // The car's stats, down the left.
  auto& stats = ui::card(w, "StatsCard", &garage, kLeft, {24, 20}, {320, 300});
  ui::heading(w, "StatsTitle", &stats, kTop, {0, -18}, {280, 34}, "PERFORMANCE", style::kBody);
  const std::array<const char*, 4> kBarCaptions = {"ACCELERATION", "TOP SPEED", "NITROUS", "HANDLING"};
  // Holds the addresses of the four fields, so that the loop can fill Bar1 to Bar4 by index. The
  // order has to match the captions above.
  std::array<engine::Ref<engine::Image>*, 4> bars = {&ps.Bar1, &ps.Bar2, &ps.Bar3, &ps.Bar4};
  for (int i = 0; i < 4; ++i) {
    // Each stat takes 56: a caption 24 tall, then the bar 28 below the caption's top. The last one
    // starts at -70 - 168 = -238, its bar ends at 282, and the card is 300 tall.
    const float y = -70.0f - 56.0f * static_cast<float>(i);
    auto& cap = ui::label(w, "BarCaption" + std::to_string(i + 1), &stats, kTopLeft, {20, y}, {280, 24},
                          kBarCaptions[static_cast<std::size_t>(i)], style::kCaption);
    cap.alignment = engine::TextAnchor::MiddleLeft;
    cap.color = style::kInkMuted;
    auto& bar = ui::widget(w, "Bar" + std::to_string(i + 1), &stats, kTopLeft, {20, y - 28}, {280, 16});
    auto& img = bar.addComponent<engine::Image>();
    img.sprite = "stat_bar";
    img.raycastTarget = false;
    *bars[static_cast<std::size_t>(i)] = &img;
  }

  // Browsing: the arrows either side of the car.
  auto& prev = ui::button(w, "PreviousButton", &garage, kCentre, {-226, 10}, {76, 76}, style::kButton);
  ui::icon(w, "PreviousButtonIcon", &prev.gameObject(), kCentre, {0, 0}, {40, 40}, "icon_arrow_left");
  prev.bind(ps, &game::PlayerSelection::Previous);
  auto& next = ui::button(w, "NextButton", &garage, kCentre, {226, 10}, {76, 76}, style::kButton);
  ui::icon(w, "NextButtonIcon", &next.gameObject(), kCentre, {0, 0}, {40, 40}, "icon_arrow_right");
  next.bind(ps, &game::PlayerSelection::Next);

  // For sale: the price, the player's coins beside it, and the buy control.
  auto& buy = ui::card(w, "BuyPanel", &garage, kBottom, {0, 116}, {540, 84});
  ps.PriceText =
      &ui::amount(w, "Price", &buy, kLeft, {12, 0}, {180, 64}, style::kIconCoin, "PRICE", "", style::kCoinInk);
  coins.CarSelectionCoins =
      &ui::amount(w, "GarageCoins", &buy, kLeft, {192, 0}, {180, 64}, style::kIconCoin, "YOU HAVE", "0", style::kInk);
  ps.BuyButton = &button(w, "BuyButton", &buy, "BUY", kRight, {-14, 0}, {140, 60}, style::kButton);
  ps.BuyButton->bind(ps, &game::PlayerSelection::BuyPlayer);
  // The buy button, the price and the player's coins are all children of this card, so hiding
  // BuyPanel takes the whole sale row away for an owned car.
  ps.BuyPanel = &buy;
  auto& notice =
      ui::heading(w, "UnsufficientBalance", &garage, kBottom, {0, 212}, {420, 40}, "NOT ENOUGH COINS", style::kBody);
  notice.color = style::kBadInk;
  notice.gameObject().addComponent<engine::Image>().sprite = style::kPlate;
  notice.gameObject().getComponent<engine::Image>()->raycastTarget = false;
  // Starts hidden and lies outside BuyPanel, so the notice does not depend on whether the sale row
  // is on.
  notice.gameObject().setActive(false);
  ps.UnsufficientBalance = &notice;

  // The drive control: on to the ride setup with the car on show.
  auto& drive =
      button(w, "DriveButton", &garage, "DRIVE", kBottom, {0, 24}, {260, 72}, style::kButton, style::kHeading);
  // The garage is closed first, then setup and its first page are both opened, since the mode page
  // shows only under an active setup.
  drive.bind(switchOf(garage), &game::PanelSwitch::Hide);
  drive.bind(menu, &game::MyMenuScript::Play);
  drive.bind(switchOf(*p.setup), &game::PanelSwitch::Show);
  drive.bind(switchOf(*p.mode), &game::PanelSwitch::Show);
  // TEST DRIVE is made a child of this button, so hiding PlayButton hides both.
  ps.PlayButton = &drive;
  // The test drive rides the car on show: like the drive control (its parent here, right of
  // it), it is there for owned cars only.
  button(w, "TestDriveButton", &drive.gameObject(), "TEST DRIVE", kRight, {236, 0}, {220, 60})
      .bind(ps, &game::PlayerSelection::ChangeScene, engine::Value(std::string(game::sceneNames::kSceneGameplay)));

  auto& circle = ui::widget(w, "loadingcircle", &garage, kBottomRight, {-24, 24}, {64, 64});
  circle.addComponent<engine::Image>().sprite = "loading_ring";
  circle.setActive(false);
  ps.loadingcircle = &circle;
  // Calls the same ChangeScene as TEST DRIVE, but binds no scene name with it.
  button(w, "ShowroomButton", &garage, "SHOWROOM", kBottom, {-276, 30}, {220, 60})
      .bind(ps, &game::PlayerSelection::ChangeScene);

  auto& close = button(w, "GarageCloseButton", &garage, "BACK", kBottomLeft, {24, 24}, {160, 60});
  // BACK shows no page itself, because the garage can be opened from the main page or from the
  // mode page. The script was told which one through carbackchoice.
  close.bind(menu, &game::MyMenuScript::closeoption);
  close.bind(switchOf(garage), &game::PanelSwitch::Hide);
  close.bind(menu, &game::MyMenuScript::CarChanging);

  // The upgrade panel, down the right: four purchases for gems, with their markers and the
  // notice.
  // On a touch screen each row and its purchase are a fingertip tall, the rows a slip apart.
  const float rowHeight = ui::forFinger(62, 92), rowStep = ui::forFinger(70, 100);
  auto& up = ui::card(w, "UpgradePanel", &garage, kRight, {-24, ui::forFinger(20, 0)},
                      ui::forFinger(Vec2(340, 380), Vec2(340, 520)));
  auto& bm = up.addComponent<game::boostManager>();
  // Has to come before the rows, which print bm.upgrades.price on their buttons; all four show
  // that one price.
  tuning::tune(bm);
  ui::heading(w, "UpgradeTitle", &up, kTop, {0, -18}, {300, 34}, "UPGRADES", style::kBody);
  using B = game::boostManager;
  // Describes one upgrade: its texts, the boostManager method its button calls, and the addresses
  // of the three fields the row's widgets are stored in. This lets one loop wire all four, and a
  // new upgrade needs only another entry and room on the card.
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
    // With the mouse the last row starts at -64 - 210 = -274 and ends at 336, exactly where the
    // notice at the foot of the 380 tall card begins. On a touch screen it ends at 64 + 300 + 92 =
    // 456 of 520, so taller rows need a taller card.
    const float y = -64.0f - rowStep * static_cast<float>(i);
    const std::string n = kRows[i].name;
    auto& row = ui::card(w, n + "Row", &up, kTop, {0, y}, {308, rowHeight}, style::kInset);
    row.getComponent<engine::Image>()->raycastTarget = false;
    auto& cap = ui::label(w, n + "Caption", &row, kTopLeft, {14, -6}, {170, 22}, kRows[i].caption, style::kCaption);
    cap.alignment = engine::TextAnchor::MiddleLeft;
    cap.color = style::kInkMuted;
    *kRows[i].level =
        &ui::heading(w, n + "LevelText", &row, kBottomLeft, {14, 6}, {104, 28}, "LEVEL 00", style::kLabel);
    (*kRows[i].level)->alignment = engine::TextAnchor::MiddleLeft;
    *kRows[i].per = &ui::label(w, n + "BoostText", &row, kBottomLeft, {118, 6}, {56, 28}, "0 %", style::kLabel);
    (*kRows[i].per)->alignment = engine::TextAnchor::MiddleLeft;
    auto& arrow = ui::icon(w, "Arrow" + std::to_string(i + 1), &row, kBottomLeft, {154, 8}, {26, 26}, "arrow_up");
    // The arrow starts hidden, and the boostManager gets the object, not the image, to switch it
    // on.
    arrow.gameObject().setActive(false);
    *kRows[i].arrow = &arrow.gameObject();
    auto& b =
        ui::button(w, "Upgrade" + n + "Button", &row, kRight, {-8, 0}, {112, ui::forFinger(48, 84)}, style::kButton);
    ui::icon(w, "Upgrade" + n + "Gem", &b.gameObject(), kLeft, {10, 0}, {28, 28}, style::kIconGem);
    auto& price = ui::heading(w, "Upgrade" + n + "Price", &b.gameObject(), kLeft, {42, 0}, {62, 34},
                              std::to_string(bm.upgrades.price), style::kBody);
    price.alignment = engine::TextAnchor::MiddleLeft;
    price.color = style::kInkDark;
    b.bind(bm, kRows[i].op);
  }
  auto& noMoney = ui::heading(w, "NoMoneyText", &up, kBottom, {0, 14}, {308, 30}, "NOT ENOUGH GEMS", style::kLabel);
  noMoney.color = style::kBadInk;
  // Here the text component is disabled and its object stays active, unlike the other notices.
  // nOMONEY therefore has to be shown by enabling the component.
  noMoney.setEnabled(false);
  bm.nOMONEY = &noMoney;
}

}  // namespace

// The main menu: the main page with a show car, the ride setup, the top bar, name entry,
// settings with the sound switch, the consent popups, the exit prompt, the garage with its
// upgrade panel, and the booster store.
void buildMyMenu(World& w) {
  w.createObject(game::sceneNames::kMyMenu);
  addGameManager(w);
  addSound(w);

  auto& controller = w.createObject("MenuController");
  auto& menu = controller.addComponent<game::MyMenuScript>();
  tuning::tune(menu);
  auto& coins = controller.addComponent<game::coinsManager>();

  auto& canvas = ui::fill(w, "Canvas", nullptr);
  Pages p;
  // All pages are made before any is filled, since the builders bind across them: the main page
  // already needs the garage's switch, for example. Only the main page starts shown.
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

  // Comes before addGarage, and the camera is kept for addGarageCameraHold further down.
  GameObject& camera = addDisplayCars(w, menu);
  auto& bar = w.createObject("TopBarManager").addComponent<game::TopBarManager>();
  engine::Button& quit = addTopBar(w, canvas, bar);
  addMainPage(w, p, menu, coins);
  addRideSetup(w, p, menu);
  addGarage(w, p, menu, coins);
  addGarageCameraHold(w, *p.garage, camera);
  addNameEntry(w, canvas, menu);
  addSettings(w, canvas, *p.menu, bar);
  addConsent(w, canvas, menu);
  addDailyBonus(w, canvas);
  addDeveloperTools(w);

  auto& managerObject = w.createObject("MenuManager");
  auto& mm = managerObject.addComponent<game::MenuManager>();
  // Relies on addMainPage having put the presenter on the page; called earlier, the lookup would
  // find none.
  mm._mainMenu_Panel = p.menu->getComponent<game::MainMenuViewPresenter>();
  addExitPrompt(w, canvas, mm);
  // The binding left open by addTopBar, made here because mm now exists. QUIT thus opens the
  // prompt instead of leaving at once.
  quit.bind(mm, &game::MenuManager::Show_Exit_Panel);
  addStore(w, canvas, mm);
  auto& loading = ui::fill(w, "LoadingImage", &canvas);
  mm.Loading_Image = &loading.addComponent<engine::RawImage>();
  loading.getComponent<engine::RawImage>()->texture = "loading";
  // Comes last because it takes the loading picture, the menu script and the MenuManager, all set
  // up by now, and because it gives the PLAY button of the finished main page its call.
  addLevelSelectionPage(w, canvas, *p.menu, loading, menu, mm);
}

}  // namespace content::scenes
