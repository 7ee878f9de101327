#pragma once
// The menu's panel stack (a panel that opens another pushes itself; back controls pop it and
// show it again) and the exit prompt. The prompt comes on the back key (on the main page), on
// the top bar's quit control (Show_Exit_Panel) and on the window's own close: a player leaves
// only through its "yes", or by closing the window again while it is up.
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/RawImage.h"

namespace game {

class MainMenuViewPresenter;
class Store_ViewPresenter;

class MenuManager : public engine::Component {
 public:
  static inline engine::Ref<MenuManager> Instance;  // the live menu manager

  std::vector<engine::Ref<engine::GameObject>> _menuStack;  // the last entry is the top
  engine::Ref<engine::GameObject> _sampleCanvasPosition;    // where a sliding panel is on screen
  engine::Ref<engine::GameObject> _sampleAwayPosition;      // where it waits off screen
  engine::Ref<MainMenuViewPresenter> _mainMenu_Panel;
  engine::Ref<engine::Component> _levelSelection_Panel;  // the level-selection panel
  engine::Ref<engine::GameObject> Exit_Panel;
  engine::Ref<engine::RawImage> Loading_Image;
  engine::Ref<Store_ViewPresenter> _storePanel;

  static constexpr float kExitSlideSeconds = 0.4f;
  static constexpr const char* kMakerSearch = "market://search?q=pub:Kestrel+Games";

  void awake() override;
  void onEnable() override;
  void update() override;

  void On_Play_Button_Pressed();
  void Exit_Panel_Button_Pressed(int quit);
  void Show_Exit_Panel();  // slides the exit prompt in
  bool exitPromptShown() const { return exitShown_; }
  void More_Apps();
  void RateUs();

  // The stack, for the panels that open one another.
  void Push(engine::GameObject* panel);
  engine::GameObject* Top() const;  // nothing when empty
  engine::GameObject* Pop();        // nothing when empty
  // A panel's store control: shows the store panel, pushes `from` and hides it.
  void openStoreFrom(engine::GameObject& from);

 private:
  void slideExitPanelTo(const engine::Ref<engine::GameObject>& marker);
  bool exitShown_ = false;
};

}  // namespace game
