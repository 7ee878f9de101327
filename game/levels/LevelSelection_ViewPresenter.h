#pragma once
// The level-selection page of the menu: one button per level, opened through the menu's panel
// stack by the menu's play control.
//
// - Every time it is shown the unlock pass runs: buttons 1, 2, ... up to the stored
//   "LevelsUnlocked" become pressable and their lock overlays (each button's first child) are
//   hidden. Button 0 is never touched (the first level is open as the scene sets it), nothing
//   is locked again, and numbers past the last button are skipped.
// - Before its first frame: "LoadNo" = 0, the coin balance on CoinsText, and the sound-off
//   setting applied to every sound source in the scene.
// - Select_Level stores the chosen level as "CurrentLevelNo", flushed at once.
// - Back pops the menu's panel stack and shows that panel; the store control opens the
//   booster store and pushes this page; both hide this page.
//
// Decisions of this game:
// - The notices: a level button opens the objective notice with the level's objective
//   (Show_Objective_Panel, from Missions_Objectives), whose play control (btn_select and
//   LoadingButton) starts the level; a locked level's overlay is itself a control that opens
//   the locked-level notice (Show_Locked_Panel). Each notice slides in over 0.3 s while the
//   level panel slides away over 0.4 s, the reverse of their OK controls.
// - Select_Level takes only the numbers of this page's level buttons; another number writes
//   an error line and stores nothing.
// - Back with an empty panel stack writes an error line and the page stays.
// - The back key (Escape, a gamepad's B) closes the notice that is up, as its own BACK or OK
//   control does; a notice counts as up from the moment it leaves the off-screen marker until
//   it is back there. With no notice up the back key does nothing on this page.
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game {

class LevelObjectivePanel_ViewPresenter;

class LevelSelection_ViewPresenter : public engine::Component {
 public:
  engine::Ref<engine::GameObject> Level_Selection_Panel;           // the panel with the level buttons
  engine::Ref<engine::GameObject> Level_Locked_Panel;              // the locked-level notice
  engine::Ref<LevelObjectivePanel_ViewPresenter> Objective_Panel;  // the level's objective notice
  engine::Ref<engine::GameObject> _sampleCanvasPosition;           // on-screen marker
  engine::Ref<engine::GameObject> _sampleAwayPosition;             // off-screen marker
  engine::Ref<engine::Button> btn_back, btn_select, rewardedVideo;
  std::vector<engine::Ref<engine::Button>> btn_levels;  // index = level number
  std::vector<std::string> Missions_Objectives;         // the levels' objective texts
  engine::Ref<engine::GameObject> Loading_Image;
  engine::Ref<engine::Button> LoadingButton;
  engine::Ref<engine::Text> CoinsText;
  std::vector<engine::Ref<engine::AudioSource>> _audioSource;  // every source when the page started

  static constexpr float kNoticeSlideSeconds = 0.3f;
  static constexpr float kPanelSlideSeconds = 0.4f;

  void onEnable() override;
  void start() override;
  void update() override;

  void Check_level_unlocked();
  void Select_Level(int levelNo);
  void Ok_Pressed_LockedLevel();
  void OkPressed_ObjectivePanel();
  void On_Back_Pressed();
  void Onclick_Store();
  void OnSelectPress() {}
  void Show_Locked_Panel();
  void Show_Objective_Panel(int levelNo);

 private:
  void slide(engine::GameObject* panel, const engine::Ref<engine::GameObject>& marker, float seconds);
  void swap(engine::GameObject* notice, bool noticeIn);
  bool noticeUp(const engine::GameObject* notice) const;
};

}  // namespace game
