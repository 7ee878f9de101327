#pragma once
// On the mode panel: every time the panel is shown, every mode button opens.
#include <vector>

#include "engine/core/Object.h"
#include "game/menu/EnvironmentSelection.h"

namespace game {

class NewModeSelection : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> ChapterLocks;  // lock overlays, each a child of its button

  void onEnable() override;
};

}  // namespace game
