// A frame of the race a player drives, against the bare physics of the same bodies, in one run.
//
//   RaceFrame/E     the ride scene ("Scene_Gameplay") on level 16 + E (environment E, 0 Harbour
//                   City, 1 Coast Road, 2 Red Canyon, 3 Pine Forest): the player's car under the
//                   computer driver (the scenario runner's autopilot) and the level's five
//                   opponents under theirs, the camera with its views, the map camera, the HUD,
//                   the race ranking, the sound player and the physics; one World::step(1/60)
//   BareFrame/E     a bare btDiscreteDynamicsWorld built from that same race once it runs: copies of
//                   its shapes (road and barrier meshes, ground, every static collider), every
//                   trigger volume as a no-contact object that pairs with the cars (its contact
//                   manifolds read after each substep tell which cars are inside), every car as the
//                   same compound body on the stock raycast vehicle with the same wheels and
//                   tuning, the same settings (bounds of still objects not refreshed every step,
//                   the same collision groups, wheel rays that skip triggers and the car itself).
//                   The race is first played on to its end through the engine (untimed), recording
//                   what each car was handed in each fixed step (its wheels' engine force, brake,
//                   steering and grip, its chassis' forces and torques, its pose and velocities);
//                   the bare world replays that, each car starting each step where the engine's
//                   stood, so both meet the same contacts. Per frame: the engine's number of fixed
//                   steps, each one stepSimulation(step, 0, step) as the engine calls it
//   RaceCars/N, BareCars/N   the same on environment 0 with N cars: 1 (the player alone, the
//                   level's opponents taken away), 6 (the level's race), 12 and 24 (the race with
//                   more opponents on the grid behind)
//   WholeRace, WholeRaceBare   one whole level-16 race headless, from the objective panel's OK
//                   to the result: simulated seconds over wall seconds (counter x_realtime), and
//                   the bare physics of the same bodies stepped through as many frames
//
// Both sides report what they did per frame as counters (substeps, wheel rays on the ground,
// contact manifolds, cars inside trigger volumes; the bare side also the engine's own figures of
// the frames it replays, and how far its cars land from the engine's) so that the work can be
// compared; see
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
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/detail/PhysicsImpl.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/vehicles/ComputerDriver.h"
#include "engine/vehicles/VehicleController.h"
#include "game/game_state/_EventManager.h"
#include "game/gameplay/AICars.h"
#include "game/gameplay/CarPosition.h"
#include "game/gameplay/PlayerPosition.h"
#include "game/gameplay/PosIncr.h"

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
  // Seeded as a headless run is: every start plays the same race (the one the bare side replays).
  void toObjectiveOk() {
    engine::random::seed(1);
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

// What the engine handed its simulation for one car in one fixed step, read at the start of the
// step (after every step listener and game hook had its say): each wheel's engine force, brake,
// steering and grip, the chassis' total force and torque (gravity, the anti-roll bars, downforce,
// resistance, nitrous), and its pose and velocities (as the last step left them, or as a reset,
// a boost or a revival set them).
struct WheelInput {
  btScalar engine, brake, steering, slip;
};
struct CarPose {
  btTransform pose;
  btVector3 linear, angular;
};
struct CarStep {
  btVector3 force{0, 0, 0}, torque{0, 0, 0};
  CarPose state;
  std::size_t firstWheel = 0;  // into Recording::wheels
  int wheelCount = 0;
};

// The engine side's race from the moment the bare world is built until the race ends: how many
// fixed steps each frame took, every car's inputs in every step, and every car's pose at the end
// of every frame (to measure how far the bare cars wander).
struct Recording {
  btScalar fixedStep = btScalar(0.02);
  std::vector<int> stepsInFrame;
  std::vector<CarStep> steps;  // step-major, one per car
  std::vector<WheelInput> wheels;
  std::vector<CarPose> start, afterFrame;  // one per car; frame-major, one per car
  // The engine's own figures after each frame: manifolds between solids, wheels on the ground.
  std::vector<int> manifolds, wheelsDown;
  std::size_t cars = 0;
};

// Reads the engine's cars at the start and end of each of its simulation steps, through the
// simulation's own tick hooks (set only while recording; the engine uses none).
struct Recorder {
  // Each car looked up afresh every step: a car's wheels are made again when its body is.
  struct Car {
    engine::Ref<engine::VehicleController> controller;
    CarPose last;  // kept for a car gone from the simulation
    btRigidBody* chassis() const {
      engine::VehicleController* vc = controller.get();
      engine::RigidBody* rb = vc ? vc->body() : nullptr;
      return rb ? engine::detail::bulletBody(*rb) : nullptr;
    }
  };
  Recording& out;
  std::vector<Car> cars;
  btDiscreteDynamicsWorld* dynamics;
  int stepsThisFrame = 0;

  static CarPose poseOf(const btRigidBody& b) {
    return {b.getWorldTransform(), b.getLinearVelocity(), b.getAngularVelocity()};
  }
  World& world;
  Recorder(World& w, const std::vector<engine::VehicleController*>& controllers, Recording& r)
      : out(r), dynamics(physicsOf(w).sim.dynamics.get()), world(w) {
    out.fixedStep = btScalar(w.time().fixedDeltaTime);
    out.cars = controllers.size();
    for (auto* vc : controllers) {
      Car c{engine::Ref<engine::VehicleController>(vc), {}};
      c.last = poseOf(*c.chassis());
      out.start.push_back(c.last);
      cars.push_back(c);
    }
    dynamics->setInternalTickCallback(&Recorder::before, this, true);
  }
  ~Recorder() { dynamics->setInternalTickCallback(nullptr, nullptr, true); }
  static void before(btDynamicsWorld* dw, btScalar) {
    auto& self = *static_cast<Recorder*>(dw->getWorldUserInfo());
    ++self.stepsThisFrame;
    for (Car& c : self.cars) {
      CarStep s;
      s.firstWheel = self.out.wheels.size();
      btRigidBody* chassis = c.chassis();
      const btRaycastVehicle* vehicle = chassis ? c.controller->simulationVehicle() : nullptr;
      if (chassis) {
        s.force = chassis->getTotalForce();
        s.torque = chassis->getTotalTorque();
        c.last = poseOf(*chassis);
      }
      s.state = c.last;
      for (int i = 0; vehicle && i < vehicle->getNumWheels(); ++i) {
        const btWheelInfo& wi = vehicle->getWheelInfo(i);
        self.out.wheels.push_back({wi.m_engineForce, wi.m_brake, wi.m_steering, wi.m_frictionSlip});
        ++s.wheelCount;
      }
      self.out.steps.push_back(s);
    }
  }
  void endFrame() {
    out.stepsInFrame.push_back(stepsThisFrame);
    stepsThisFrame = 0;
    for (Car& c : cars) {
      if (btRigidBody* chassis = c.chassis()) c.last = poseOf(*chassis);
      out.afterFrame.push_back(c.last);
    }
    out.manifolds.push_back(physicsOf(world).sim.dispatcher->getNumManifolds());
    out.wheelsDown.push_back(::wheelsOnGround(world));
  }
};

// The bare world's own copies of the engine's shapes (the same kinds, sizes, margins and
// meshes), so that the engine's race can be played on to its end, freeing a pickup's volume
// when it is taken, while the bare world keeps its shapes as they were when it was built.
struct ShapeCopies {
  struct Mesh {
    std::vector<btScalar> vertices;
    std::vector<int> indices;
    std::unique_ptr<btTriangleIndexVertexArray> arrays;
  };
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<Mesh>> meshes;

  btCollisionShape* copy(const btCollisionShape& from, const engine::detail::ColliderRec* rec = nullptr) {
    std::unique_ptr<btCollisionShape> to;
    switch (from.getShapeType()) {
      case BOX_SHAPE_PROXYTYPE:
        to = std::make_unique<btBoxShape>(static_cast<const btBoxShape&>(from).getHalfExtentsWithoutMargin() +
                                          btVector3(from.getMargin(), from.getMargin(), from.getMargin()));
        break;
      case SPHERE_SHAPE_PROXYTYPE:
        to = std::make_unique<btSphereShape>(static_cast<const btSphereShape&>(from).getRadius());
        break;
      case CAPSULE_SHAPE_PROXYTYPE: {
        const auto& c = static_cast<const btCapsuleShape&>(from);
        btScalar r = c.getRadius(), h = 2 * c.getHalfHeight();
        if (c.getUpAxis() == 0)
          to = std::make_unique<btCapsuleShapeX>(r, h);
        else if (c.getUpAxis() == 2)
          to = std::make_unique<btCapsuleShapeZ>(r, h);
        else
          to = std::make_unique<btCapsuleShape>(r, h);
        break;
      }
      case TRIANGLE_MESH_SHAPE_PROXYTYPE: {
        if (!rec) return nullptr;
        auto m = std::make_unique<Mesh>();
        m->vertices = rec->meshVertices;
        m->indices = rec->meshIndices;
        m->arrays = std::make_unique<btTriangleIndexVertexArray>(int(m->indices.size() / 3), m->indices.data(),
                                                                 int(3 * sizeof(int)), int(m->vertices.size() / 3),
                                                                 m->vertices.data(), int(3 * sizeof(btScalar)));
        to = std::make_unique<btBvhTriangleMeshShape>(m->arrays.get(), true);
        meshes.push_back(std::move(m));
        break;
      }
      case COMPOUND_SHAPE_PROXYTYPE: {
        const auto& c = static_cast<const btCompoundShape&>(from);
        auto compound = std::make_unique<btCompoundShape>(c.getDynamicAabbTree() != nullptr, c.getNumChildShapes());
        for (int i = 0; i < c.getNumChildShapes(); ++i)
          if (btCollisionShape* child = copy(*c.getChildShape(i)))
            compound->addChildShape(c.getChildTransform(i), child);
        to = std::move(compound);
        break;
      }
      default:
        return nullptr;
    }
    to->setMargin(from.getMargin());
    to->setLocalScaling(from.getLocalScaling());
    shapes.push_back(std::move(to));
    return shapes.back().get();
  }
};

struct BareCar {
  std::unique_ptr<btRigidBody> body;
  BareRaycaster raycaster;
  std::unique_ptr<btRaycastVehicle> vehicle;
};

struct Bare {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  ShapeCopies shapes;  // before the objects below, which point at them
  std::vector<std::unique_ptr<btRigidBody>> statics;
  std::vector<std::unique_ptr<btCollisionObject>> volumes;
  std::vector<std::unique_ptr<BareCar>> cars;  // held in place: each vehicle points at its raycaster
  Recording recording;
  std::size_t frameAt = 0, stepAt = 0;  // the next frame and step to replay
  long substeps = 0;
  int inside = 0;          // car-and-volume pairs found touching after the last substep
  int solidManifolds = 0;  // and the manifolds between solids
  std::vector<std::pair<const void*, const void*>> seen;

  // Built from `race` as it stands, with copies of its shapes; then the race is played on to its
  // end (untimed), recording what its cars were handed in every step: the bare world replays it.
  explicit Bare(Race& race) {
    World& w = race.w;
    engine::detail::PhysicsImpl& m = physicsOf(w);
    world.setGravity(m.sim.dynamics->getGravity());
    world.setForceUpdateAllAabbs(false);
    world.setInternalTickCallback(&Bare::beforeSubstep, this, true);
    world.setInternalTickCallback(&Bare::afterSubstep, this, false);
    for (const auto& rp : m.bodies.colliders) {
      const engine::detail::ColliderRec& r = *rp;
      if (r.kind == engine::detail::ColliderKind::Static) {
        btCollisionShape* shape = shapes.copy(*r.shape, &r);
        if (!shape) continue;
        auto b = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(0, nullptr, shape));
        b->setWorldTransform(r.object->getWorldTransform());
        world.addRigidBody(b.get(), kStatic, kBody);
        statics.push_back(std::move(b));
      } else if (r.kind == engine::detail::ColliderKind::Trigger && !r.body) {
        btCollisionShape* shape = shapes.copy(*r.shape, &r);
        if (!shape) continue;
        auto v = std::make_unique<btCollisionObject>();
        v->setCollisionShape(shape);
        v->setWorldTransform(r.object->getWorldTransform());
        v->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE | btCollisionObject::CF_STATIC_OBJECT);
        v->setUserIndex(kVolumeMark);
        world.addCollisionObject(v.get(), kVolume, kBody);
        volumes.push_back(std::move(v));
      }
    }
    std::vector<engine::VehicleController*> played;
    for (auto* d : w.findObjectsOfType<engine::ComputerDriver>())
      if (addCar(*d)) played.push_back(d->getComponent<engine::VehicleController>());
    record(race, played);
    rewind();
  }

  ~Bare() {
    for (auto& c : cars) {
      world.removeAction(c->vehicle.get());
      world.removeRigidBody(c->body.get());
    }
    for (auto& s : statics) world.removeRigidBody(s.get());
    for (auto& v : volumes) world.removeCollisionObject(v.get());
  }

  bool addCar(engine::ComputerDriver& driver) {
    auto* vc = driver.getComponent<engine::VehicleController>();
    auto* rb = vc ? vc->body() : nullptr;
    btRigidBody* src = rb ? engine::detail::bulletBody(*rb) : nullptr;
    if (!src || !vc->simulationVehicle()) return false;
    btCollisionShape* shape = shapes.copy(*src->getCollisionShape());
    if (!shape) return false;
    auto owned = std::make_unique<BareCar>();
    BareCar& c = *owned;
    btVector3 inertia(src->getInvInertiaDiagLocal());
    for (int i = 0; i < 3; ++i) inertia[i] = inertia[i] > 0 ? 1 / inertia[i] : 0;
    btScalar mass = src->getInvMass() > 0 ? 1 / src->getInvMass() : 0;
    c.body = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(mass, nullptr, shape, inertia));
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
    cars.push_back(std::move(owned));
    return true;
  }

  // Plays the engine's race on from here to its end (untimed), recording what its cars were
  // handed in every step; the race is over afterwards.
  void record(Race& race, const std::vector<engine::VehicleController*>& played) {
    Recorder rec(race.w, played, recording);
    while (!race.over() && recording.stepsInFrame.size() < 60 * 600) {
      race.w.step(kFrame);
      rec.endFrame();
    }
  }

  // Before each substep: every car gets what the engine's car got in the same step, and stands
  // where the engine's car stood (a step from the same poses meets the same road, barriers and
  // cars: left to itself, a car that drifts a centimetre off the engine's line is a different
  // race within a few seconds, as the replayed inputs steer it blind).
  static void beforeSubstep(btDynamicsWorld* dw, btScalar) {
    auto* self = static_cast<Bare*>(dw->getWorldUserInfo());
    const Recording& r = self->recording;
    if (self->stepAt >= r.steps.size() / std::max<std::size_t>(r.cars, 1)) return;
    for (std::size_t k = 0; k < self->cars.size(); ++k) {
      BareCar& c = *self->cars[k];
      const CarStep& s = r.steps[self->stepAt * r.cars + k];
      place(c, s.state);
      for (int i = 0; i < c.vehicle->getNumWheels() && i < s.wheelCount; ++i) {
        const WheelInput& in = r.wheels[s.firstWheel + std::size_t(i)];
        btWheelInfo& wi = c.vehicle->getWheelInfo(i);
        wi.m_engineForce = in.engine;
        wi.m_brake = in.brake;
        wi.m_steering = in.steering;
        wi.m_frictionSlip = in.slip;
      }
      c.body->clearForces();
      c.body->applyCentralForce(s.force);
      c.body->applyTorque(s.torque);
    }
    ++self->stepAt;
  }

  static void place(BareCar& c, const CarPose& p) {
    c.body->setWorldTransform(p.pose);
    c.body->setLinearVelocity(p.linear);
    c.body->setAngularVelocity(p.angular);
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

  // One frame: as many fixed steps as the engine took in the same frame, each as the engine
  // takes it (one simulation call of one fixed step).
  void frame() {
    if (atEnd()) return;
    for (int i = 0; i < recording.stepsInFrame[frameAt]; ++i)
      world.stepSimulation(recording.fixedStep, 0, recording.fixedStep);
    ++frameAt;
  }
  bool atEnd() const { return frameAt >= recording.stepsInFrame.size(); }

  // Back to where the recording starts (the race ended there on the engine side too).
  void rewind() {
    for (std::size_t k = 0; k < cars.size() && k < recording.start.size(); ++k) {
      place(*cars[k], recording.start[k]);
      cars[k]->body->clearForces();
      cars[k]->vehicle->resetSuspension();
    }
    frameAt = stepAt = 0;
  }

  // Mean distance between the bare cars and the engine's after the last frame replayed (m): how
  // far one step of the bare world lands from the engine's step from the same poses.
  double drift() const {
    if (frameAt == 0) return 0;
    double sum = 0;
    for (std::size_t k = 0; k < cars.size(); ++k)
      sum += (cars[k]->body->getWorldTransform().getOrigin() -
              recording.afterFrame[(frameAt - 1) * recording.cars + k].pose.getOrigin())
                 .length();
    return cars.empty() ? 0 : sum / double(cars.size());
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
  bare.substeps = 0;
  Tally tally, engine;
  double drift = 0;
  for (auto _ : state) {
    bare.frame();
    tally.frames += 1;
    if (bare.atEnd() || int(tally.frames) % 64 == 0) {
      state.PauseTiming();
      tally.wheels += 64 * bare.wheelsOnGround();
      for (auto& c : bare.cars) tally.kmh += 64 * std::fabs(c->vehicle->getCurrentSpeedKmHour()) / cars;
      tally.manifolds += 64 * bare.solidManifolds;
      tally.inside += 64 * bare.inside;
      drift += 64 * bare.drift();
      if (bare.frameAt > 0) {
        engine.manifolds += 64 * bare.recording.manifolds[bare.frameAt - 1];
        engine.wheels += 64 * bare.recording.wheelsDown[bare.frameAt - 1];
      }
      if (bare.atEnd()) bare.rewind();
      state.ResumeTiming();
    }
  }
  tally.substeps = double(bare.substeps);
  tally.report(state);
  if (tally.frames > 0) state.counters["drift_m"] = drift / tally.frames;
  if (tally.frames > 0) {
    state.counters["engine_manifolds"] = engine.manifolds / tally.frames;
    state.counters["engine_wheels_down"] = engine.wheels / tally.frames;
  }
  state.counters["recorded_frames"] = double(bare.recording.stepsInFrame.size());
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
// race above takes from its OK to its result (counter frames there), at full speed, replaying
// the engine's race from a few seconds after "Go" to its end (and from there again, the rewind
// untimed, when the frames are not done).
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
  Bare bare(race);
  for (auto _ : state) {
    if (bare.recording.stepsInFrame.empty()) {
      state.SkipWithError("the race recorded no frames");
      break;
    }
    bare.rewind();
    double seconds = 0;
    for (int done = 0; done < frames;) {
      auto start = std::chrono::steady_clock::now();
      for (; done < frames && !bare.atEnd(); ++done) bare.frame();
      seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      if (bare.atEnd()) bare.rewind();
    }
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
