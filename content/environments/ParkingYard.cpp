#include "content/environments/ParkingYard.h"

#include <algorithm>
#include <string>

#include "content/Materials.h"
#include "content/cars/CarBodies.h"
#include "content/cars/CarCatalog.h"
#include "content/cars/PlayerCars.h"
#include "content/tuning/Parking.h"
#include "content/tuning/Tune.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/store/KeyValueStore.h"
#include "engine/vehicles/VehicleController.h"
#include "game/game_state/StoredKeys.h"
#include "game/gameplay/ReverseParkCheck.h"
#include "game/gameplay/WrongRight.h"
#include "game/gameplay/audios.h"
#include "game/gameplay/resetCarPos.h"

namespace content::environments {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec3;
using engine::World;
namespace tuning = content::tuning;

constexpr float kCarHeight = 0.9f;

// Adds a drawn box without a collider, so posts, bars and lane lines stop nothing; callers add a
// BoxCollider where a box must be solid. Extents are half sizes, hence the 0.5. Callers pass yard
// coordinates even for the child of a gate or pickup.
GameObject& box(World& w, const std::string& name, GameObject* parent, Vec3 at, Vec3 size, engine::MaterialPtr m) {
  GameObject& o = w.createObject(name, parent);
  o.transform().setPosition(at);
  auto& r = o.addComponent<engine::Renderer>();
  r.localBounds.extents = size * 0.5f;
  r.material = std::move(m);
  return o;
}

// Adds a trigger that is not drawn and does not block the car; its tag tells the car's rules what
// was entered. Any picture is a separate box hung below it.
GameObject& volume(World& w, const std::string& name, GameObject* parent, const char* tag, Vec3 at, Vec3 size) {
  GameObject& o = w.createObject(name, parent);
  o.setTag(tag);
  o.transform().setPosition(at);
  auto& c = o.addComponent<engine::BoxCollider>();
  c.isTrigger = true;
  c.size = size;
  return o;
}

std::string numbered(const char* stem, int i) { return std::string(stem) + "_" + std::to_string(i); }

// A parked car: an obstacle tagged "Body", solid, drawn as a car.
void parkedCar(World& w, GameObject& parent, const std::string& name, Vec3 at, Color paint) {
  // Raising the centre by 0.7, half the 1.4 height, stands a car asked for at y = 0 on the lot.
  // The drawn box and the collider repeat one size and must change together.
  GameObject& o = box(w, name, &parent, at + Vec3(0, 0.7f, 0), Vec3(1.8f, 1.4f, 4.2f), material("ParkedPaint", paint));
  o.setTag("Body");
  o.addComponent<engine::BoxCollider>().size = Vec3(1.8f, 1.4f, 4.2f);
}

// A solid box of the lot (ground or wall) between the corners lo and hi, tagged "Street" like a
// track's road and barriers.
void solid(World& w, const std::string& name, GameObject& parent, Vec3 lo, Vec3 hi, const engine::MaterialPtr& m) {
  GameObject& o = box(w, name, &parent, (lo + hi) * 0.5f, hi - lo, m);
  o.setTag("Street");
  o.addComponent<engine::BoxCollider>().size = hi - lo;
}

GameObject& buildYard(World& w) {
  const auto& y = tuning::kYard;
  const int level = game::keys::get(game::keys::kCurrentLevelNo);
  const int gates = tuning::parkingGates(level);
  const float lastGate = y.firstGate + y.gateSpacing * float(gates - 1);
  const float bayStart = lastGate + 10, bayEnd = bayStart + y.bayLength;
  const float half = y.laneWidth / 2;

  GameObject& root = w.createObject("ParkingYard_Level" + std::to_string(level));
  // The lot: the open apron round the start, then the lane and past it the bay, both walled
  // all round, so the only way out of the lane is back through its gates: a car driven on past
  // the last gate ends against the bay's far wall and scores nothing more.
  const float apronStart = -20, apronEnd = apronStart + y.apronLength, apronHalf = y.apronWidth / 2;
  const float laneHalf = half + 2.5f;  // the inner face of the lane's walls, behind the parked cars
  const float bayHalf = y.bayWidth / 2, t = y.wallThickness, top = y.wallHeight;
  GameObject& ground = w.createObject("Lot", &root);
  auto asphalt = material("LotAsphalt", Color(0.25f, 0.25f, 0.27f, 1));
  solid(w, "Apron", ground, Vec3(-apronHalf, -1, apronStart), Vec3(apronHalf, 0, apronEnd), asphalt);
  solid(w, "LaneGround", ground, Vec3(-laneHalf - t, -1, apronEnd - 1), Vec3(laneHalf + t, 0, bayStart + 1), asphalt);
  solid(w, "BayGround", ground, Vec3(-bayHalf - t, -1, bayStart), Vec3(bayHalf + t, 0, bayEnd + t), asphalt);
  GameObject& walls = w.createObject("Walls", &root);
  auto concrete = material("YardWall", Color(0.62f, 0.6f, 0.56f, 1));
  for (float side : {-1.0f, 1.0f}) {
    // A wall on this side, from `in` to `out` metres off the lane's middle.
    auto wall = [&](const char* name, float in, float out, float z0, float z1) {
      float a = side * in, b = side * out;
      solid(w, name, walls, Vec3(std::min(a, b), 0, z0), Vec3(std::max(a, b), top, z1), concrete);
    };
    wall("LaneWall", laneHalf, laneHalf + t, apronEnd, bayStart);
    wall("BayMouthWall", laneHalf, bayHalf + t, bayStart - t, bayStart);
    wall("BayWall", bayHalf, bayHalf + t, bayStart - t, bayEnd + t);
  }
  solid(w, "BayEndWall", walls, Vec3(-bayHalf - t, 0, bayEnd), Vec3(bayHalf + t, top, bayEnd + t), concrete);
  for (float x : {-half, half})
    box(w, "LaneLine", &root, Vec3(x, 0.01f, (0 + lastGate) / 2 + 5), Vec3(0.15f, 0.02f, lastGate + 10),
        material("LaneLine", Color(0.95f, 0.95f, 0.95f, 1)));

  // Parked cars down both sides of the lane and across it behind the start.
  GameObject& parked = w.createObject("ParkedCars", &root);
  const Color paints[] = {Color(0.7f, 0.1f, 0.1f, 1), Color(0.1f, 0.3f, 0.7f, 1), Color(0.8f, 0.8f, 0.8f, 1),
                          Color(0.1f, 0.5f, 0.25f, 1)};
  int n = 0;
  auto park = [&](Vec3 at) {
    parkedCar(w, parked, numbered("ParkedCar", n), at, paints[n % 4]);
    ++n;
  };
  for (float z = 8; z <= lastGate + 6; z += y.carSpacing)
    for (float side : {-1.0f, 1.0f}) park(Vec3(side * (half + 1.6f), 0, z));
  for (float x : {-2.2f, 2.2f}) park(Vec3(x, 0, -8));

  // The gates.
  GameObject& gateGroup = w.createObject("Gates", &root);
  auto post = material("GatePost", Color(1.0f, 0.75f, 0.1f, 1));
  for (int i = 0; i < gates; ++i) {
    float z = y.firstGate + y.gateSpacing * float(i);
    GameObject& g = volume(w, numbered("CloseGate", i), &gateGroup, "Close", Vec3(0, 1.5f, z), Vec3(y.laneWidth, 3, 2));
    for (float x : {-half + 0.2f, half - 0.2f}) box(w, "Post", &g, Vec3(x, 1.5f, z), Vec3(0.2f, 3, 0.2f), post);
    box(w, "Bar", &g, Vec3(0, 3.0f, z), Vec3(y.laneWidth, 0.2f, 0.2f), post);
  }

  // Pickups between the gates: coins in every gap, the nitrous in the first.
  GameObject& pickups = w.createObject("Pickups", &root);
  auto gold = material("Coin", Color(1.0f, 0.8f, 0.15f, 1));
  auto blue = material("NitrousCanister", Color(0.2f, 0.8f, 1.0f, 1));
  for (int i = 0; i + 1 < gates; ++i) {
    float z = y.firstGate + y.gateSpacing * (float(i) + 0.5f);
    GameObject& coin = volume(w, numbered("CoinPickup", i), &pickups, "Coins", Vec3(1.2f, 1, z), Vec3(1.5f, 2, 1.5f));
    box(w, "Coin", &coin, Vec3(1.2f, 1, z), Vec3(0.9f, 0.9f, 0.15f), gold);
  }
  GameObject& nos = volume(w, "NosPickup", &pickups, "NOS", Vec3(-1.2f, 1, y.firstGate - 10), Vec3(1.5f, 2, 1.5f));
  box(w, "Canister", &nos, Vec3(-1.2f, 1, y.firstGate - 10), Vec3(0.6f, 1.0f, 0.6f), blue);

  // The turning bay, and the pit.
  GameObject& bay =
      volume(w, "TurningBay", &root, "Fix", Vec3(0, 1.5f, (bayStart + bayEnd) / 2), Vec3(y.bayWidth, 3, y.bayLength));
  box(w, "BayMarking", &bay, Vec3(0, 0.01f, (bayStart + bayEnd) / 2), Vec3(y.bayWidth, 0.02f, y.bayLength),
      material("BayPaint", Color(0.2f, 0.45f, 0.3f, 1)));
  // The pit lies under the apron's open edges only, wide enough to catch a car going off any
  // of them at speed; nothing past the walls can reach it.
  const float pitNear = apronStart - 40, pitFar = apronEnd + 30;
  volume(w, "Pit", &root, "respawn", Vec3(0, -15, (pitNear + pitFar) / 2),
         Vec3(2 * apronHalf + 80, 8, pitFar - pitNear));
  return root;
}

}  // namespace

// The level is read when a world runs the template, not when the template is made.
engine::Template parkingYardTemplate() {
  return engine::Template{"ParkingYard", [](World& w) -> GameObject& { return buildYard(w); }};
}

// The identity rotation faces +Z, straight down the lane.
SpawnPoint parkingStart() { return SpawnPoint{Vec3(0, kCarHeight, 0), engine::Quat(1, 0, 0, 0)}; }

engine::Template parkingCarTemplate(int carNo, std::function<void(game::ReverseParkCheck&)> link) {
  if (carNo < 0 || carNo >= cars::kCarCount) carNo = 0;
  return engine::Template{std::string(cars::car(carNo).objectName), [carNo, link](World& w) -> GameObject& {
                            const auto& info = cars::car(carNo);
                            cars::CarBody body = cars::buildCarBody(w, carNo, info.objectName, "Player", info.body);
                            GameObject& root = *body.root;
                            // One collider for the whole car, so that a gate passed counts once
                            // (each collider entering a volume is an entry of its own).
                            if (GameObject* cabin = root.findInChildren("CabinCollider")) cabin->setActive(false);
                            if (GameObject* hull = root.findInChildren("BodyCollider"))
                              if (auto* box = hull->getComponent<engine::BoxCollider>()) {
                                box->size.y *= 2;
                                box->center.y += box->size.y / 4;
                              }
                            // The car's upgraded top speed for the ride controller, as a ride's car sets it.
                            game::keys::set(
                                w.store(), game::keys::kTotal_Speed,
                                game::keys::get(w.store(), game::keys::topSpeedOf(carNo), info.baseTopSpeed));
                            auto& nitrous = root.addComponent<game::audios>();
                            nitrous.NOS = engine::Ref<GameObject>(body.nos);
                            nitrous.Pickup = cars::nitrousPickupTemplate();
                            tuning::tune(nitrous);
                            nitrous.setEnabled(false);  // switched on 3 s into the ride
                            cars::addWaterAndExplosion(w, root);
                            root.addComponent<game::WrongRight>();
                            root.addComponent<game::resetCarPos>().restoresStart = true;
                            auto& rules = root.addComponent<game::ReverseParkCheck>();
                            tuning::tune(rules);
                            if (link) link(rules);
                            return root;
                          }};
}

}  // namespace content::environments
