#pragma once
// The results controller: the interface hub of the ride scene. It owns the in-ride interface,
// the level-passed, game-over, pause, objective and rate panels and the race-finished banner;
// it answers the level events by paying the ride's reward, sliding the matching result panel
// in and slowing the game almost to a stop, and it serves the panels' controls.
//
// Panels are never created or hidden: each slides between the on-screen marker
// (_samplePanelPosition) and the off-screen marker (_sampleAwayPosition).
//
// One result per ride. A pass volume touched twice, a lap counter and a finish line both
// ending the ride, or a fail after a pass would each raise the level events again, and every
// raise would pay the ride's reward again. So the first result of a ride wins and later ones
// are ignored (with a diagnostic line) until a revive sends the game-over panel away and the
// ride goes on (ReviveFunctionality, FailPannelAway, or anything else that moves the game-over
// panel off the screen). Nothing in the game relies on the repeats: the level framework, the
// sound player and the ad hook keep their own subscriptions.
// The rate panel's hand-off runs the pass presentation again; the pass reward is paid at most
// once per ride, so the hand-off shows the panel without paying a second time. The fail's half
// reward is paid at most once per ride too: a ride revived and failed again shows the game-over
// panel again but pays nothing more (a free revive must not be a way to print money).
//
// Next level and restart ask for an interstitial on the way out; one that shows holds the
// results on screen and the next scene loads once it has closed, so that no ad ever covers
// the next ride's objective panel.
//
// The back key (Escape, a gamepad's B or Start) pauses a ride under way (no result yet, the
// objective panel away, no ad on screen) and resumes a paused one; the window losing the
// focus pauses a ride under way. The pause control (Toggle_Pause(true)) follows the same
// rule: pressed behind the objective panel, a result or an ad it writes a line and changes
// nothing, so a resume can never set the time going behind a panel that still holds it.
//
// A panel's slow-down goes with the panel: a resume cancels the pause panel's pending 0.1,
// a revive (ReviveFunctionality, FailPannelAway) the game-over panel's pending 0.01, so a
// resume within half a second of pausing, or a revive within 0.7 s of a fail, leaves the ride
// at time scale 1. The rate panel's hand-off (Rateus_Panel_Away) cancels the result's pending
// 0.01 too and the pass or fail presentation it continues with brings its own, so an answer
// within 0.7 s of the result slides the rate panel away and the result panel in at full speed,
// and the game slows behind the results 0.7 s after the answer.
// The objective panel's freezes go with it the same way: its OK (OK_Objective_Panel) cancels
// the freezes still to come of the level and of the checkpoints that brought it in, so that
// whatever the timing of the player's taps no freeze lands on a later panel or on none.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"
#include "game/levels/Gameover_ViewPresenter.h"
#include "game/levels/LevelComplete_ViewPresenter.h"
#include "game/levels/MainUI_ViewPresenter.h"
#include "game/levels/ObjectivePanel_ViewPresenter.h"

namespace game {

class _UIController : public engine::Component {
 public:
  static inline engine::Ref<_UIController> Instance;

  engine::Ref<MainUI_ViewPresenter> mainUI_panel;
  engine::Ref<LevelComplete_ViewPresenter> levelPassed_panel;
  engine::Ref<Gameover_ViewPresenter> gameOver_panel;
  engine::Ref<engine::GameObject> pause_panel;
  engine::Ref<engine::GameObject> RaceFinished;  // the race-finished banner, shown by the player car
  engine::Ref<ObjectivePanel_ViewPresenter> Objective_Panel;
  engine::Ref<engine::GameObject> Rate_US_Panel;
  engine::Ref<engine::Text> Failcash, Failgem;           // on the game-over panel
  engine::Ref<engine::Text> CompleteCash, CompleteGem;   // on the level-passed panel
  engine::Ref<engine::GameObject> Dublereward;           // not used
  engine::Ref<engine::GameObject> x2fail, x2complete;    // the double-reward controls
  static inline int modValue = 0;                        // not used
  engine::Ref<engine::GameObject> _samplePanelPosition;  // on-screen marker
  engine::Ref<engine::GameObject> _sampleAwayPosition;   // off-screen marker
  engine::Ref<engine::GameObject> MainCamera;            // not used
  bool FailPass = false;               // what follows the rate panel: true the pass, false the fail presentation
  static inline bool LvlFail = false;  // not read
  // A pass raises "LevelsUnlocked", the main game's progress. The parking challenge's scene
  // clears it: its levels are its own and a parking pass opens no level of the main game.
  bool unlocksLevels = true;

  // Panel slides (seconds).
  static constexpr float kPanelSlide = 0.4f;
  static constexpr float kPanelAway = 0.5f;            // Move_Away_Panels
  static constexpr double kResultSlowDownDelay = 0.7;  // then time scale 0.01
  static constexpr double kPauseSlowDownDelay = 0.5;   // then time scale 0.1
  static constexpr int kLastLevel = 19;

  // What a passed ride pays, by level number: coins, gems. Set by the scene; a level outside
  // the table pays nothing.
  struct PassReward {
    int coins = 0, gems = 0;
  };
  std::vector<PassReward> passRewards;

  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void start() override;
  void update() override;

  void Level_Passed();
  void Level_Failed();
  void Level_Pass_Functionality();
  void Level_Failed_Functionality();
  void LevelReward();
  void Next_Level();
  void Restart_Game();
  void Main_Menu();
  void Revive();
  void ReviveFunctionality();
  void FailPannelAway();
  void DoubleReward(bool completed);
  void RewardCallback();
  void Rateus_Panel_Away();
  void RateUs();
  void Move_Away_Panels(std::string name);
  void Toggle_Pause(bool p_value);
  void OK_Objective_Panel();
  void Show_Checkpoint_Panel(std::string objective);
  void TimeScaleMethod();
  void TimeMethod();
  void ScoreUpdate() {}

  // Which result this ride stands at: "" (none yet), "passed" or "failed".
  std::string rideResult() const;
  // The objective panel is on screen or on its way (no ad may cover it).
  bool objectivePanelUp() const;
  engine::Routine LoadWhenAdCloses(std::string scene);

 private:
  enum class Result { None, Passed, Failed };
  void slide(engine::GameObject* panel, const engine::Ref<engine::GameObject>& marker, float seconds);
  void enableFinalPosition(engine::Component* panel);
  void reArm();
  bool claimResult(Result r, const char* what);
  void pauseOnBackKeyOrFocusLoss();
  bool pauseAllowed() const;
  void dropFreezesBehindObjectivePanel();
  void loadAfterAd(std::string scene);

  Result result_ = Result::None;
  bool passRewardPaid_ = false;  // the pass reward is paid once per ride
  bool failRewardPaid_ = false;  // and the fail's half reward too, however often the ride is revived
  bool failPanelShown_ = false;  // the game-over panel has reached the screen since the fail
  bool paused_ = false;          // the pause panel is up (Toggle_Pause)
};

}  // namespace game
