// A frame of the race a player drives, against the bare physics of the same bodies, in one run.
//
//   RaceFrame/E     the ride scene ("Scene_Gameplay") on level 16 + E (environment E, 0 Harbour
//                   City, 1 Coast Road, 2 Red Canyon, 3 Pine Forest): the player's car under the
//                   computer driver (the scenario runner's autopilot) and the level's five
//                   opponents under theirs, the camera with its views, the map camera, the HUD,
//                   the race ranking, the sound player and the physics; one World::step(1/60)
//   BareFrame/E     a bare btDiscreteDynamicsWorld built from that same race once it runs: the
//                   same shapes (road and barrier meshes, ground, every static collider), every
//                   trigger volume as a no-contact object that pairs with the cars (its contact
//                   manifolds read after each substep tell which cars are inside), every car as the same compound body
//                   on the stock raycast vehicle with the same wheels and tuning, the same settings (bounds of still
//                   objects not refreshed every step, the same collision groups, wheel rays that skip triggers and the
//                   car itself); the cars steered along the same waypoints by a few lines of pursuit; one
//                   stepSimulation(1/60, 10, 0.02)
//   RaceCars/N, BareCars/N   the same on environment 0 with N cars: 1 (the player alone, the
//                   level's opponents taken away), 6 (the level's race), 12 and 24 (the race with
//                   more opponents on the grid behind)
//   WholeRace, WholeRaceBare   one whole level-16 race headless, from the objective panel's OK
//                   to the result: simulated seconds over wall seconds (counter x_realtime), and
//                   the bare physics of the same bodies stepped through as many frames
//
// Both sides report what they did per frame as counters (substeps, wheel rays on the ground,
// contact manifolds, cars inside trigger volumes) so that the work can be compared; see
// bench/README.md. Run with --benchmark_enable_random_interleaving=true so that the two sides'
// repetitions alternate.
#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "content/Scenes.h"
#include "content/cars/CarBodies.h"
#include "content/environments/Environments.h"
#include "content/environments/Track.h"
#include "content/opponents/RaceField.h"
#include "content/tuning/Opponents.h"
#include "engine/automation/Commands.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/detail/PhysicsImpl.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/vehicles/ComputerDriver.h"
#include "engine/vehicles/VehicleController.h"
#include "engine/vehicles/WaypointContainer.h"
#include "game/game_state/_EventManager.h"
#include "game/gameplay/AICars.h"
#include "game/gameplay/CarPosition.h"
#include "game/gameplay/FinishCounters.h"
#include "game/gameplay/PlayerPosition.h"

namespace {

using engine::Vec3;
using engine::World;
namespace env = content::environments;

constexpr double kFrame = 1.0 / 60;
constexpr int kLevel = 16;           // the last opponent set: five opponents
constexpr int kWarmFrames = 180;     // after "Go"
constexpr double kGoSeconds = 5.05;  // from the objective panel's OK to "Go"

// ---------------- the race through the engine ----------------

struct Race {
  World w;
  int environment = 0;
  int cars = 6;
  int ended = 0;
  const std::string key = "race-bench";
  std::vector<engine::ComputerDriver*> extraDrivers;

  Race(int e, int carCount) : environment(e), cars(carCount) {
    content::installScenes(w);
    game::_EventManager::OnLevelPassed(w).add(key, [this] { ++ended; });
    game::_EventManager::OnLevelFailed(w).add(key, [this] { ++ended; });
  }
  ~Race() {
    game::_EventManager::OnLevelPassed(w).remove(key);
    game::_EventManager::OnLevelFailed(w).remove(key);
    autopilot("off");
  }
  void autopilot(const char* onOff) {
    std::string msg;
    (*engine::automation::findCommand("autopilot"))(w, {onOff}, msg);
  }

  // Loads the ride and presses the objective panel's OK; the countdown is then running.
  void toObjectiveOk() {
    w.store().setInt("CurrentLevelNo", kLevel + environment);
    w.store().setInt("CurrentCarNo", 14);
    w.store().setInt("TUTORIAL", 1);
    w.store().setInt("SnowView", 0);
    w.store().setInt("FreeRide", 0);
    w.loadScene(0);
    w.frames(2);
    w.loadScene("Scene_Gameplay");
    w.frames(2);
    if (cars > 6) addOpponents(cars - 6);
    if (cars < 6) removeOpponents(6 - cars);
    autopilot("on");
    ended = 0;
    w.find("ObjectiveOK")->getComponent<engine::Button>()->press();
  }

  // Runs to a few seconds after "Go".
  void start() {
    toObjectiveOk();
    for (int i = 0; i < int(kGoSeconds * 60) + 1; ++i) w.step(kFrame);
    for (auto* d : extraDrivers) d->setEnabled(true);
    for (int i = 0; i < kWarmFrames; ++i) w.step(kFrame);
  }

  bool over() const { return ended > 0 || w.time().timeScale != 1; }

  // Fewer: the last opponents of the level's set go before the race starts.
  void removeOpponents(int n) {
    std::vector<engine::GameObject*> mine;
    for (engine::GameObject* car : w.findGameObjectsWithTag("Enemy Car"))
      if (car->parent() && car->parent()->name().rfind("OpponentSet", 0) == 0) mine.push_back(car);
    for (int i = 0; i < n && !mine.empty(); ++i) {
      w.destroy(mine.back());
      mine.pop_back();
    }
    w.step(0);
  }

  // More opponents on the grid behind the level's own, two abreast, with the same parts as
  // the level's opponents (their driver, pickups and finish counters, a place in the ranking).
  void addOpponents(int n) {
    const env::Track& t = env::track(env::layoutOf(environment));
    engine::GameObject* player = w.findWithTag("Player");
    float s0 = 0;
    t.distanceToCentre(player->transform().position(), &s0);
    auto* ranking = w.findObjectOfType<game::PlayerPosition>();
    extraDrivers.clear();
    for (int i = 0; i < n; ++i) {
      float lane = i % 2 ? -3.5f : 3.5f;
      float s = t.wrap(s0 - 24.0f - 8.0f * float(i / 2));
      Vec3 at = t.pointAt(s) - t.leftAt(s) * lane + Vec3(0, 0.6f, 0);
      auto body = content::cars::buildCarBody(w, i % 15, "Extra" + std::to_string(i), "Enemy Car",
                                              engine::Color(0.5f, 0.5f, 0.5f, 1));
      engine::GameObject& car = *body.root;
      car.transform().setPositionAndRotation(at, t.rotationAt(s));
      car.getComponent<engine::VehicleController>()->topSpeed = content::opponents::opponentTopSpeed(4, i % 5);
      auto& driver = car.addComponent<engine::ComputerDriver>();
      driver.maxSpeedFraction =
          content::tuning::kOpponents.speedFraction + 4 * content::tuning::kOpponents.speedFractionPerSet;
      driver.laneOffset = lane;
      driver.setEnabled(false);
      extraDrivers.push_back(&driver);
      car.addComponent<game::AICars>();
      auto& position = car.addComponent<game::CarPosition>();
      car.addComponent<game::PosIncr>();
      if (ranking) {
        ranking->carPos.emplace_back(&position);
        ranking->cardistances.push_back(0);
      }
    }
  }
};

engine::detail::PhysicsImpl& physicsOf(World& w) { return w.system<engine::PhysicsSystem>().impl(); }

// Distinct (volume, car) pairs with the car inside the volume now.
int carsInVolumes(engine::detail::PhysicsImpl& m) {
  std::vector<std::pair<const void*, const void*>> seen;
  for (std::uint64_t k : m.triggers.pairs()) {
    auto* t = m.bodies.find(engine::detail::keyHigh(k));
    auto* o = m.bodies.find(engine::detail::keyLow(k));
    if (!t || !o || !o->body || t->body) continue;
    std::pair<const void*, const void*> p{t, o->body};
    if (std::find(seen.begin(), seen.end(), p) == seen.end()) seen.push_back(p);
  }
  return int(seen.size());
}

int wheelsOnGround(World& w) {
  int n = 0;
  for (auto* vc : w.findObjectsOfType<engine::VehicleController>()) n += vc->wheelsOnGround();
  return n;
}

// ---------------- the bare simulation of the same bodies ----------------

enum : int { kBody = 1, kStatic = 2, kVolume = 64 };
constexpr int kVolumeMark = 7;  // a volume's user index

// Wheel rays: the nearest solid (car or static) hit, skipping triggers and the car itself.
struct BareRaycaster : btVehicleRaycaster {
  btDynamicsWorld* world = nullptr;
  const btCollisionObject* self = nullptr;
  struct Nearest : btCollisionWorld::ClosestRayResultCallback {
    const btCollisionObject* self;
    Nearest(const btVector3& a, const btVector3& b, const btCollisionObject* s)
        : ClosestRayResultCallback(a, b), self(s) {
      m_collisionFilterGroup = kBody;
      m_collisionFilterMask = kBody | kStatic;
    }
    bool needsCollision(btBroadphaseProxy* p) const override {
      return p->m_clientObject != self && ClosestRayResultCallback::needsCollision(p);
    }
  };
  void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
    Nearest cb(from, to, self);
    world->rayTest(from, to, cb);
    if (!cb.hasHit()) return nullptr;
    result.m_hitPointInWorld = cb.m_hitPointWorld;
    result.m_hitNormalInWorld = cb.m_hitNormalWorld.normalized();
    result.m_distFraction = cb.m_closestHitFraction;
    return const_cast<btCollisionObject*>(cb.m_collisionObject);
  }
};

struct BareCar {
  std::unique_ptr<btRigidBody> body;
  BareRaycaster raycaster;
  std::unique_ptr<btRaycastVehicle> vehicle;
  float cruise = 25;  // m/s
  float force = 7000;
  float lane = 0;
  float antiRoll = 0, downforce = 0;
  int target = 0;
};

struct Bare {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  std::vector<std::unique_ptr<btRigidBody>> statics;
  std::vector<std::unique_ptr<btCollisionObject>> volumes;
  std::vector<std::unique_ptr<BareCar>> cars;  // held in place: each vehicle points at its raycaster
  std::vector<btVector3> path;
  btManifoldArray manifolds;
  long substeps = 0;
  int inside = 0;          // car-and-volume pairs found touching after the last substep
  int solidManifolds = 0;  // and the manifolds between solids
  std::vector<std::pair<const void*, const void*>> seen;

  // The shapes are the engine's own (read only here): `race` must outlive this.
  explicit Bare(Race& race) {
    World& w = race.w;
    engine::detail::PhysicsImpl& m = physicsOf(w);
    world.setGravity(m.sim.dynamics->getGravity());
    world.setForceUpdateAllAabbs(false);
    world.setInternalTickCallback(&Bare::afterSubstep, this);
    for (const auto& rp : m.bodies.colliders) {
      const engine::detail::ColliderRec& r = *rp;
      if (r.kind == engine::detail::ColliderKind::Static) {
        auto b = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(0, nullptr, r.shape.get()));
        b->setWorldTransform(r.object->getWorldTransform());
        world.addRigidBody(b.get(), kStatic, kBody);
        statics.push_back(std::move(b));
      } else if (r.kind == engine::detail::ColliderKind::Trigger && !r.body) {
        auto v = std::make_unique<btCollisionObject>();
        v->setCollisionShape(r.shape.get());
        v->setWorldTransform(r.object->getWorldTransform());
        v->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE | btCollisionObject::CF_STATIC_OBJECT);
        v->setUserIndex(kVolumeMark);
        world.addCollisionObject(v.get(), kVolume, kBody);
        volumes.push_back(std::move(v));
      }
    }
    for (auto* d : w.findObjectsOfType<engine::ComputerDriver>()) addCar(*d);
    if (auto* wp = w.findObjectOfType<engine::WaypointContainer>())
      for (Vec3 p : wp->positions()) path.emplace_back(p.x, p.y, p.z);
    for (auto& c : cars) aimNearest(*c);
  }

  ~Bare() {
    for (auto& c : cars) {
      world.removeAction(c->vehicle.get());
      world.removeRigidBody(c->body.get());
    }
    for (auto& s : statics) world.removeRigidBody(s.get());
    for (auto& v : volumes) world.removeCollisionObject(v.get());
  }

  void addCar(engine::ComputerDriver& driver) {
    auto* vc = driver.getComponent<engine::VehicleController>();
    auto* rb = vc ? vc->body() : nullptr;
    btRigidBody* src = rb ? engine::detail::bulletBody(*rb) : nullptr;
    if (!src) return;
    auto owned = std::make_unique<BareCar>();
    BareCar& c = *owned;
    btVector3 inertia(src->getInvInertiaDiagLocal());
    for (int i = 0; i < 3; ++i) inertia[i] = inertia[i] > 0 ? 1 / inertia[i] : 0;
    btScalar mass = src->getInvMass() > 0 ? 1 / src->getInvMass() : 0;
    c.body = std::make_unique<btRigidBody>(
        btRigidBody::btRigidBodyConstructionInfo(mass, nullptr, src->getCollisionShape(), inertia));
    c.body->setWorldTransform(src->getWorldTransform());
    c.body->setLinearVelocity(src->getLinearVelocity());
    c.body->setAngularVelocity(src->getAngularVelocity());
    c.body->setDamping(src->getLinearDamping(), src->getAngularDamping());
    c.body->setLinearFactor(src->getLinearFactor());
    c.body->setAngularFactor(src->getAngularFactor());
    c.body->setActivationState(DISABLE_DEACTIVATION);
    world.addRigidBody(c.body.get(), kBody, kBody | kStatic | kVolume);
    c.body->setGravity(src->getGravity());

    btRaycastVehicle::btVehicleTuning t;
    t.m_suspensionStiffness = vc->suspensionStiffness;
    t.m_suspensionCompression = vc->suspensionCompression;
    t.m_suspensionDamping = vc->suspensionDamping;
    t.m_maxSuspensionTravelCm = vc->suspensionTravel * 100;
    t.m_frictionSlip = vc->grip;
    t.m_maxSuspensionForce = vc->mass * 9.81f * 4;
    c.raycaster.world = &world;
    c.raycaster.self = c.body.get();
    c.vehicle = std::make_unique<btRaycastVehicle>(t, c.body.get(), &c.raycaster);
    c.vehicle->setCoordinateSystem(0, 1, 2);
    std::vector<Vec3> wheels = vc->wheelPositions;
    if (wheels.empty()) {
      float x = vc->trackWidth * 0.5f, z = vc->wheelBase * 0.5f;
      wheels = {{-x, vc->wheelHeight, z}, {x, vc->wheelHeight, z}, {-x, vc->wheelHeight, -z}, {x, vc->wheelHeight, -z}};
    }
    Vec3 com = rb->centerOfMass();
    for (Vec3 p : wheels) {
      Vec3 at = p - com;
      btWheelInfo& info = c.vehicle->addWheel(btVector3(at.x, at.y, at.z), btVector3(0, -1, 0), btVector3(-1, 0, 0),
                                              vc->suspensionTravel, vc->wheelRadius, t, p.z > 0);
      info.m_rollInfluence = vc->rollInfluence;
    }
    world.addAction(c.vehicle.get());
    c.cruise = std::fmin(vc->topSpeed / 3.6f * driver.maxSpeedFraction, 36.0f);
    c.force = vc->engineForce;
    c.antiRoll = vc->antiRoll;
    c.downforce = vc->downforce;
    c.lane = driver.laneOffset;
    cars.push_back(std::move(owned));
  }

  void aimNearest(BareCar& c) {
    float best = 1e30f;
    btVector3 pos = c.body->getWorldTransform().getOrigin();
    for (std::size_t i = 0; i < path.size(); ++i) {
      float d = (path[i] - pos).length2();
      if (d < best) best = d, c.target = int(i);
    }
    // Already past it along the path: the next one.
    const btVector3& a = path[std::size_t(c.target)];
    const btVector3& b = path[std::size_t((c.target + 1) % int(path.size()))];
    if ((pos - a).dot(b - a) > 0) c.target = (c.target + 1) % int(path.size());
  }

  // Pure pursuit toward the next waypoint (moved sideways to the car's lane).
  void drive(BareCar& c) {
    if (path.empty()) return;
    const btTransform& tr = c.body->getWorldTransform();
    btVector3 pos = tr.getOrigin();
    const btVector3& a = path[std::size_t(c.target)];
    const btVector3& b = path[std::size_t((c.target + 1) % int(path.size()))];
    btVector3 along = b - a;
    along.setY(0);
    btVector3 side = along.length2() > 1e-6f ? btVector3(-along.z(), 0, along.x()).normalized() : btVector3(0, 0, 0);
    btVector3 to = a - side * c.lane - pos;
    to.setY(0);
    if (to.length() < 12 || to.dot(along) < 0) c.target = (c.target + 1) % int(path.size());
    btVector3 local = tr.getBasis().transpose() * to;
    float steer = std::fmax(-0.5f, std::fmin(0.5f, std::atan2(local.x(), local.z())));
    float speed = c.body->getLinearVelocity().dot(tr.getBasis().getColumn(2));
    // Slower into bends, braking when too fast.
    float want = std::fmax(12.0f, c.cruise * (1.0f - 1.5f * std::fabs(steer)));
    float force = speed < want ? c.force : 0.0f;
    float brake = speed > want + 3 ? 60.0f : 0.0f;
    for (int i = 0; i < c.vehicle->getNumWheels(); ++i) {
      bool front = c.vehicle->getWheelInfo(i).m_bIsFrontWheel;
      c.vehicle->applyEngineForce(front ? 0 : force / 2, i);
      c.vehicle->setSteeringValue(front ? steer : 0, i);
      c.vehicle->setBrake(brake, i);
    }
    // Anti-roll bars and downforce, as any raycast car needs to hold the road at speed.
    btVector3 up = tr.getBasis().getColumn(1);
    btVector3 com = c.body->getCenterOfMassPosition();
    for (int i = 0; i + 1 < c.vehicle->getNumWheels(); i += 2) {
      btWheelInfo& l = c.vehicle->getWheelInfo(i);
      btWheelInfo& r = c.vehicle->getWheelInfo(i + 1);
      if (!l.m_raycastInfo.m_isInContact || !r.m_raycastInfo.m_isInContact) continue;
      float f = (l.m_raycastInfo.m_suspensionLength - r.m_raycastInfo.m_suspensionLength) * c.antiRoll;
      c.body->applyForce(up * -f, l.m_raycastInfo.m_hardPointWS - com);
      c.body->applyForce(up * f, r.m_raycastInfo.m_hardPointWS - com);
    }
    c.body->applyCentralForce(-up * c.downforce * c.body->getLinearVelocity().length2());
  }

  // After each substep, as the engine's trigger pass: the volumes' contact manifolds (the
  // narrow phase ran on them in the step, as on every pair) tell which cars are inside.
  static void afterSubstep(btDynamicsWorld* dw, btScalar) {
    auto* self = static_cast<Bare*>(dw->getWorldUserInfo());
    ++self->substeps;
    self->inside = 0;
    self->solidManifolds = 0;
    self->seen.clear();
    btDispatcher& d = self->dispatcher;
    for (int i = 0; i < d.getNumManifolds(); ++i) {
      btPersistentManifold* m = d.getManifoldByIndexInternal(i);
      if (m->getBody0()->getUserIndex() != kVolumeMark && m->getBody1()->getUserIndex() != kVolumeMark) {
        ++self->solidManifolds;
        continue;
      }
      bool touching = false;
      for (int p = 0; p < m->getNumContacts() && !touching; ++p) touching = m->getContactPoint(p).getDistance() <= 0;
      // A car's boxes each have a manifold with the volume: the car counts once.
      std::pair<const void*, const void*> pair{m->getBody0(), m->getBody1()};
      if (touching && std::find(self->seen.begin(), self->seen.end(), pair) == self->seen.end()) {
        self->seen.push_back(pair);
        ++self->inside;
      }
    }
  }

  void frame() {
    for (auto& c : cars) drive(*c);
    world.stepSimulation(btScalar(kFrame), 10, btScalar(0.02));
  }

  int wheelsOnGround() const {
    int n = 0;
    for (const auto& c : cars)
      for (int i = 0; i < c->vehicle->getNumWheels(); ++i) n += c->vehicle->getWheelInfo(i).m_raycastInfo.m_isInContact;
    return n;
  }
};

// ---------------- the benchmarks ----------------

// Per-frame figures both sides report.
struct Tally {
  double frames = 0, substeps = 0, wheels = 0, manifolds = 0, inside = 0, kmh = 0;
  void report(benchmark::State& state) const {
    if (frames == 0) return;
    state.counters["substeps"] = substeps / frames;
    state.counters["wheels_down"] = wheels / frames;
    state.counters["manifolds"] = manifolds / frames;
    state.counters["in_volumes"] = inside / frames;
    state.counters["kmh"] = kmh / frames;
  }
};

void raceFrames(benchmark::State& state, int e, int cars) {
  Race race(e, cars);
  race.start();
  engine::detail::PhysicsImpl* m = &physicsOf(race.w);
  Tally tally;
  for (auto _ : state) {
    double fixedBefore = race.w.time().fixedTime;
    race.w.step(kFrame);
    tally.frames += 1;
    tally.substeps += std::round((race.w.time().fixedTime - fixedBefore) / race.w.time().fixedDeltaTime);
    if (race.over() || int(tally.frames) % 64 == 0) {
      state.PauseTiming();
      tally.wheels += 64 * wheelsOnGround(race.w);
      for (auto* vc : race.w.findObjectsOfType<engine::VehicleController>())
        tally.kmh += 64 * std::fabs(vc->currentSpeed) / cars;
      tally.manifolds += 64 * m->sim.dispatcher->getNumManifolds();
      tally.inside += 64 * double(carsInVolumes(*m));
      if (race.over()) {
        race.start();
        m = &physicsOf(race.w);
      }
      state.ResumeTiming();
    }
  }
  tally.report(state);
}

void bareFrames(benchmark::State& state, int e, int cars) {
  Race race(e, cars);
  race.start();
  Bare bare(race);
  for (int i = 0; i < kWarmFrames; ++i) bare.frame();
  bare.substeps = 0;
  Tally tally;
  for (auto _ : state) {
    bare.frame();
    tally.frames += 1;
    if (int(tally.frames) % 64 == 0) {
      state.PauseTiming();
      tally.wheels += 64 * bare.wheelsOnGround();
      for (auto& c : bare.cars) tally.kmh += 64 * std::fabs(c->vehicle->getCurrentSpeedKmHour()) / cars;
      tally.manifolds += 64 * bare.solidManifolds;
      tally.inside += 64 * bare.inside;
      state.ResumeTiming();
    }
  }
  tally.substeps = double(bare.substeps);
  tally.report(state);
}

void BM_RaceFrame(benchmark::State& state) { raceFrames(state, int(state.range(0)), 6); }
void BM_BareFrame(benchmark::State& state) { bareFrames(state, int(state.range(0)), 6); }
void BM_RaceCars(benchmark::State& state) { raceFrames(state, 0, int(state.range(0))); }
void BM_BareCars(benchmark::State& state) { bareFrames(state, 0, int(state.range(0))); }

// One whole race per iteration: from the objective panel's OK to the result.
void BM_WholeRace(benchmark::State& state) {
  double simulated = 0, wall = 0;
  for (auto _ : state) {
    Race race(0, 6);
    race.toObjectiveOk();
    double t0 = race.w.time().time;
    auto start = std::chrono::steady_clock::now();
    int frames = 0;
    while (race.ended == 0 && frames < 60 * 600) {
      race.w.step(kFrame);
      ++frames;
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(seconds);
    simulated += race.w.time().time - t0;
    wall += seconds;
    state.counters["frames"] = frames;
  }
  state.counters["x_realtime"] = simulated / wall;
}

// The bare physics of the same race: the same bodies stepped through as many frames as the
// race above takes from its OK to its result (counter frames there), at full speed.
void BM_WholeRaceBare(benchmark::State& state) {
  int frames = 0;
  {
    Race counted(0, 6);
    counted.toObjectiveOk();
    while (counted.ended == 0 && frames < 60 * 600) {
      counted.w.step(kFrame);
      ++frames;
    }
  }
  state.counters["frames"] = frames;
  double simulated = 0, wall = 0;
  Race race(0, 6);
  race.start();
  for (auto _ : state) {
    Bare bare(race);
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) bare.frame();
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(seconds);
    simulated += frames * kFrame;
    wall += seconds;
  }
  state.counters["x_realtime"] = simulated / wall;
}

BENCHMARK(BM_RaceFrame)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareFrame)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RaceCars)->Arg(1)->Arg(6)->Arg(12)->Arg(24)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareCars)->Arg(1)->Arg(6)->Arg(12)->Arg(24)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WholeRace)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WholeRaceBare)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
