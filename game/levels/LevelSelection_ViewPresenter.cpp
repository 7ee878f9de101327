/*
 * Runs the level-selection page: opens the buttons of unlocked levels, stores the chosen level
 * number and trades the page for a notice and back. Both notices go through swap, which sends the
 * notice and the page in opposite directions between two marker objects. No flag records which
 * notice is up; noticeUp works it out from the notice's position, and the Escape key depends on
 * that. Going back uses the menu manager's stack of panels.
 */
#include "game/levels/LevelSelection_ViewPresenter.h"

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"
#include "engine/tween/Tween.h"
#include "game/app_flow/_SoundManager.h"
#include "game/app_flow/settingPannel.h"
#include "game/game_state/StoredKeys.h"
#include "game/levels/LevelObjectivePanel_ViewPresenter.h"
#include "game/menu/MenuManager.h"
#include "game/menu/MenuSupport.h"

namespace game {
namespace {
int unlocked() { return keys::get(keys::kLevelsUnlocked); }
}  // namespace

void LevelSelection_ViewPresenter::onEnable() {
  engine::log::line("Level selection shown");
  // Checked at each showing, so levels unlocked since the last visit open when the page returns.
  Check_level_unlocked();
}

void LevelSelection_ViewPresenter::start() {
  keys::setFlushed(keys::kLoadNo, 0);
  engine::log::line(engine::cat("Level unlock value", unlocked()));
  menu::setText(CoinsText, std::to_string(menu::coins()));
  _audioSource = applyStoredSoundSetting();
}

void LevelSelection_ViewPresenter::update() {
  // Acts on the release of the key, so holding it down does not repeat the action.
  if (!world().input().getKeyUp(engine::Key::Escape)) return;
  // One release closes at most one notice, the objective notice first. With neither up, Escape
  // does nothing here.
  if (Objective_Panel.live() && noticeUp(&Objective_Panel->gameObject()))
    OkPressed_ObjectivePanel();
  else if (noticeUp(Level_Locked_Panel.get()))
    Ok_Pressed_LockedLevel();
}

// A notice counts as up when it is more than 0.001 units from the away marker, so one that is
// still sliding counts too. Without the marker the answer is false, and Escape then closes
// nothing.
bool LevelSelection_ViewPresenter::noticeUp(const engine::GameObject* notice) const {
  if (!notice || !_sampleAwayPosition.live()) return false;
  return glm::length(notice->transform().position() - _sampleAwayPosition->transform().position()) > 1e-3f;
}

// Opens buttons and does not lock any again. Button 0 is left as the scene has it: with 20
// buttons, 3 unlocked levels open buttons 1 to 3, and 25 stop at button 19.
void LevelSelection_ViewPresenter::Check_level_unlocked() {
  engine::log::line(
      engine::cat("LEVEL SELECTION VIEW PRESENTER -- Checking levels unlocked --- unlocked levels: ", unlocked()));
  // Past the last button there is nothing to open, so the pass stops there.
  for (int i = 1; i < static_cast<int>(btn_levels.size()) && i <= unlocked(); ++i) {
    engine::Button* b = btn_levels[static_cast<std::size_t>(i)].get();
    // An empty entry is skipped without ending the pass, so the later buttons still open.
    if (!b) continue;
    b->setInteractable(true);
    const auto& children = b->gameObject().children();
    // The child to hide is taken by position, so the order of a button's children matters.
    if (!children.empty()) children.front()->setActive(false);
  }
}

void LevelSelection_ViewPresenter::Select_Level(int levelNo) {
  // Level numbers are button indexes, so 20 buttons accept 0 to 19. The stored number later serves
  // the level manager as an index into its own list.
  if (levelNo < 0 || levelNo >= static_cast<int>(btn_levels.size())) {
    engine::log::error(engine::cat("Select_Level: no level ", levelNo, " on this page (0 to ",
                                   static_cast<int>(btn_levels.size()) - 1, "); nothing is stored"));
    return;
  }
  keys::setFlushed(keys::kCurrentLevelNo, levelNo);
  engine::log::line(engine::cat("Selected Level no: ", keys::get(keys::kCurrentLevelNo)));
}

void LevelSelection_ViewPresenter::slide(engine::GameObject* panel, const engine::Ref<engine::GameObject>& marker,
                                         float seconds) {
  // A missing panel is passed over quietly, while a missing marker is reported. Either way only
  // this one move is dropped, and swap still makes the other.
  if (!panel) return;
  if (!marker.live()) {
    engine::log::error(engine::cat("Level selection: no marker to move '", panel->name(), "' to"));
    return;
  }
  engine::tween::move(panel->transform(), marker->transform().position(), seconds);
}

// With noticeIn the notice goes to the canvas marker and the page to the away marker; without it
// the two trade places again. Both ways of opening and closing share this, so page and notice stay
// opposite.
void LevelSelection_ViewPresenter::swap(engine::GameObject* notice, bool noticeIn) {
  slide(notice, noticeIn ? _sampleCanvasPosition : _sampleAwayPosition, kNoticeSlideSeconds);
  slide(Level_Selection_Panel.get(), noticeIn ? _sampleAwayPosition : _sampleCanvasPosition, kPanelSlideSeconds);
}

void LevelSelection_ViewPresenter::Ok_Pressed_LockedLevel() { swap(Level_Locked_Panel.get(), false); }

void LevelSelection_ViewPresenter::OkPressed_ObjectivePanel() {
  _SoundManager::click();
  // A null notice is allowed here: swap then just brings the page back.
  swap(Objective_Panel.live() ? &Objective_Panel->gameObject() : nullptr, false);
}

void LevelSelection_ViewPresenter::Show_Locked_Panel() {
  _SoundManager::click();
  swap(Level_Locked_Panel.get(), true);
}

void LevelSelection_ViewPresenter::Show_Objective_Panel(int levelNo) {
  _SoundManager::click();
  if (!Objective_Panel.live()) {
    engine::log::error("Level selection: no objective notice to show");
    return;
  }
  // The text is set before the notice slides in. A number without a text is only reported, and the
  // notice still comes in with the text it had.
  if (levelNo >= 0 && levelNo < static_cast<int>(Missions_Objectives.size()))
    menu::setText(Objective_Panel->_objectiveText, Missions_Objectives[static_cast<std::size_t>(levelNo)]);
  else
    engine::log::error(engine::cat("Level selection: no objective text for level ", levelNo));
  swap(&Objective_Panel->gameObject(), true);
}

void LevelSelection_ViewPresenter::On_Back_Pressed() {
  MenuManager* mm = MenuManager::Instance.get();
  engine::GameObject* top = mm ? mm->Pop() : nullptr;
  // The page hides itself only once another panel has been found, as the player would otherwise be
  // left without either.
  if (!top) {
    engine::log::error("Level selection: no panel to go back to; the page stays open");
    return;
  }
  top->setActive(true);
  gameObject().setActive(false);
}

void LevelSelection_ViewPresenter::Onclick_Store() {
  _SoundManager::click();
  MenuManager* mm = MenuManager::Instance.get();
  // The click has already sounded by now, even if there is no manager and the store stays closed.
  if (!mm) {
    engine::log::error("Level selection: no menu manager to open the store with");
    return;
  }
  mm->openStoreFrom(gameObject());
}

KESTREL_REGISTER(LevelSelection_ViewPresenter) {
  r.field(MEMBER(Level_Selection_Panel))
      .field(MEMBER(Level_Locked_Panel))
      .field(MEMBER(Objective_Panel))
      .field(MEMBER(_sampleCanvasPosition))
      .field(MEMBER(_sampleAwayPosition))
      .field(MEMBER(btn_back))
      .field(MEMBER(btn_select))
      .field(MEMBER(rewardedVideo))
      .field(MEMBER(btn_levels))
      .field(MEMBER(Missions_Objectives))
      .field(MEMBER(Loading_Image))
      .field(MEMBER(LoadingButton))
      .field(MEMBER(CoinsText))
      .field(MEMBER(_audioSource))
      .op(MEMBER(Check_level_unlocked))
      .op(MEMBER(Select_Level))
      .op(MEMBER(Ok_Pressed_LockedLevel))
      .op(MEMBER(OkPressed_ObjectivePanel))
      .op(MEMBER(On_Back_Pressed))
      .op(MEMBER(Onclick_Store))
      .op(MEMBER(OnSelectPress))
      .op(MEMBER(Show_Locked_Panel))
      .op(MEMBER(Show_Objective_Panel));
}

}  // namespace game
