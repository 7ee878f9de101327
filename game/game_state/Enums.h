#pragma once
// The game's enumerations. The values are what the game stores and compares.

namespace game {

enum class eGameState {
  MainMenu = 0,
  LevelSelection = 1,
  Gameplay = 2,
  GamePause = 3,
  LevelPassed = 4,
  LevelFailed = 5,
  GameOver = 6
};
enum class eControllerType { Fighter_Plane = 0, Helicopter = 1 };
enum class eEnvironments { Water_Only = 0, Military_Base = 1, Sea_Port = 2 };

// Declared for the level framework's vocabulary; nothing reads or writes them yet.
enum class eAmbience { Day = 0, Night = 1 };
enum class eLevelSelect {
  Level_1 = 0,
  Level_2,
  Level_3,
  Level_4,
  Level_5,
  Level_6,
  Level_7,
  Level_8,
  Level_9,
  Level_10
};
enum class eEnemyTypes { Helicopter = 0, Fighter_Jet = 1, Human = 2, Tank = 3, Ship = 4, Anti_Aircraft_Gun = 5 };
enum class eMenuSounds { Main_Menu = 0, Selection_Scene = 1 };
enum class eGameplaySounds { Level_Failed = 0, Level_Passed = 1 };
enum class eOtherSounds { Button = 0, Panel_Swipe = 1 };
enum class eSfx {
  sfx_Target_Engaging = 0,
  sfx_Target_Destroyed = 1,
  sfx_Visual_On_The_Target = 2,
  sfx_I_Am_Hit = 3,
  sfx_All_Clear = 4,
  sfx_hit_alarm = 5
};

}  // namespace game
