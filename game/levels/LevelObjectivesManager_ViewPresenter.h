#pragma once
// The holder of a level's objective objects: a child of the level object that the level finds
// when it is created (among its active descendants) and shows whenever the level is shown.
// It has no behaviour beyond a diagnostic line before its first frame.
#include "engine/core/Object.h"

namespace game {

class Level;

class LevelObjectivesManager_ViewPresenter : public engine::Component {
 public:
  engine::Ref<Level> _level;  // the level these objectives belong to

  void start() override;
};

}  // namespace game
