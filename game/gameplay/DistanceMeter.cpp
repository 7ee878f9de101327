/*
 * Measures the straight-line distance to the car's current checkpoint each frame and moves on to
 * the next one when it is close enough.
 */
#include "game/gameplay/DistanceMeter.h"

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"

namespace game {

void DistanceMeter::start() {
  Current_ = 0;
  UpdateScore();
}

void DistanceMeter::UpdateScore() {
  engine::log::line(engine::cat(name(), " checkpoint ", Current_));
  // Past the end of the list the reference is left alone, so distance is still measured to the
  // last checkpoint.
  if (Current_ >= 0 && Current_ < static_cast<int>(CheckPoints.size()))
    CurrentCheckPoint = CheckPoints[static_cast<std::size_t>(Current_)];
}

void DistanceMeter::update() {
  if (!CurrentCheckPoint.live()) return;
  Distance = glm::length(transform().position() - CurrentCheckPoint->transform().position());
  if (Distance < kReach) {
    Current_ += 1;
    UpdateScore();
  }
}

KESTREL_REGISTER(DistanceMeter) {
  r.field(MEMBER(CheckPoints)).field(MEMBER(Distance)).field(MEMBER(CurrentCheckPoint)).op(MEMBER(UpdateScore));
}

}  // namespace game
