/*
 * Looks up the race ranking, the lap counter and the player's car anew each frame and writes what
 * it finds into the labels. The helpers skip references that are not set, so each readout works
 * without the others. raceSeconds is the one value carried from frame to frame.
 */
#include "game/presentation/RaceReadouts.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"
#include "engine/vehicles/ComputerDriver.h"
#include "engine/vehicles/VehicleController.h"
#include "game/game_state/StoredKeys.h"
#include "game/gameplay/LevelController.h"
#include "game/gameplay/PlayerPosition.h"
#include "game/gameplay/RaceManager.h"

namespace game {
namespace {

void setText(const engine::Ref<engine::Text>& t, const std::string& s) {
  if (auto* text = t.get()) text->text = s;
}

void show(const engine::Ref<engine::GameObject>& o, bool on) {
  if (auto* obj = o.get(); obj && obj->activeSelf() != on) obj->setActive(on);
}

}  // namespace

std::string RaceReadouts::clockText(double seconds) {
  // Negative input counts as zero and fractions are dropped: 83.9 becomes 83 and reads "01:23",
  // while 6000 reads "100:00".
  const long whole = seconds > 0 ? static_cast<long>(std::floor(seconds)) : 0;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02ld:%02ld", whole / 60, whole % 60);
  return buf;
}

void RaceReadouts::update() {
  engine::World& w = world();
  if (auto* ranking = w.findObjectOfType<PlayerPosition>())
    setText(Racers, "/ " + std::to_string(ranking->totalPositions()));

  RaceManager* laps = w.findObjectOfType<RaceManager>();
  const bool counted = laps && laps->TotalLaps > 1;
  show(LapHolder, counted);
  // The display adds one to CurrentLap and holds at the total: with 3 laps, CurrentLap 0 reads "1
  // / 3", and both 2 and 3 read "3 / 3".
  if (counted)
    setText(Lap,
            std::to_string(std::min(laps->CurrentLap + 1, laps->TotalLaps)) + " / " + std::to_string(laps->TotalLaps));

  LevelController* car = LevelController::instance.get();
  engine::VehicleController* vehicle = car ? car->gameObject().getComponent<engine::VehicleController>() : nullptr;
  const auto* driver = vehicle ? vehicle->gameObject().getComponent<engine::ComputerDriver>() : nullptr;
  // A vehicle with neither player input nor an enabled computer driver does not count as driven,
  // so the clock waits.
  const bool driven = vehicle && (vehicle->playerInput || (driver && driver->enabled()));
  // driven is true only when a vehicle was found, which in turn needs car, so car is not null
  // here.
  if (driven && !car->call) raceSeconds += w.time().deltaTime;
  show(ClockHolder, !keys::get(keys::kTimerMode));
  setText(Clock, clockText(raceSeconds));
  // The sign is dropped before rounding, so a currentSpeed of -12.4 reads 12.
  const float kmh = vehicle ? std::abs(vehicle->currentSpeed) : 0.0f;
  setText(Speed, std::to_string(static_cast<int>(std::lround(kmh))));
}

KESTREL_REGISTER(RaceReadouts) {
  r.field(MEMBER(Racers))
      .field(MEMBER(LapHolder))
      .field(MEMBER(Lap))
      .field(MEMBER(ClockHolder))
      .field(MEMBER(Clock))
      .field(MEMBER(Speed))
      .field(MEMBER(raceSeconds));
}

}  // namespace game
