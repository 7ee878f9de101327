#pragma once
// On the environment panel: every time the panel is shown, every environment button opens,
// whatever the progress locks of the menu start showed.
#include <vector>

#include "engine/core/Object.h"

namespace game {

class EnvironmentSelection : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> ChapterLocks;  // lock overlays, each a child of its button

  void onEnable() override;
};

// Hides each overlay and lets the button it sits on take presses again.
void openChapterLocks(const std::vector<engine::Ref<engine::GameObject>>& locks);

}  // namespace game
