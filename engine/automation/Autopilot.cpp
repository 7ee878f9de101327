// The scenario command `autopilot on|off`: while on, a computer driver takes the player's
// seat in the player's car (the object tagged "Player", looked up every frame so that a car
// created after a scene change is covered too). It drives exactly when the game lets the
// player drive: a car the game holds (before the countdown's "Go") stays held, and once the
// game hands the car over, the driver drives instead of the player's keys. Off gives the
// seat back as the game last set it.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/automation/Arguments.h"
#include "engine/automation/Commands.h"
#include "engine/core/World.h"
#include "engine/vehicles/ComputerDriver.h"
#include "engine/vehicles/VehicleController.h"

namespace engine {
namespace {

class AutopilotSystem : public System {
 public:
  World* world = nullptr;
  bool on = false;

  void beginFrame() override {
    if (on) apply();
  }
  void sceneChanged() override {
    // Cars of the old scene are gone; their entries go with them.
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.car.live(); }),
                   entries_.end());
  }

  void apply() {
    if (!world) return;
    GameObject* player = world->findWithTag("Player");
    if (!player) return;
    auto* car = player->getComponent<VehicleController>();
    if (!car) car = player->getComponentInChildren<VehicleController>();
    if (!car) return;
    Entry* e = nullptr;
    for (auto& x : entries_)
      if (x.car.get() == car) e = &x;
    if (!e) {
      Entry fresh;
      fresh.car = Ref<VehicleController>(car);
      auto* d = car->getComponent<ComputerDriver>();
      fresh.added = d == nullptr;
      fresh.driverWasEnabled = d && d->enabled();
      if (!d) {
        d = &car->gameObject().addComponent<ComputerDriver>();
        d->setEnabled(false);
      }
      fresh.driver = Ref<ComputerDriver>(d);
      fresh.playerInput = car->playerInput;
      entries_.push_back(fresh);
      e = &entries_.back();
    }
    // The game hands the car to the player by setting its input flag: that is the seat.
    if (car->playerInput) e->playerInput = true;
    car->playerInput = false;
    if (!e->driver.live()) {
      e->driver = Ref<ComputerDriver>(&car->gameObject().addComponent<ComputerDriver>());
      e->added = true;
    }
    if (auto* d = e->driver.get(); d && d->enabled() != e->playerInput) d->setEnabled(e->playerInput);
  }

  void release() {
    for (auto& e : entries_) {
      auto* car = e.car.get();
      if (!car) continue;
      car->playerInput = e.playerInput;
      if (auto* d = e.driver.get()) {
        if (e.added)
          world->destroy(d);
        else
          d->setEnabled(e.driverWasEnabled);
      }
    }
    entries_.clear();
  }

 private:
  struct Entry {
    Ref<VehicleController> car;
    Ref<ComputerDriver> driver;
    bool added = false;
    bool driverWasEnabled = false;
    bool playerInput = false;
  };
  std::vector<Entry> entries_;
};

[[maybe_unused]] const bool kRegistered = automation::addCommand({
    .name = "autopilot",
    .minArgs = 1,
    .maxArgs = 1,
    .check =
        [](const automation::Args& a, std::string& why) {
          return automation::oneOf(a[0], {"on", "off"}, why);
        },
    .run =
        [](World& w, const automation::Args& a, std::string&) {
          auto& s = w.system<AutopilotSystem>();
          s.world = &w;
          if (a[0] == "on") {
            s.on = true;
            s.apply();  // at once, not only from the next frame
          } else {
            s.on = false;
            s.release();
          }
          return automation::kOk;
        },
});

}  // namespace
}  // namespace engine
