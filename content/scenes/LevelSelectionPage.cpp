/*
 * Builds the page where a level is picked and wires it around one presenter, `sel`, which is given
 * pointers to the widgets and receives their presses. An open level's button passes its zero-based
 * index to Select_Level and Show_Objective_Panel; in the objective notice, PLAY then calls
 * OnSelectPress, shows the loading picture and changes scene. A lock overlay calls
 * Show_Locked_Panel instead. The presenter has to be created before the grid and the notices,
 * because their bindings refer to it.
 */
#include "content/scenes/LevelSelectionPage.h"

#include <string>

#include "content/levels/LevelCatalog.h"
#include "content/tuning/Levels.h"
#include "content/ui/Style.h"
#include "content/ui/Widgets.h"
#include "engine/loading/LoadingSceneChange.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/app_flow/SceneNames.h"
#include "game/levels/LevelObjectivePanel_ViewPresenter.h"
#include "game/levels/LevelSelection_ViewPresenter.h"
#include "game/menu/MenuManager.h"
#include "game/menu/MyMenuScript.h"
#include "game/menu/PanelSwitch.h"

namespace content::scenes {
namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using engine::World;
using Page = game::LevelSelection_ViewPresenter;

const Vec3 kAway(0, 2000, 0);  // where the notices wait, well above the screen
constexpr int kColumns = 10;
namespace style = ui::style;

// Puts the caption ahead of the placement arguments and defaults to the secondary look, so only
// the controls that lead forward, PLAY and OK, name a sprite.
engine::Button& button(World& w, const std::string& name, GameObject* parent, const std::string& caption, Vec2 anchor,
                       Vec2 pos, Vec2 size, const char* sprite = style::kButtonSecondary) {
  return ui::textButton(w, name, parent, anchor, pos, size, caption, sprite, style::kBody);
}

// A control that loads `scene`.
engine::LoadingSceneChange& loads(engine::Button& b, const char* scene) {
  // Adds a fresh scene-change component on each call, so call it once per button.
  auto& change = b.gameObject().addComponent<engine::LoadingSceneChange>();
  change.sceneName = scene;
  // ChangeScene is overloaded; the cast picks the form without arguments, which bind could not
  // deduce by itself.
  b.bind(change, static_cast<void (engine::LoadingSceneChange::*)()>(&engine::LoadingSceneChange::ChangeScene));
  return change;
}

// A notice: the dim layer over the page with its card; it waits off screen and slides in.
GameObject& notice(World& w, const std::string& name, GameObject& page, Vec2 size, GameObject** card) {
  auto& o = ui::fill(w, name, &page);
  ui::scrim(o);
  // Hidden by its position alone: the notice stays active while it waits.
  o.transform().setLocalPosition(kAway);
  *card = &ui::card(w, name + "Card", &o, ui::kCentre, {0, 0}, size);
  // The caller gets the layer to move or show, and through `card` the parent for its texts and
  // buttons; `card` is written without a check, so it must not be null.
  return o;
}

// Level buttons, ten to a row: locked ones are not pressable and carry their lock overlay
// (first child), itself a control that explains the lock; the first level is open.
void addLevelButtons(World& w, GameObject& grid, Page& sel) {
  for (int level = 0; level < tuning::kLevelCount; ++level) {
    const int col = level % kColumns, row = level / kColumns;
    // Columns are centred on the grid: column 0 lies at (0 - 4.5) * 120 = -540 and column 9 at
    // 540. Level index 13 is column 3 of row 1, at (-180, -70). The steps of 120 and 140 leave 12
    // units between tiles of 108 by 128.
    const Vec2 pos((static_cast<float>(col) - (kColumns - 1) / 2.0f) * 120.0f,
                   70.0f - 140.0f * static_cast<float>(row));
    const std::string n = std::to_string(level);
    auto& b = ui::button(w, "LevelButton" + n, &grid, ui::kCentre, pos, {108, 128}, style::kOption);
    // Locked: the tile dims, the number stays, a lock and "LOCKED" at its foot.
    auto& lock = ui::button(w, "LevelLock" + n, &b.gameObject(), ui::kCentre, {0, 0}, {108, 128}, "lock_tile");
    // The overlay is as large as the tile, so a press anywhere on a locked tile lands here. It is
    // created before the tile's caption and number, which is what makes it the first child.
    lock.bind(sel, &Page::Show_Locked_Panel);
    ui::icon(w, "LevelLockIcon" + n, &lock.gameObject(), ui::kBottomLeft, {12, 10}, {20, 20}, "icon_lock");
    ui::heading(w, "LevelLockCaption" + n, &lock.gameObject(), ui::kBottomLeft, {34, 8}, {66, 24}, "LOCKED",
                style::kCaption);
    auto& caption =
        ui::label(w, "LevelCaption" + n, &b.gameObject(), ui::kTop, {0, -10}, {100, 22}, "LEVEL", style::kCaption);
    caption.color = style::kInkMuted;
    ui::heading(w, "LevelNumber" + n, &b.gameObject(), ui::kCentre, {0, -8}, {100, 60}, std::to_string(level + 1), 40);
    // Both operations get the zero-based index, while the number drawn on the tile is one higher:
    // the tile showing 5 passes 4.
    b.bind(sel, &Page::Select_Level, engine::Value(level));
    b.bind(sel, &Page::Show_Objective_Panel, engine::Value(level));
    const bool open = level == 0;
    // These two are opposites and have to change together: a tile is pressable exactly when its
    // lock is hidden.
    b.setInteractable(open);
    lock.gameObject().setActive(!open);
    // Both lists grow once per pass, so the same index finds a level's button and its notice.
    sel.btn_levels.emplace_back(&b);
    sel.Missions_Objectives.push_back(levels::levelNotice(level));
  }
}

}  // namespace

// The main page must already hold its PlayButton, since the search for it runs just once, at the
// end of this call.
void addLevelSelectionPage(World& w, GameObject& canvas, GameObject& mainPage, GameObject& loading,
                           game::MyMenuScript& menu, game::MenuManager& mm) {
  auto& page = ui::fill(w, "LevelSelection", &canvas);
  page.addComponent<game::PanelSwitch>();
  page.setActive(false);
  auto& sel = page.addComponent<Page>();
  // Two empty objects mark where a panel rests on screen and off it. The away marker shares kAway
  // and the page as parent with the notices, so its position matches where they wait.
  auto& onScreen = w.createObject("LevelSelectionOnScreen", &page);
  auto& away = w.createObject("LevelSelectionAway", &page);
  away.transform().setLocalPosition(kAway);
  sel._sampleCanvasPosition = &onScreen;
  sel._sampleAwayPosition = &away;

  auto& title = ui::card(w, "LevelSelectionTitlePlate", &page, ui::kTop, {0, -108}, {760, 100}, style::kPlate);
  // The plate is only a backdrop, so it must not catch presses.
  title.getComponent<engine::Image>()->raycastTarget = false;
  ui::label(w, "LevelSelectionStep", &title, ui::kTop, {0, -8}, {700, 26}, "LEVELS", style::kLabel).color =
      style::kInkMuted;
  ui::heading(w, "LevelSelectionTitle", &title, ui::kBottom, {0, 8}, {720, 56}, "CHOOSE A LEVEL", style::kTitle);
  // The page's own copy of the balance: the top bar shows it already.
  auto& offstage = w.createObject("Offstage", &page);
  // An inactive parent keeps the label from being drawn, yet gives the presenter a text to write
  // to.
  offstage.setActive(false);
  sel.CoinsText =
      &ui::label(w, "LevelSelectionCoinsText", &offstage, ui::kCentre, {0, 0}, {120, 40}, "0", style::kBody);

  auto& grid = ui::fill(w, "LevelGrid", &page);
  sel.Level_Selection_Panel = &grid;
  addLevelButtons(w, grid, sel);

  sel.btn_back = &button(w, "LevelSelectionBackButton", &page, "BACK", ui::kBottomLeft, {24, 24}, {180, 60});
  sel.btn_back->bind(sel, &Page::On_Back_Pressed);
  auto& tutorial = button(w, "TutorialButton", &page, "HOW TO PLAY", ui::kBottom, {-136, 24}, {240, 60});
  tutorial.bind(sel, &Page::Select_Level, engine::Value(0));  // the tutorial leads on to the first level
  loads(tutorial, game::sceneNames::kTutorial);
  sel.rewardedVideo = &button(w, "LevelFreeCoinsButton", &page, "+500 COINS", ui::kBottom, {136, 24}, {240, 60});
  sel.rewardedVideo->bind(menu, &game::MyMenuScript::RewardedVideo, engine::Value(std::string("coins_reward")));
  auto& store = button(w, "LevelStoreButton", &page, "BOOSTERS", ui::kBottomRight, {-24, 24}, {200, 60});
  store.bind(sel, &Page::Onclick_Store);

  // The level's objective notice: what the level asks, and the control that starts it.
  GameObject* objectiveCard = nullptr;
  auto& objective = notice(w, "LevelObjectiveNotice", page, {760, 400}, &objectiveCard);
  auto& op = objective.addComponent<game::LevelObjectivePanel_ViewPresenter>();
  ui::label(w, "LevelObjectiveCaption", objectiveCard, ui::kTop, {0, -28}, {700, 26}, "YOUR OBJECTIVE", style::kLabel)
      .color = style::kInkMuted;
  op._objectiveText =
      &ui::heading(w, "LevelObjectiveText", objectiveCard, ui::kTop, {0, -64}, {700, 200}, "", style::kHeading);
  sel.Objective_Panel = &op;
  auto& play = button(w, "LevelPlayButton", objectiveCard, "PLAY", ui::kBottom, {136, 32}, {240, 72}, style::kButton);
  play.bind(sel, &Page::OnSelectPress);
  // The loading picture belongs to the menu and may already have its switch; the check keeps it
  // from getting a second one.
  if (!loading.getComponent<game::PanelSwitch>()) loading.addComponent<game::PanelSwitch>();
  play.bind(*loading.getComponent<game::PanelSwitch>(), &game::PanelSwitch::Show);
  loads(play, game::sceneNames::kGamePlay);
  // One button fills both roles, the select control and the loading control.
  sel.btn_select = &play;
  sel.LoadingButton = &play;
  sel.Loading_Image = &loading;
  button(w, "LevelNoticeBackButton", objectiveCard, "BACK", ui::kBottom, {-136, 32}, {240, 72})
      .bind(sel, &Page::OkPressed_ObjectivePanel);

  // The locked-level notice.
  GameObject* lockedCard = nullptr;
  auto& locked = notice(w, "LockedLevelNotice", page, {640, 300}, &lockedCard);
  ui::icon(w, "LockedLevelIcon", lockedCard, ui::kTop, {0, -24}, {56, 56}, "icon_lock");
  ui::heading(w, "LockedLevelText", lockedCard, ui::kTop, {0, -92}, {580, 90},
              "LOCKED\nPass the level before it to open this one.", style::kBody);
  button(w, "LockedOkButton", lockedCard, "OK", ui::kBottom, {0, 28}, {220, 64}, style::kButton)
      .bind(sel, &Page::Ok_Pressed_LockedLevel);
  sel.Level_Locked_Panel = &locked;

  mm._levelSelection_Panel = &sel;
  // A main page without a PlayButton is passed over, leaving this page without that way in. One
  // that is found must carry a Button, since the component is used directly.
  if (GameObject* p = mainPage.findInChildren("PlayButton"))
    p->getComponent<engine::Button>()->bind(mm, &game::MenuManager::On_Play_Button_Pressed);
}

}  // namespace content::scenes
