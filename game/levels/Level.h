#pragma once
// One level of the level framework: a scene object with its own time limit, environment
// pieces and sounds. Showing the level object starts it.
//
// - Shown (enabled): it answers the level events (Level_Passed, Level_Failed), tells the
//   gameplay manager its controller type, slides the results controller's objective panel in
//   over 0.5 s (snapped to whole units), freezes the game 0.9 s later (Pause_Timescale: time
//   scale 0, lifted by the objective panel's OK) and shows its objectives object. The freeze
//   is the panel's: an OK pressed before it is due takes it away with the panel (the results
//   controller's OK_Objective_Panel cancels it).
// - Before its first frame: the level label shows the level's name, the timer label the time
//   limit (levelTimer, whole seconds) as MM:SS, and the countdown starts: Timer runs at once
//   and then every second of scaled time. In the last 30 seconds the label turns red, gets a
//   punch and the clock ticks. 00:00 shows on two calls; the call after them fails the level
//   (OnLevelFailed) and the countdown stops. Then the environment pieces are switched by
//   _environmentType: Water_Only shows only the water, Military_Base military and water,
//   Sea_Port port and water; any other value leaves the pieces as the scene has them.
// - Hidden (disabled): it stops answering the events and its countdown is cancelled; showing it
//   again does not restart the countdown (only the first frame or Load_Level does).
// - A pass raises the stored "LevelsUnlocked" to ID + 1 (never lowers it) and plays the pass
//   sound; a fail resets the pass streak (_winCounter) and plays the fail sound, on the level's
//   own sound source when none is set.
// - A pass also ends the countdown (isActivated false): a countdown left running would fail
//   the passed level later, behind its level-passed panel, clearing isCompleted and the pass
//   streak and playing the fail sound.
//
// Decisions of this game:
// - Load_Level starts the countdown again from the full time limit with one timer: a countdown
//   that is running is cancelled first, so a level never runs two timers.
// - A negative time limit is a scene fault: an error line, and the level counts down from 0.
// - Without a results controller in the scene the level runs its countdown without labels or
//   objective panel, with one error line.
#include <string>

#include "engine/audio/Audio.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "game/game_state/ControllersManager.h"
#include "game/game_state/Enums.h"

namespace game {

class LevelObjectivesManager_ViewPresenter;

class Level : public engine::Component {
 public:
  engine::Ref<engine::Text> _timerText;                 // cached: the results controller's timer label
  engine::Ref<ControllersManager> _controllersManager;  // cached: the first in the scene
  engine::Ref<engine::AudioSource> playerAudioSource;   // cached: on the player vehicle's object
  int ID = 0;                                           // the level's number; a pass unlocks up to ID + 1
  eControllerType _ControllerForThisLevel = eControllerType::Fighter_Plane;
  engine::Ref<LevelObjectivesManager_ViewPresenter> _levelObjectivesManager;  // not used
  int _currentLevel = 0;                                                      // not used
  eEnvironments _environmentType = eEnvironments::Water_Only;
  engine::Ref<engine::GameObject> _env_Military, _env_Port, _env_Water;
  int levelTimer = 0;  // time limit, whole seconds
  bool _showObjectivePanel = false, isLocked = false, objectivesAchieved = false, _hasStartingCutscene = false,
       _hasEndingCutscene = false;  // declared settings; nothing reads them
  bool isActivated = false;         // the countdown runs (initialised and not hidden since)
  bool isCompleted = false;         // passed (cleared by a fail)
  bool _levelFailed = false;
  const engine::AudioClip* _clockTickSound = nullptr;
  const engine::AudioClip* _levelFailedSound = nullptr;
  const engine::AudioClip* _levelCompleteSound = nullptr;
  engine::Ref<engine::AudioSource> _audioSource;  // plays the level's sounds
  int minutes = 0, seconds = 0;
  engine::Ref<engine::Text> timer_Text;                                          // not used
  engine::Ref<LevelObjectivesManager_ViewPresenter> _levelObjectivesGameobject;  // found at creation

  static constexpr float kPanelSlideSeconds = 0.5f;
  static constexpr double kFreezeDelay = 0.9;
  static constexpr int kRedSeconds = 30;  // the last seconds shown red, punched and ticking

  void awake() override;
  void onEnable() override;
  void start() override;
  void onDisable() override;

  void Load_Level();
  void Update_Level_Objectives();
  bool Check_Objectives();
  void Show_Objective_Panel(std::string objective);
  void ToggleTimer();
  void Start_Cutscene_Completed();
  void TimeOut_Level_Failed();
  void Pause_Timescale();
  void Timer();
  void Level_Passed();
  void Level_Failed();

  // The time as the timer label shows it: "MM:SS".
  static std::string clockText(int minutes, int seconds);

 private:
  void initialise();
  void switchEnvironment();
  void showTime();
  engine::Text* timerLabel();
  void showObjectives();
};

}  // namespace game
