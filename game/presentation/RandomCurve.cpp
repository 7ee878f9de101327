/*
 * Moves the world's bend part of the way toward fixed targets, once at start; no random value is
 * drawn, and the starting bends stay recorded in tempup and tempright.
 */
#include "game/presentation/RandomCurve.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/WorldBendController.h"

namespace game {

void RandomCurve::start() {
  auto* bend = getComponent<engine::WorldBendController>();
  if (!bend) {
    engine::log::error(engine::cat("RandomCurve on '", name(), "': no world-bending controller on the object"));
    return;
  }
  // Checked before anything is recorded or written, because a NaN target would spread through the
  // blend into the bend values.
  if (!std::isfinite(LertpTime) || !std::isfinite(MaxUp) || !std::isfinite(MaxRight)) {
    engine::log::error(engine::cat("RandomCurve on '", name(), "': a bend target or factor is not a number"));
    return;
  }
  tempup = bend->verticalBend;
  tempright = bend->sidewaysBend;
  const float t = engine::clamp01(LertpTime);
  // With a current bend of 2, MaxUp 10 and t 0.25, the result is 2 + 8 * 0.25 = 4.
  bend->verticalBend = tempup + (MaxUp - tempup) * t;
  bend->sidewaysBend = tempright + (MaxRight - tempright) * t;
}

KESTREL_REGISTER(RandomCurve) {
  r.field(MEMBER(MaxUp))
      .field(MEMBER(MaxRight))
      .field(MEMBER(LertpTime))
      .field(MEMBER(tempup))
      .field(MEMBER(tempright));
}

}  // namespace game
