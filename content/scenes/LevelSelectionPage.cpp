#include "content/scenes/LevelSelectionPage.h"

#include <string>

#include "content/levels/LevelCatalog.h"
#include "content/tuning/Levels.h"
#include "content/ui/Widgets.h"
#include "engine/loading/LoadingSceneChange.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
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
constexpr int kColumns = 5;

GameObject& node(World& w, const std::string& name, GameObject* parent, Vec2 pos, Vec2 size) {
  return ui::widget(w, name, parent, Vec2(0.5f, 0.5f), pos, size);
}

engine::Text& text(World& w, const std::string& name, GameObject* parent, const std::string& s, Vec2 pos, int size,
                   Vec2 box = {320, 40}) {
  return ui::label(w, name, parent, Vec2(0.5f, 0.5f), pos, box, s, size);
}

engine::Button& button(World& w, const std::string& name, GameObject* parent, const std::string& caption, Vec2 pos,
                       Vec2 size = {220, 64}) {
  auto& b = ui::button(w, name, parent, Vec2(0.5f, 0.5f), pos, size, "button");
  text(w, name + "Label", &b.gameObject(), caption, {0, 0}, 24, size);
  return b;
}

// A control that loads `scene`.
engine::LoadingSceneChange& loads(engine::Button& b, const char* scene) {
  auto& change = b.gameObject().addComponent<engine::LoadingSceneChange>();
  change.sceneName = scene;
  b.bind(change, static_cast<void (engine::LoadingSceneChange::*)()>(&engine::LoadingSceneChange::ChangeScene));
  return change;
}

GameObject& notice(World& w, const std::string& name, GameObject& page, Vec2 size) {
  auto& o = node(w, name, &page, {0, 0}, size);
  o.addComponent<engine::Image>().color = engine::Color(0.04f, 0.06f, 0.1f, 0.92f);
  o.transform().setLocalPosition(kAway);
  return o;
}

// Level buttons: locked ones are not pressable and carry their lock overlay (first child),
// itself a control that explains the lock; the first level is open.
void addLevelButtons(World& w, GameObject& grid, Page& sel) {
  for (int level = 0; level < tuning::kLevelCount; ++level) {
    const int col = level % kColumns, row = level / kColumns;
    const Vec2 pos(-340.0f + 170.0f * float(col), 150.0f - 115.0f * float(row));
    auto& b = ui::button(w, "LevelButton" + std::to_string(level), &grid, Vec2(0.5f, 0.5f), pos, {130, 95}, "level");
    auto& lock = ui::button(w, "LevelLock" + std::to_string(level), &b.gameObject(), Vec2(0.5f, 0.5f), {0, 0},
                            {130, 95}, "lock");
    lock.gameObject().getComponent<engine::Image>()->color = engine::Color(0.1f, 0.1f, 0.12f, 0.75f);
    lock.bind(sel, &Page::Show_Locked_Panel);
    text(w, "LevelLockCaption" + std::to_string(level), &lock.gameObject(), "LOCKED", {0, -30}, 18, {130, 24});
    text(w, "LevelNumber" + std::to_string(level), &b.gameObject(), std::to_string(level + 1), {0, 10}, 40, {130, 60});
    b.bind(sel, &Page::Select_Level, engine::Value(level));
    b.bind(sel, &Page::Show_Objective_Panel, engine::Value(level));
    const bool open = level == 0;
    b.setInteractable(open);
    lock.gameObject().setActive(!open);
    sel.btn_levels.emplace_back(&b);
    sel.Missions_Objectives.push_back(levels::levelNotice(level));
  }
}

}  // namespace

void addLevelSelectionPage(World& w, GameObject& canvas, GameObject& mainPage, GameObject& loading,
                           game::MyMenuScript& menu, game::MenuManager& mm) {
  auto& page = node(w, "LevelSelection", &canvas, {0, 0}, {1280, 720});
  page.addComponent<game::PanelSwitch>();
  page.setActive(false);
  auto& sel = page.addComponent<Page>();
  auto& onScreen = w.createObject("LevelSelectionOnScreen", &page);
  auto& away = w.createObject("LevelSelectionAway", &page);
  away.transform().setLocalPosition(kAway);
  sel._sampleCanvasPosition = &onScreen;
  sel._sampleAwayPosition = &away;

  text(w, "LevelSelectionTitle", &page, "CHOOSE A LEVEL", {0, 250}, 40, {600, 60});
  text(w, "LevelSelectionCoinsCaption", &page, "COINS", {-560, 250}, 22, {100, 40});
  sel.CoinsText = &text(w, "LevelSelectionCoinsText", &page, "0", {-460, 250}, 28, {120, 40});
  auto& tutorial = button(w, "TutorialButton", &page, "HOW TO PLAY", {500, 250}, {220, 56});
  tutorial.bind(sel, &Page::Select_Level, engine::Value(0));  // the tutorial leads on to the first level
  loads(tutorial, "Tutorial");

  auto& grid = node(w, "LevelGrid", &page, {0, 0}, {1280, 560});
  sel.Level_Selection_Panel = &grid;
  addLevelButtons(w, grid, sel);

  sel.btn_back = &button(w, "LevelSelectionBackButton", &page, "BACK", {-540, -300}, {160, 56});
  sel.btn_back->bind(sel, &Page::On_Back_Pressed);
  auto& store = button(w, "LevelStoreButton", &page, "BOOSTERS", {540, -300}, {180, 56});
  store.bind(sel, &Page::Onclick_Store);
  sel.rewardedVideo = &button(w, "LevelFreeCoinsButton", &page, "+500 COINS", {320, -300}, {200, 56});
  sel.rewardedVideo->bind(menu, &game::MyMenuScript::RewardedVideo, engine::Value(std::string("coins_reward")));

  // The level's objective notice: what the level asks, and the control that starts it.
  auto& objective = notice(w, "LevelObjectiveNotice", page, {820, 420});
  auto& op = objective.addComponent<game::LevelObjectivePanel_ViewPresenter>();
  op._objectiveText = &text(w, "LevelObjectiveText", &objective, "", {0, 60}, 34, {760, 200});
  sel.Objective_Panel = &op;
  auto& play = button(w, "LevelPlayButton", &objective, "PLAY", {150, -140}, {220, 70});
  play.bind(sel, &Page::OnSelectPress);
  if (!loading.getComponent<game::PanelSwitch>()) loading.addComponent<game::PanelSwitch>();
  play.bind(*loading.getComponent<game::PanelSwitch>(), &game::PanelSwitch::Show);
  loads(play, "GamePlay");
  sel.btn_select = &play;
  sel.LoadingButton = &play;
  sel.Loading_Image = &loading;
  button(w, "LevelNoticeBackButton", &objective, "BACK", {-150, -140}, {220, 70})
      .bind(sel, &Page::OkPressed_ObjectivePanel);

  // The locked-level notice.
  auto& locked = notice(w, "LockedLevelNotice", page, {720, 320});
  text(w, "LockedLevelText", &locked, "LOCKED\nPass the level before it to open this one.", {0, 50}, 32, {660, 160});
  button(w, "LockedOkButton", &locked, "OK", {0, -100}).bind(sel, &Page::Ok_Pressed_LockedLevel);
  sel.Level_Locked_Panel = &locked;

  mm._levelSelection_Panel = &sel;
  if (GameObject* p = mainPage.findInChildren("PlayButton"))
    p->getComponent<engine::Button>()->bind(mm, &game::MenuManager::On_Play_Button_Pressed);
}

}  // namespace content::scenes
