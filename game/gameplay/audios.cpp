#include "game/gameplay/audios.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/RigidBody.h"

namespace game {

void audios::start() {
  Blurr = world().findWithTag("MainCamera");
  if (NOS.live()) NOS->setActive(false);
  invokeRepeating(&audios::Pickups, kPickupEvery, kPickupEvery);
}

void audios::update() {
  auto& in = world().input();
  if (in.getKeyDown(engine::Key::Z) && NOS.live()) NOS->setActive(true);
  if (in.getKeyUp(engine::Key::Z) && NOS.live()) NOS->setActive(false);
}

void audios::StartNos() {
  if (NOS.live()) NOS->setActive(true);
  if (auto* rb = getComponentInParent<engine::RigidBody>()) rb->setVelocity(rb->velocity() * 1.5f);
  startCoroutine(&audios::StopNOS);
}

engine::Routine audios::StopNOS() {
  co_await engine::wait::seconds(2);
  if (NOS.live()) NOS->setActive(false);
}

void audios::Pickups() {
  if (!Pickup) return;
  auto& t = transform();
  world().instantiate(Pickup, t.localPosition() + t.forward() * kPickupAhead, t.rotation());
}

KESTREL_REGISTER(audios) {
  r.field("NOS", &audios::NOS)
      .field("Blurr", &audios::Blurr)
      .op("StartNos", &audios::StartNos)
      .op("Pickups", &audios::Pickups)
      .routine("StopNOS", &audios::StopNOS);
}

}  // namespace game
