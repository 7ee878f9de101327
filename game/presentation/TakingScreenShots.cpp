/*
 * Polls the key in update and runs TakeScreenshot, which is also registered as an operation.
 */
#include "game/presentation/TakingScreenShots.h"

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/services/ScreenCapture.h"

namespace game {

void TakingScreenShots::update() {
  if (world().input().getKeyDown(engine::Key::KeypadEnter)) TakeScreenshot();
}

void TakingScreenShots::TakeScreenshot() {
  // An empty result means nothing was saved, so the number is kept for the next try; with current
  // at 3, Screenshot_3.png is saved and 4 is logged.
  if (engine::screencapture::capture(engine::cat(fileStem, current, ".png"), superSize).empty()) return;
  ++current;
  engine::log::line(engine::cat(current));
}

KESTREL_REGISTER(TakingScreenShots) {
  r.field("current", &TakingScreenShots::current)
      .field("superSize", &TakingScreenShots::superSize)
      .field("fileStem", &TakingScreenShots::fileStem)
      .op("TakeScreenshot", &TakingScreenShots::TakeScreenshot);
}

}  // namespace game
