/*
 * Gives the engine's type registry the name and number of every value of the game's enumerations.
 * The work happens while one namespace-scope constant is initialised, so no game code has to call
 * it. The pairs are written out by hand and the compiler does not compare them with Enums.h, so a
 * value added or renumbered there must be changed here too.
 */
#include "game/game_state/Enums.h"

#include "engine/core/TypeRegistry.h"

namespace game {
namespace {
using engine::registerEnum;
// The && chain runs left to right and stops at the first registerEnum that yields false, leaving
// the enumerations after it unregistered. Nothing reads the constant, hence maybe_unused. Level
// names count from one but their numbers from zero: Level_1 is 0 and Level_10 is 9.
[[maybe_unused]] const bool registered =
    registerEnum<eGameState>("eGameState", {{"MainMenu", 0},
                                            {"LevelSelection", 1},
                                            {"Gameplay", 2},
                                            {"GamePause", 3},
                                            {"LevelPassed", 4},
                                            {"LevelFailed", 5},
                                            {"GameOver", 6}}) &&
    registerEnum<eControllerType>("eControllerType", {{"Fighter_Plane", 0}, {"Helicopter", 1}}) &&
    registerEnum<eEnvironments>("eEnvironments", {{"Water_Only", 0}, {"Military_Base", 1}, {"Sea_Port", 2}}) &&
    registerEnum<eAmbience>("eAmbience", {{"Day", 0}, {"Night", 1}}) &&
    registerEnum<eLevelSelect>("eLevelSelect", {{"Level_1", 0},
                                                {"Level_2", 1},
                                                {"Level_3", 2},
                                                {"Level_4", 3},
                                                {"Level_5", 4},
                                                {"Level_6", 5},
                                                {"Level_7", 6},
                                                {"Level_8", 7},
                                                {"Level_9", 8},
                                                {"Level_10", 9}}) &&
    registerEnum<eEnemyTypes>(
        "eEnemyTypes",
        {{"Helicopter", 0}, {"Fighter_Jet", 1}, {"Human", 2}, {"Tank", 3}, {"Ship", 4}, {"Anti_Aircraft_Gun", 5}}) &&
    registerEnum<eMenuSounds>("eMenuSounds", {{"Main_Menu", 0}, {"Selection_Scene", 1}}) &&
    registerEnum<eGameplaySounds>("eGameplaySounds", {{"Level_Failed", 0}, {"Level_Passed", 1}}) &&
    registerEnum<eOtherSounds>("eOtherSounds", {{"Button", 0}, {"Panel_Swipe", 1}}) &&
    registerEnum<eSfx>("eSfx", {{"sfx_Target_Engaging", 0},
                                {"sfx_Target_Destroyed", 1},
                                {"sfx_Visual_On_The_Target", 2},
                                {"sfx_I_Am_Hit", 3},
                                {"sfx_All_Clear", 4},
                                {"sfx_hit_alarm", 5}});
}  // namespace
}  // namespace game
