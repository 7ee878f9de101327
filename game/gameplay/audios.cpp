/*
 * Shows one flame object from two sources, the Z key while held and StartNos for a timed burst,
 * and spawns pickups on a repeating timer. Both sources share the object's active flag.
 */
#include "game/gameplay/audios.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/RigidBody.h"

namespace game {

void audios::start() {
  Blurr = world().findWithTag("MainCamera");
  if (NOS.live()) NOS->setActive(false);
  // An interval of 0 or less means no pickups; otherwise the first comes after one full interval.
  if (nitrous.every > 0) invokeRepeating(&audios::Pickups, nitrous.every, nitrous.every);
}

void audios::update() {
  auto& in = world().input();
  if (in.getKeyDown(engine::Key::Z) && NOS.live()) NOS->setActive(true);
  if (in.getKeyUp(engine::Key::Z) && NOS.live()) NOS->setActive(false);
}

void audios::StartNos() {
  if (NOS.live()) NOS->setActive(true);
  // The boost multiplies the current velocity, so a standing car gains nothing.
  if (auto* rb = getComponentInParent<engine::RigidBody>()) rb->setVelocity(rb->velocity() * nitrous.velocityBoost);
  startCoroutine(&audios::StopNOS);
}

engine::Routine audios::StopNOS() {
  co_await engine::wait::seconds(nitrous.flameSeconds);
  if (NOS.live()) NOS->setActive(false);
}

void audios::Pickups() {
  if (!Pickup) return;
  auto& t = transform();
  world().instantiate(Pickup, t.localPosition() + t.forward() * nitrous.ahead, t.rotation());
}

KESTREL_REGISTER(audios) {
  r.field(MEMBER(NOS)).field(MEMBER(Blurr)).op(MEMBER(StartNos)).op(MEMBER(Pickups)).routine(MEMBER(StopNOS));
}

}  // namespace game
