#pragma once
// On an object below a checkpoint (its trigger volume): finds the chain's manager, two levels
// up, before its first frame, and watches what leaves the volume. Only a collider tagged
// "helicopter" is noticed, with a diagnostic line; nothing else happens.
#include "engine/core/Object.h"

namespace game {

class CheckpointManager_ViewPresenter;
class _GameManager;

class Checkpoint_Behaviour : public engine::Component {
 public:
  engine::Ref<_GameManager> _gameManager;  // cached; not used otherwise
  engine::Ref<CheckpointManager_ViewPresenter> checkpoint_parent;

  void start() override;
  void onTriggerExit(engine::Collider& other) override;

  _GameManager* _Game_Manager();
};

}  // namespace game
