#include "content/opponents/RaceField.h"

#include <algorithm>
#include <optional>
#include <string>

#include "content/cars/CarBodies.h"
#include "content/environments/Environments.h"
#include "content/environments/RoadVolume.h"
#include "content/environments/Track.h"
#include "content/opponents/Rivals.h"
#include "content/tuning/Opponents.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/vehicles/ComputerDriver.h"
#include "engine/vehicles/VehicleController.h"
#include "game/gameplay/AICars.h"
#include "game/gameplay/AiLevel.h"
#include "game/gameplay/CarPosition.h"
#include "game/gameplay/EnemyArrow.h"
#include "game/gameplay/PosIncr.h"
#include "game/gameplay/PositionCalculator.h"
#include "game/gameplay/RaceManager.h"
#include "game/gameplay/RacerName.h"
#include "game/gameplay/gameplayController.h"

namespace content::opponents {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec3;
using engine::World;
using environments::Track;

// The grid around the player's spawn point: (to the driver's right, ahead) in metres. The
// player starts on the centre line; the first opponent beside them, the rest behind.
constexpr std::array<engine::Vec2, 5> kGrid = {{{3.5f, 0}, {-3.5f, -8}, {3.5f, -8}, {-3.5f, -16}, {3.5f, -16}}};

GameObject& opponentCar(World& w, GameObject& set, int setIndex, int i, Vec3 at, engine::Quat rot) {
  int model = std::min(14, 2 * setIndex + i);
  auto body = cars::buildCarBody(w, model, "Opponent" + std::to_string(setIndex) + "_" + std::to_string(i), "Enemy Car",
                                 opponentPaint(i));
  GameObject& car = *body.root;
  car.setParent(&set, false);
  car.transform().setPositionAndRotation(at, rot);
  auto* vc = car.getComponent<engine::VehicleController>();
  vc->topSpeed = opponentTopSpeed(setIndex, i);
  auto& driver = car.addComponent<engine::ComputerDriver>();
  // Harder sets run closer to their (higher) top speeds; they take corners like any driver.
  const float k = static_cast<float>(setIndex);
  driver.maxSpeedFraction = tuning::kOpponents.speedFraction + tuning::kOpponents.speedFractionPerSet * k;
  driver.laneOffset = kGrid[static_cast<std::size_t>(i)].x;  // keeps its grid lane, so cars can pass
  driver.setEnabled(false);                                  // "Go" starts it
  car.addComponent<game::AICars>();
  car.addComponent<game::CarPosition>();
  car.addComponent<game::PosIncr>();
  car.addComponent<game::RacerName>().displayName = std::string(rival(i).name);

  // The minimap marker hovering over the car.
  GameObject& marker = w.createObject(car.name() + "_Marker", &set);
  auto& arrow = marker.addComponent<game::EnemyArrow>();
  arrow.car = &car;
  auto& r = marker.addComponent<engine::Renderer>();
  r.localBounds.extents = Vec3(3, 0.2f, 3);
  r.material = engine::Material::create("MinimapEnemy");
  r.material->setColor(Color(1, 0.2f, 0.2f, 1));
  return car;
}

// Where the grid stands on this track: around the ride's car when it stands on the track, so
// that the opponents start beside and behind the player in every mode (drift mode takes the
// player to another spawn point than the set's own); set k's own spawn point otherwise.
std::optional<float> playerGridS(const Track& t) {
  auto* ride = game::gameplayController::instance.get();
  if (!ride || !ride->SelectedCar.live()) return std::nullopt;
  float s = 0;
  if (t.distanceToCentre(ride->SelectedCar->transform().position(), &s) > t.halfWidth()) return std::nullopt;
  return s;
}

}  // namespace

int carsInSet(int set) {
  return std::min(tuning::kOpponents.maxCars, tuning::kOpponents.cars + tuning::kOpponents.carsPerSet * set);
}

float opponentTopSpeed(int set, int i) {
  const auto& o = tuning::kOpponents;
  return o.topSpeed + o.topSpeedPerSet * static_cast<float>(set) + o.topSpeedPerCar * static_cast<float>(i);
}

Color opponentPaint(int i) { return rival(i).paint; }

bool isLapTrack(int environmentIndex) { return environments::layoutOf(environmentIndex) == 1; }

void addRaceField(World& w, GameObject& root, int index) {
  const int layout = environments::layoutOf(index);
  const Track& t = environments::track(layout);

  GameObject& field = w.createObject("Opponents", &root);
  auto& ai = field.addComponent<game::AiLevel>();
  const std::optional<float> grid = playerGridS(t);
  for (int k = 0; k < kSets; ++k) {
    GameObject& set = w.createObject("OpponentSet" + std::to_string(k), &field);
    set.setActive(false);  // the level's set is shown when the ride starts
    ai.Levels.emplace_back(&set);
    const float s0 = grid ? *grid : t.spawnS(k);
    for (int i = 0; i < carsInSet(k); ++i) {
      float s = t.wrap(s0 + kGrid[static_cast<std::size_t>(i)].y);
      Vec3 right = -t.leftAt(s);
      Vec3 at = t.pointAt(s) + right * kGrid[static_cast<std::size_t>(i)].x + Vec3(0, 0.6f, 0);
      opponentCar(w, set, k, i, at, t.rotationAt(s));
    }
  }

  // At the finish.
  if (GameObject* finish = root.findChild("FinishLine")) {
    finish->addComponent<game::PositionCalculator>();
  }
  if (isLapTrack(index)) {
    // The coast road is a lap circuit: a lap counter on its own volume at the finish line,
    // blind for the first 15 s. It passes the ride when the player completes the lap in the
    // lead (the finish's own pass that follows is then ignored: the first result of a ride
    // wins); behind the leader it leaves the result to the finish, which fails on position.
    GameObject& lap = environments::roadVolume(w, "LapLine", &root, t, t.finishS(), "Untagged", 4, 6);
    if (auto* box = lap.getComponent<engine::BoxCollider>()) box->setEnabled(false);
    auto& laps = lap.addComponent<game::RaceManager>();
    laps.TotalLaps = tuning::kOpponents.laps;
    // Linked as the scene editor would: the ride's car (created before the environment)
    // and the HUD's camera button, which the finish clicks through the camera views.
    if (auto* ride = game::gameplayController::instance.get()) {
      laps.PlayerCar = ride->SelectedCar;
      laps.Play = ride->MainCamera;
    }
  }
  environments::roadVolume(w, "OpponentLapLine", &root, t, t.finishS(), "FinishLine", 4, 6);
  environments::roadVolume(w, "OpponentStopLine", &root, t, t.wrap(t.finishS() + 25), "PlayerFinishLine", 4, 6);
}

}  // namespace content::opponents
