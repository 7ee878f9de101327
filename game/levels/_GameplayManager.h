#pragma once
// The level framework's manager in the gameplay scene: picks the level object to show from the
// stored current level ("CurrentLevelNo"), or, in Debug_Mode, from selectLevel as the scene
// sets it, and holds the controller type of the level on show (written by the level).
//
// Decision of this game: a level number outside the manager's level list (or a scene without
// a level list) writes an error line and shows no level; nothing else happens.
#include "engine/core/Object.h"
#include "game/game_state/Enums.h"

namespace game {

class LevelManager_ViewPresenter;

class _GameplayManager : public engine::Component {
 public:
  static inline engine::Ref<_GameplayManager> Instance;  // the last one created

  bool Debug_Mode = false;
  engine::Ref<LevelManager_ViewPresenter> levelManagerViewPresenter;
  int selectLevel = 0;
  eControllerType SelectedController = eControllerType::Fighter_Plane;

  void awake() override;
  void start() override;
};

}  // namespace game
