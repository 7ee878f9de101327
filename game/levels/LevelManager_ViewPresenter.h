#pragma once
// The parent of the level objects: holds them by level number and shows the chosen one
// before its first frame (the stored "CurrentLevelNo", or the gameplay manager's selectLevel
// when that manager is in Debug_Mode).
//
// Load_Level(n) does nothing for a number not below the number of its object's children; a
// negative number, or one past the end of the level list, writes an error line and shows
// nothing (an index is never read outside the list).
#include <vector>

#include "engine/core/Object.h"

namespace game {

class Level;

class LevelManager_ViewPresenter : public engine::Component {
 public:
  std::vector<engine::Ref<Level>> levels;  // by level number
  engine::Ref<Level> _active_Level;        // the level last shown by this manager

  void start() override;
  void Load_Level(int selected_Level);
  void Update_LevelViewPresenter();
};

}  // namespace game
