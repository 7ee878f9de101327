#pragma once
// Every scene the game loads, by the name it is registered and loaded by, in one place:
//
//   engine::scenes::load(sceneNames::kMyMenu);
//   s.add(sceneNames::kSplash, scenes::buildSplash);  // the build's list (content/Scenes.cpp)
//
// A scene named anywhere in game/ or content/ is one of these constants, so a misspelt scene
// fails to compile instead of writing an error line and staying where it is. The build order
// (the build indices) is content/Scenes.cpp's; a scene's root object carries the scene's name.
// They are plain character constants so that they go wherever a name goes (a load, an
// object's name, a control's argument) without a conversion.
namespace game::sceneNames {

inline constexpr const char* kSplash = "Splash";                 // the opening scene
inline constexpr const char* kMyMenu = "MyMenu";                 // the main menu and ride setup
inline constexpr const char* kSceneGameplay = "Scene_Gameplay";  // the ride (the menu's ride, a revive)
inline constexpr const char* kScenePlay = "Scene_Play";          // the ride again: next level, restart
inline constexpr const char* kLoading = "Loading";               // the loading scene
inline constexpr const char* kGamePlay = "GamePlay";             // the level framework's twenty levels
inline constexpr const char* kZentra = "Zentra";                 // the showroom
inline constexpr const char* kParking = "Parking";               // the parking challenge
inline constexpr const char* kTutorial = "Tutorial";             // the level framework's tutorial

}  // namespace game::sceneNames
