/*
 * Resolves the key name once in start, then lets a press of that key flip the enabled state of the
 * FPSDisplay on the same object. That state is the only record of whether the overlay is on, so
 * shown cannot disagree with it.
 */
#include "game/presentation/DeveloperOverlay.h"

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/presentation/FPSDisplay.h"

namespace game {

void DeveloperOverlay::start() {
  key_ = engine::keyFromName(toggleKey);
  if (key_ == engine::Key::None)
    engine::log::error(
        engine::cat("DeveloperOverlay: unknown key \"", toggleKey, "\"; the overlay cannot be switched"));
}

void DeveloperOverlay::update() {
  if (key_ != engine::Key::None && world().input().getKeyDown(key_)) Toggle();
}

void DeveloperOverlay::Toggle() {
  if (auto* fps = getComponent<FPSDisplay>()) fps->setEnabled(!fps->enabled());
}

bool DeveloperOverlay::shown() const {
  auto* fps = getComponent<FPSDisplay>();
  return fps && fps->enabled();
}

KESTREL_REGISTER(DeveloperOverlay) { r.field(MEMBER(toggleKey)).prop(MEMBER(shown)).op(MEMBER(Toggle)); }

}  // namespace game
