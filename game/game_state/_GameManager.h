#pragma once
// The game manager: the current game state. Creating one puts the global time scale back to 1.
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/game_state/Enums.h"
#include "game/game_state/StoredKeys.h"

namespace game {

class _GameManager : public engine::Component {
 public:
  static inline engine::Ref<_GameManager> Instance;  // the last one created
  static constexpr std::string_view Tutorial_key_Prefs = keys::kTutorial_Shown.name;

  eGameState currentGameState = eGameState::MainMenu;

  void awake() override;
  // Waits `time` seconds of scaled time, then shows go.
  engine::Routine Timer_To_Activate_Object(float time, engine::GameObject* go);
};

}  // namespace game
