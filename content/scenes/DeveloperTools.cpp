#include "content/scenes/DeveloperTools.h"

#include <string>

#include "content/tuning/DeveloperTools.h"
#include "game/presentation/DeveloperOverlay.h"
#include "game/presentation/FPSDisplay.h"
#include "game/presentation/TakingScreenShots.h"

namespace content::scenes {

void addDeveloperTools(engine::World& w) {
  auto& tools = w.createObject("DeveloperTools");
  tools.addComponent<game::FPSDisplay>().setEnabled(false);
  tools.addComponent<game::DeveloperOverlay>().toggleKey = std::string(tuning::kOverlayKey);
  auto& shots = tools.addComponent<game::TakingScreenShots>();
  shots.superSize = tuning::kScreenshotSize;
  shots.fileStem = std::string(tuning::kScreenshotStem);
}

}  // namespace content::scenes
