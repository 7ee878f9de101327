/*
 * Keeps the stack of panels to return to and runs the exit prompt. Panels reach the manager
 * through Instance, which awake sets. A panel goes on the stack when it gives way to another, so
 * the top entry is the one to go back to, not the one on screen. The prompt slides between two
 * marker objects, and exitShown_ records which way it was last sent.
 */
#include "game/menu/MenuManager.h"

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/services/App.h"
#include "engine/tween/Tween.h"
#include "game/app_flow/_SoundManager.h"
#include "game/menu/MainMenuViewPresenter.h"
#include "game/menu/Store_ViewPresenter.h"
#include "game/rewards/_AdsManager.h"

namespace game {
namespace {
void showPanel(engine::Component* panel, bool on) {
  if (panel) panel->gameObject().setActive(on);
}
}  // namespace

void MenuManager::awake() { Instance = this; }

void MenuManager::onEnable() {
  showPanel(_mainMenu_Panel.get(), true);
  showPanel(_levelSelection_Panel.get(), false);
  showPanel(Loading_Image.get(), false);
  // Time scale is global, so a slow-down left by a ride would otherwise carry on in the menu.
  engine::time::setTimeScale(1);
}

void MenuManager::update() {
  engine::Input& in = world().input();
  // The window's close asks first; closed again while the prompt is up, the app ends.
  if (in.closeRequested() && !exitShown_) {
    // Claiming the request keeps the app running; while the prompt is up the request is left
    // unclaimed.
    in.claimClose();
    Show_Exit_Panel();
  }
  if (!in.getKeyUp(engine::Key::Escape)) return;
  // activeInHierarchy also rules out a main panel hidden through one of its parents.
  if (!_mainMenu_Panel.live() || !_mainMenu_Panel->gameObject().activeInHierarchy()) return;
  Show_Exit_Panel();
}

void MenuManager::Show_Exit_Panel() {
  _AdsManager::show_Menu_Ads();
  slideExitPanelTo(_sampleCanvasPosition);
  // Set even when the slide could not start for want of a panel or marker, so a second window
  // close still ends the app.
  exitShown_ = true;
}

void MenuManager::slideExitPanelTo(const engine::Ref<engine::GameObject>& marker) {
  if (!Exit_Panel.live() || !marker.live()) {
    engine::log::error("MenuManager: the exit prompt or its position marker is missing");
    return;
  }
  engine::tween::move(Exit_Panel->transform(), marker->transform().position(), kExitSlideSeconds);
}

void MenuManager::On_Play_Button_Pressed() {
  showPanel(_mainMenu_Panel.get(), false);
  if (_mainMenu_Panel.live()) Push(&_mainMenu_Panel->gameObject());
  showPanel(_levelSelection_Panel.get(), true);
}

// Any value but 0 quits. 0 sends the prompt away and clears the flag, so the next window close
// asks again.
void MenuManager::Exit_Panel_Button_Pressed(int quit) {
  _SoundManager::click();
  if (quit != 0) {
    engine::app::quit();
  } else {
    slideExitPanelTo(_sampleAwayPosition);
    exitShown_ = false;
  }
}

void MenuManager::More_Apps() { engine::app::openUrl(kMakerSearch); }

void MenuManager::RateUs() { engine::app::openUrl(engine::app::storePageLink(engine::app::packageIdentifier())); }

void MenuManager::Push(engine::GameObject* panel) {
  if (panel) _menuStack.emplace_back(panel);
}

engine::GameObject* MenuManager::Top() const { return _menuStack.empty() ? nullptr : _menuStack.back().get(); }

// Takes the entry off the stack without showing the panel; that is left to the caller.
engine::GameObject* MenuManager::Pop() {
  if (_menuStack.empty()) return nullptr;
  engine::GameObject* top = _menuStack.back().get();
  _menuStack.pop_back();
  return top;
}

void MenuManager::openStoreFrom(engine::GameObject& from) {
  if (_storePanel.live()) _storePanel->gameObject().setActive(true);
  // The store itself is not pushed: a Pop from there gives back `from`, which the caller then
  // shows.
  Push(&from);
  from.setActive(false);
}

KESTREL_REGISTER(MenuManager) {
  r.field(MEMBER(_menuStack))
      .field(MEMBER(_sampleCanvasPosition))
      .field(MEMBER(_sampleAwayPosition))
      .field(MEMBER(_mainMenu_Panel))
      .field(MEMBER(_levelSelection_Panel))
      .field(MEMBER(Exit_Panel))
      .field(MEMBER(Loading_Image))
      .field(MEMBER(_storePanel))
      .op(MEMBER(On_Play_Button_Pressed))
      .op(MEMBER(Exit_Panel_Button_Pressed))
      .op(MEMBER(Show_Exit_Panel))
      .prop(MEMBER(exitPromptShown))
      .op(MEMBER(More_Apps))
      .op(MEMBER(RateUs));
}

}  // namespace game
