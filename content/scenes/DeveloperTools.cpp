/*
 * Puts the developers' components on one object: the frame-rate display starts disabled, while the
 * overlay and the screenshot component get their settings from the tuning functions.
 */
#include "content/scenes/DeveloperTools.h"

#include "content/tuning/Tune.h"
#include "game/presentation/DeveloperOverlay.h"
#include "game/presentation/FPSDisplay.h"
#include "game/presentation/TakingScreenShots.h"

namespace content::scenes {

void addDeveloperTools(engine::World& w) {
  auto& tools = w.createObject("DeveloperTools");
  tools.addComponent<game::FPSDisplay>().setEnabled(false);
  tuning::tune(tools.addComponent<game::DeveloperOverlay>());
  tuning::tune(tools.addComponent<game::TakingScreenShots>());
}

}  // namespace content::scenes
