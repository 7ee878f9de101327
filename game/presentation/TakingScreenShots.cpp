/*
 * Takes numbered screenshots on a key press or through the registered operation. Developer mode is
 * tested in both update() and TakeScreenshot(), because the operation can be called without
 * passing through the key check.
 */
#include "game/presentation/TakingScreenShots.h"

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/services/DeveloperMode.h"
#include "engine/ui/ScreenCapture.h"

namespace game {

void TakingScreenShots::setSuperSize(int times) {
  // The registered property uses this setter too, so a value set that way meets the same limits.
  if (times < kMinSuperSize || times > kMaxSuperSize) {
    engine::log::error(engine::cat("TakingScreenShots: super size ", times, " ignored (it takes ", kMinSuperSize,
                                   " to ", kMaxSuperSize, " times the screen)"));
    return;
  }
  superSize_ = times;
}

void TakingScreenShots::update() {
  if (engine::app::developerMode() && world().input().getKeyDown(engine::Key::KeypadEnter)) TakeScreenshot();
}

void TakingScreenShots::TakeScreenshot() {
  if (!engine::app::developerMode()) {
    engine::log::warning("TakingScreenShots: screenshots are taken in developer mode only (--developer); none saved");
    return;
  }
  // An empty result means nothing was saved, so no number is logged. On success current has
  // already moved on: starting at 3 with files 3 and 4 present, the capture saves 5 and the log
  // shows 6.
  if (engine::screencapture::captureNumbered(fileStem, current, superSize_).empty()) return;
  engine::log::line(engine::cat(current));
}

KESTREL_REGISTER(TakingScreenShots) {
  r.field("current", &TakingScreenShots::current)
      .prop("superSize", &TakingScreenShots::superSize, &TakingScreenShots::setSuperSize)
      .field("fileStem", &TakingScreenShots::fileStem)
      .op("TakeScreenshot", &TakingScreenShots::TakeScreenshot);
}

}  // namespace game
