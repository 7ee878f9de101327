// One frame of a ride against the bare physics step of the same bodies, on each environment.
//
//   RideFrame/E   a World holding environment E (road and barrier meshes, ground, waypoint,
//                 respawn and finish volumes, props, the race ranking) and player car 7 under
//                 the computer driver with its ride components (LevelController, audios,
//                 CarPosition); one World::step of 1/60 s
//   BareStep/E    a bare Bullet btDiscreteDynamicsWorld with the same shapes (the two meshes,
//                 the ground box, the volumes as no-contact objects, the car's two boxes on a
//                 btRaycastVehicle with four wheels), steered along the same waypoints by a
//                 few lines of pursuit; one stepSimulation of 1/60 s with 0.02 s substeps
//
//   RideFrameUndrawn/E   the same ride with the drawn scenery hidden (the road's drawn pieces
//                 and the props): the ride's own components and the physics layer alone
//
// Both cars are warmed up for 3 s first, so each measures a car on the move. Frames of 1/60 s
// against a 0.02 s physics step take 0 or 1 substeps; both sides use the same accumulator
// rule, so over many frames they run the same number of substeps.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <memory>
#include <vector>

#include "content/cars/PlayerCars.h"
#include "content/environments/Environments.h"
#include "content/environments/Track.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/store/KeyValueStore.h"
#include "engine/vehicles/ComputerDriver.h"
#include "engine/vehicles/VehicleController.h"
#include "engine/vehicles/WaypointContainer.h"

namespace {

namespace env = content::environments;
constexpr int kCar = 7;
constexpr double kFrame = 1.0 / 60;
constexpr std::size_t kPickupsKept = 8;

int spawnFor(int e) { return 5 * e + 2; }

void rideFrame(benchmark::State& state, bool drawn) {
  const int e = int(state.range(0));
  engine::World w;
  w.store().setInt("CurrentCarNo", kCar);
  w.store().setInt("FreeRide", 1);  // a free ride: the player's car alone on the track
  engine::GameObject& scene = w.instantiate(env::environmentTemplate(e));
  if (!drawn) {
    scene.findChild("RoadLook")->setActive(false);
    scene.findChild("Props")->setActive(false);
  }
  const auto& sp = env::spawnPoints()[std::size_t(spawnFor(e))];
  engine::GameObject& car = w.instantiate(content::cars::playerCarTemplate(kCar), sp.position, sp.rotation);
  car.addComponent<engine::ComputerDriver>();
  for (int i = 0; i < 180; ++i) w.step(kFrame);
  int frame = 0;
  for (auto _ : state) {
    w.step(kFrame);
    // The finish slows the game down; a long benchmark laps past it, so keep full speed.
    if (w.time().timeScale != 1) w.setTimeScale(1);
    // The car drops a nitrous pickup every 15 s; a ride of a few minutes holds a handful, a
    // benchmark of many minutes would pile them up. Keep the newest few.
    if (++frame % 900 == 0) {
      state.PauseTiming();
      auto pickups = w.findGameObjectsWithTag("Nospicker");
      for (std::size_t i = 0; i + kPickupsKept < pickups.size(); ++i) w.destroy(pickups[i]);
      w.step(0);
      state.ResumeTiming();
    }
  }
  state.counters["speed_kmh"] = car.getComponent<engine::VehicleController>()->currentSpeed;
}

void BM_RideFrame(benchmark::State& state) { rideFrame(state, true); }
void BM_RideFrameUndrawn(benchmark::State& state) { rideFrame(state, false); }

// ---------------- the bare Bullet world ----------------

struct BareWorld {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btTriangleIndexVertexArray>> arrays;
  std::vector<std::vector<int>> indexCopies;
  std::vector<std::unique_ptr<btCollisionObject>> objects;
  std::unique_ptr<btDefaultMotionState> motion;
  std::unique_ptr<btRigidBody> chassis;
  std::unique_ptr<btVehicleRaycaster> raycaster;
  std::unique_ptr<btRaycastVehicle> vehicle;
  std::vector<btVector3> path;
  int target = 0;

  ~BareWorld() {
    if (vehicle) world.removeAction(vehicle.get());
    if (chassis) world.removeRigidBody(chassis.get());
    for (auto& o : objects) world.removeCollisionObject(o.get());
  }

  void addStatic(btCollisionShape* shape, const btTransform& at, bool trigger) {
    if (trigger) {
      // A volume: overlaps are found, nothing is pushed, wheel rays pass through.
      auto o = std::make_unique<btCollisionObject>();
      o->setCollisionShape(shape);
      o->setWorldTransform(at);
      o->setCollisionFlags(o->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
      world.addCollisionObject(o.get());
      objects.push_back(std::move(o));
    } else {
      // A fixed body (the wheel rays stand on rigid bodies only).
      auto b = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(0, nullptr, shape));
      b->setWorldTransform(at);
      world.addRigidBody(b.get());
      objects.push_back(std::move(b));
    }
  }

  void addMesh(const env::Mesh& m) {
    indexCopies.emplace_back(m.indices.begin(), m.indices.end());
    auto arr = std::make_unique<btTriangleIndexVertexArray>(
        m.triangles(), indexCopies.back().data(), int(3 * sizeof(int)), int(m.vertices.size()),
        const_cast<btScalar*>(&m.vertices[0].x), int(sizeof(engine::Vec3)));
    auto shape = std::make_unique<btBvhTriangleMeshShape>(arr.get(), true);
    addStatic(shape.get(), btTransform::getIdentity(), false);
    arrays.push_back(std::move(arr));
    shapes.push_back(std::move(shape));
  }

  void addVolume(const env::Track& t, float s, btVector3 size) {
    engine::Vec3 p = t.pointAt(s);
    engine::Quat q = t.rotationAt(s);
    auto shape = std::make_unique<btBoxShape>(size * 0.5f);
    btTransform at(btQuaternion(q.x, q.y, q.z, q.w), btVector3(p.x, p.y + size.y() / 2, p.z));
    addStatic(shape.get(), at, true);
    shapes.push_back(std::move(shape));
  }

  struct Box {
    engine::Vec3 center, size;
  };

  BareWorld(int e, const engine::VehicleController& tuning, const std::vector<Box>& boxes,
            const std::vector<engine::Vec3>& waypoints) {
    const env::Track& t = env::track(e);
    world.setGravity(btVector3(0, -9.81f, 0));
    addMesh(t.roadMesh());
    addMesh(t.barrierMesh());
    engine::Vec2 lo = t.planMin(), hi = t.planMax();
    auto ground = std::make_unique<btBoxShape>(btVector3((hi.x - lo.x + 800) / 2, 0.5f, (hi.y - lo.y + 800) / 2));
    addStatic(ground.get(), btTransform(btQuaternion::getIdentity(), btVector3((lo.x + hi.x) / 2, -0.5f, (lo.y + hi.y) / 2)), false);
    shapes.push_back(std::move(ground));
    float across = 2 * (t.wallOffset() + env::Track::kWallThickness);
    for (float s : t.waypointS()) addVolume(t, s, btVector3(across, 5, 2));
    for (float s : t.respawnS()) addVolume(t, s, btVector3(across, 4, 3));
    addVolume(t, t.finishS(), btVector3(across, 6, 4));
    for (auto p : waypoints) path.emplace_back(p.x, p.y, p.z);

    // The car: its boxes, on four raycast wheels.
    auto compound = std::make_unique<btCompoundShape>();
    float com = tuning.centerOfMassHeight;
    for (const auto& b : boxes) {
      auto box = std::make_unique<btBoxShape>(btVector3(b.size.x, b.size.y, b.size.z) * 0.5f);
      compound->addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(b.center.x, b.center.y - com, b.center.z)),
                              box.get());
      shapes.push_back(std::move(box));
    }
    btVector3 inertia;
    compound->calculateLocalInertia(tuning.mass, inertia);
    const auto& sp = env::spawnPoints()[std::size_t(spawnFor(e))];
    btTransform start(btQuaternion(sp.rotation.x, sp.rotation.y, sp.rotation.z, sp.rotation.w),
                      btVector3(sp.position.x, sp.position.y + com, sp.position.z));
    motion = std::make_unique<btDefaultMotionState>(start);
    chassis = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(tuning.mass, motion.get(), compound.get(), inertia));
    chassis->setActivationState(DISABLE_DEACTIVATION);
    chassis->setDamping(0, 0.1f);
    world.addRigidBody(chassis.get());
    shapes.push_back(std::move(compound));

    btRaycastVehicle::btVehicleTuning vt;
    vt.m_suspensionStiffness = tuning.suspensionStiffness;
    vt.m_suspensionCompression = tuning.suspensionCompression;
    vt.m_suspensionDamping = tuning.suspensionDamping;
    vt.m_maxSuspensionTravelCm = tuning.suspensionTravel * 100;
    vt.m_frictionSlip = tuning.grip;
    vt.m_maxSuspensionForce = tuning.mass * 9.81f * 4;
    raycaster = std::make_unique<btDefaultVehicleRaycaster>(&world);
    vehicle = std::make_unique<btRaycastVehicle>(vt, chassis.get(), raycaster.get());
    vehicle->setCoordinateSystem(0, 1, 2);
    float x = tuning.trackWidth / 2, z = tuning.wheelBase / 2;
    for (btVector3 w : {btVector3(-x, 0, z), btVector3(x, 0, z), btVector3(-x, 0, -z), btVector3(x, 0, -z)})
      vehicle->addWheel(w + btVector3(0, tuning.wheelHeight - com, 0), btVector3(0, -1, 0), btVector3(-1, 0, 0),
                        tuning.suspensionTravel, tuning.wheelRadius, vt, w.z() > 0);
    world.addAction(vehicle.get());
    // Start aiming at the waypoint nearest ahead.
    float best = 1e30f;
    for (std::size_t i = 0; i < path.size(); ++i) {
      float d = (path[i] - start.getOrigin()).length2();
      if (d < best) best = d, target = int(i);
    }
  }

  // Pure pursuit toward the next waypoint, holding about 25 m/s.
  void drive() {
    const btTransform& tr = chassis->getWorldTransform();
    btVector3 pos = tr.getOrigin();
    btVector3 to = path[std::size_t(target)] - pos;
    to.setY(0);
    if (to.length() < 12) target = (target + 1) % int(path.size());
    btVector3 local = tr.getBasis().transpose() * to;
    float steer = std::atan2(local.x(), local.z());
    steer = std::fmax(-0.5f, std::fmin(0.5f, steer));
    float speed = chassis->getLinearVelocity().dot(tr.getBasis().getColumn(2));
    float force = speed < 25 ? 4000.0f : 0.0f;
    for (int i = 0; i < 4; ++i) {
      vehicle->applyEngineForce(i >= 2 ? force : 0, i);
      vehicle->setSteeringValue(i < 2 ? steer : 0, i);
    }
  }

  void frame() {
    drive();
    world.stepSimulation(btScalar(kFrame), 10, btScalar(0.02));
  }
};

void BM_BareStep(benchmark::State& state) {
  const int e = int(state.range(0));
  // The car's tuning and the waypoints, read from the same templates the ride uses.
  engine::VehicleController tuning;
  std::vector<engine::Vec3> waypoints;
  std::vector<BareWorld::Box> boxes;
  {
    engine::World w;
    engine::GameObject& car = w.instantiate(content::cars::playerCarTemplate(kCar));
    auto* vc = car.getComponent<engine::VehicleController>();
    tuning.mass = vc->mass;
    tuning.centerOfMassHeight = vc->centerOfMassHeight;
    tuning.suspensionStiffness = vc->suspensionStiffness;
    tuning.suspensionCompression = vc->suspensionCompression;
    tuning.suspensionDamping = vc->suspensionDamping;
    tuning.suspensionTravel = vc->suspensionTravel;
    tuning.grip = vc->grip;
    tuning.trackWidth = vc->trackWidth;
    tuning.wheelBase = vc->wheelBase;
    tuning.wheelHeight = vc->wheelHeight;
    tuning.wheelRadius = vc->wheelRadius;
    for (auto* b : car.findChild("Colliders")->getComponentsInChildren<engine::BoxCollider>())
      boxes.push_back({b->gameObject().transform().localPosition() + b->center, b->size});
    w.instantiate(env::environmentTemplate(e));
    waypoints = w.findObjectOfType<engine::WaypointContainer>()->positions();
  }
  BareWorld bare(e, tuning, boxes, waypoints);
  for (int i = 0; i < 180; ++i) bare.frame();
  for (auto _ : state) bare.frame();
  state.counters["speed_kmh"] = float(bare.vehicle->getCurrentSpeedKmHour());
}

BENCHMARK(BM_RideFrame)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RideFrameUndrawn)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareStep)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
