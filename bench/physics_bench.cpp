// One physics step of a race scene through the engine (world.step of one fixed step), and the
// same bodies stepped by a bare simulation set up by hand: 6 cars on raycast wheels on a track
// mesh of a few thousand triangles, with 50 trigger volumes (ghost objects on the bare side).
#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/detail/PhysicsImpl.h"
#include "engine/vehicles/VehicleController.h"

using namespace engine;

namespace {

constexpr int kCars = 6;
constexpr int kTriggers = 50;
constexpr int kGrid = 40;       // 40 x 40 cells, two triangles each: 3200 triangles
constexpr float kCell = 10.0f;  // a 400 m square
constexpr float kDt = 0.02f;

// Builds a 41 x 41 lattice of vertices centred on the origin, x and z running from -200 to 200,
// and joins it into triangles. Both scenes take their road from it, so they drive over the same
// bumps.
struct TrackMesh {
  std::vector<Vec3> vertices;
  std::vector<std::uint32_t> indices;
  TrackMesh() {
    for (int z = 0; z <= kGrid; ++z)
      for (int x = 0; x <= kGrid; ++x) {
        float fx = (float(x) - kGrid / 2.0f) * kCell, fz = (float(z) - kGrid / 2.0f) * kCell;
        vertices.push_back({fx, 0.3f * std::sin(fx * 0.05f) * std::cos(fz * 0.05f), fz});  // gentle bumps
      }
    for (std::uint32_t z = 0; z < kGrid; ++z)
      for (std::uint32_t x = 0; x < kGrid; ++x) {
        // Vertices lie row by row, 41 to a row, so the next row is kGrid + 1 further on. The first
        // cell has a = 0, b = 1, c = 41, d = 42 and gives triangles 0,41,1 and 1,41,42. This order
        // turns both faces upwards; swapping two corners would flip one.
        std::uint32_t a = z * (kGrid + 1) + x, b = a + 1, c = a + kGrid + 1, d = c + 1;
        indices.insert(indices.end(), {a, c, b, b, c, d});
      }
  }
};

// Two rows of three cars. The row comes from the integer division i / 3, done before the cast to
// float: car 4 starts at x = 0, z = 40.
Vec3 carStart(int i) { return {float(i % 3) * 60.0f - 60.0f, 1.0f, float(i / 3) * 80.0f - 40.0f}; }
// Five rows of ten, 30 m apart: trigger 23 is column 3 of row 2, at x = -45, z = 0.
Vec3 triggerPos(int i) { return {float(i % 10) * 30.0f - 135.0f, 1.0f, float(i / 10) * 30.0f - 60.0f}; }
constexpr float kThrottle = 0.5f, kSteer = 0.35f, kTopSpeed = 70;

// ---------------- through the engine ----------------

struct EngineScene {
  World w;
  // Borrowed pointers: the components belong to objects in w and are usable only while those live.
  std::vector<VehicleController*> cars;
  EngineScene() {
    TrackMesh mesh;
    auto& road = w.createObject("Track");
    auto& mc = road.addComponent<MeshCollider>();
    mc.vertices = mesh.vertices;
    mc.indices = mesh.indices;
    for (int i = 0; i < kTriggers; ++i) {
      auto& t = w.createObject("Checkpoint");
      t.transform().setPosition(triggerPos(i));
      auto& b = t.addComponent<BoxCollider>();
      b.size = {8, 3, 1};
      b.isTrigger = true;
    }
    for (int i = 0; i < kCars; ++i) {
      w.build([&] {
        auto& car = w.createObject("Car");
        car.transform().setPosition(carStart(i));
        car.addComponent<RigidBody>();
        auto& vc = car.addComponent<VehicleController>();
        vc.topSpeed = kTopSpeed;
        vc.wheelHeight = -0.05f;  // mounts just under the body, as on the bare side
        // The collider sits on a child object, its centre 0.35 above the car's origin, so a car
        // starting at y = 1 has its box centred at 1.35. The bare scene has to arrive at the same
        // height.
        auto& cols = w.createObject("Colliders", &car);
        auto& box = cols.addComponent<BoxCollider>();
        box.size = {1.8f, 0.7f, 4.2f};
        box.center = {0, 0.35f, 0};
        cars.push_back(&vc);
      });
    }
    for (auto* c : cars) {
      c->throttleInput = kThrottle;
      c->steerInput = kSteer;
    }
    // 150 steps of 0.02 s are 3 s of driving, spent in the constructor and so outside the timed
    // loop. The bare scene warms up for as long, which keeps the two comparable.
    for (int i = 0; i < 150; ++i) w.step(kDt);  // settle and get going
  }
};

void BM_PhysicsStepEngine(benchmark::State& state) {
  EngineScene s;
  const auto& inside = s.w.system<PhysicsSystem>().impl().triggers.pairs();
  double overlaps = 0;
  for (auto _ : state) {
    s.w.step(kDt);
    // Read after the step, so the sum gains one count for each timed step and the division below
    // gives an average.
    overlaps += double(inside.size());
  }
  state.counters["overlaps_per_step"] = overlaps / double(state.iterations());
  float speed = 0, height = 0;
  for (auto* c : s.cars) speed += c->currentSpeed, height += c->transform().position().y;
  state.counters["avg_kmh"] = speed / kCars;
  state.counters["avg_y"] = height / kCars;
}

// ---------------- bare simulation ----------------

struct BareScene {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  btGhostPairCallback ghostCallback;
  TrackMesh mesh;
  std::vector<btScalar> verts;
  std::vector<int> idx;
  std::unique_ptr<btTriangleIndexVertexArray> arrays;
  std::unique_ptr<btBvhTriangleMeshShape> trackShape;
  std::unique_ptr<btRigidBody> track;  // a static body: the stock wheel raycaster only stands on bodies
  btBoxShape triggerShape{btVector3(4, 1.5f, 0.5f)};
  std::vector<std::unique_ptr<btPairCachingGhostObject>> ghosts;
  btBoxShape chassisBox{btVector3(0.9f, 0.35f, 2.1f)};
  std::vector<std::unique_ptr<btCompoundShape>> compounds;
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  std::vector<std::unique_ptr<btDefaultVehicleRaycaster>> raycasters;
  std::vector<std::unique_ptr<btRaycastVehicle>> vehicles;
  btRaycastVehicle::btVehicleTuning tuning;
  long overlaps = 0;
  btManifoldArray manifolds;

  BareScene() {
    world.setGravity(btVector3(0, -9.81f, 0));
    // The engine's setting: still objects' bounds are not refreshed every step.
    world.setForceUpdateAllAabbs(false);
    // Without this callback the ghosts' own pair caches stay empty and step() would count no
    // overlaps. It is set before any object is added so that no pair is missed.
    broadphase.getOverlappingPairCache()->setInternalGhostPairCallback(&ghostCallback);
    for (auto& v : mesh.vertices) verts.insert(verts.end(), {v.x, v.y, v.z});
    idx.assign(mesh.indices.begin(), mesh.indices.end());
    // The array refers to idx and verts without copying them; neither vector may grow or be freed
    // while trackShape is in use.
    arrays = std::make_unique<btTriangleIndexVertexArray>(int(idx.size() / 3), idx.data(), int(3 * sizeof(int)),
                                                          int(mesh.vertices.size()), verts.data(),
                                                          int(3 * sizeof(btScalar)));
    trackShape = std::make_unique<btBvhTriangleMeshShape>(arrays.get(), true);
    // Mass 0 makes the body static.
    track = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(0, nullptr, trackShape.get()));
    world.addRigidBody(track.get());
    for (int i = 0; i < kTriggers; ++i) {
      auto g = std::make_unique<btPairCachingGhostObject>();
      g->setCollisionShape(&triggerShape);
      Vec3 p = triggerPos(i);
      g->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
      g->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE);
      // The mask leaves out static bodies. The trigger boxes reach from y = -0.5 to 2.5 and so cut
      // the road; with the track let in, they would pair with it and add work and contacts that
      // have nothing to do with cars.
      world.addCollisionObject(g.get(), btBroadphaseProxy::SensorTrigger,
                               btBroadphaseProxy::AllFilter & ~btBroadphaseProxy::StaticFilter);
      ghosts.push_back(std::move(g));
    }
    // addWheel copies these values into each wheel, so they must be set before the cars are built.
    tuning.m_suspensionStiffness = 40;
    tuning.m_suspensionDamping = 4.5f;
    tuning.m_suspensionCompression = 3;
    tuning.m_frictionSlip = 2.2f;
    for (int i = 0; i < kCars; ++i) {
      auto c = std::make_unique<btCompoundShape>(false, 1);
      // The chassis box sits 0.7 m above the centre of mass, as on the engine side.
      c->addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(0, 0.7f, 0)), &chassisBox);
      btVector3 inertia;
      c->calculateLocalInertia(1200, inertia);
      Vec3 p = carStart(i);
      btRigidBody::btRigidBodyConstructionInfo ci(1200, nullptr, c.get(), inertia);
      auto b = std::make_unique<btRigidBody>(ci);
      // The body's origin is its centre of mass, 0.35 below the engine car's origin: 1 - 0.35 =
      // 0.65, and the box 0.7 above that is centred at 1.35, as on the engine side.
      b->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y - 0.35f, p.z)));
      // Keeps Bullet from putting a slow car to sleep, which would make its steps cheaper than a
      // race's.
      b->setActivationState(DISABLE_DEACTIVATION);
      world.addRigidBody(b.get());
      auto rc = std::make_unique<btDefaultVehicleRaycaster>(&world);
      auto v = std::make_unique<btRaycastVehicle>(tuning, b.get(), rc.get());
      // Axis numbers: x is right, y up, z forward.
      v->setCoordinateSystem(0, 1, 2);
      for (int k = 0; k < 4; ++k) {
        float x = k % 2 ? 0.8f : -0.8f, z = k < 2 ? 1.3f : -1.3f;
        // Wheels 0 and 1 are the front pair, 2 and 3 the rear; step() relies on this order to
        // steer and drive. The mount height 0.30 above a centre of mass at 0.65 is 0.95, which is
        // 0.05 under the engine car's origin.
        v->addWheel(btVector3(x, 0.30f, z), btVector3(0, -1, 0), btVector3(-1, 0, 0), 0.3f, 0.34f, tuning, k < 2);
      }
      world.addAction(v.get());
      // Only ownership moves into the vectors; the objects stay at their heap addresses, so the
      // pointers already given to the world and the vehicle remain good.
      compounds.push_back(std::move(c));
      bodies.push_back(std::move(b));
      raycasters.push_back(std::move(rc));
      vehicles.push_back(std::move(v));
    }
    for (int i = 0; i < 150; ++i) step();
  }

  // Vehicles go first, as they act on the bodies. Everything has to leave while it still exists,
  // because the world would otherwise reach for freed objects when it is destroyed.
  ~BareScene() {
    for (auto& v : vehicles) world.removeAction(v.get());
    for (auto& b : bodies) world.removeRigidBody(b.get());
    for (auto& g : ghosts) world.removeCollisionObject(g.get());
    world.removeRigidBody(track.get());
  }

  void step() {
    for (auto& v : vehicles) {
      bool pull = v->getCurrentSpeedKmHour() < kTopSpeed;
      for (int k = 0; k < 4; ++k) {
        // Each rear wheel gets 0.5 * 7000 / 2 = 1750 while the car is below the top speed and 0
        // above it; the front wheels turn by 0.35 * 0.4 = 0.14 radians.
        v->applyEngineForce(k >= 2 && pull ? kThrottle * 7000 / 2 : 0, k);
        if (k < 2) v->setSteeringValue(kSteer * 0.4f, k);
      }
    }
    // With 0 substeps Bullet advances exactly once by the time given. A fixed substep would go
    // through its time accumulator, where rounding can make a call run no step or two.
    world.stepSimulation(kDt, 0, kDt);
    // What a game needs from the triggers: who is inside each, found after the step. A ghost's
    // own pairs go through the narrow phase here (the world's step does not dispatch them).
    for (auto& g : ghosts) {
      btHashedOverlappingPairCache* cache = g->getOverlappingPairCache();
      if (cache->getNumOverlappingPairs() == 0) continue;
      dispatcher.dispatchAllCollisionPairs(cache, world.getDispatchInfo(), &dispatcher);
      auto& pairs = cache->getOverlappingPairArray();
      for (int i = 0; i < pairs.size(); ++i) {
        // getAllContactManifolds appends, so the shared array is emptied for each pair or earlier
        // contacts would be counted again.
        manifolds.clear();
        if (pairs[i].m_algorithm) pairs[i].m_algorithm->getAllContactManifolds(manifolds);
        for (int m = 0; m < manifolds.size(); ++m)
          if (manifolds[m]->getNumContacts() > 0) ++overlaps;
      }
    }
  }
};

void BM_PhysicsStepBare(benchmark::State& state) {
  BareScene s;
  // The warm-up in the constructor has already counted overlaps; only those of the timed steps may
  // enter the average.
  s.overlaps = 0;
  for (auto _ : state) s.step();
  float speed = 0, height = 0;
  for (auto& v : s.vehicles) speed += v->getCurrentSpeedKmHour();
  // Adding back the 0.35 taken off at the start turns the centre of mass into the engine car's
  // origin, so avg_y can be compared: 0.65 reads as 1.
  for (auto& b : s.bodies) height += b->getWorldTransform().getOrigin().y() + 0.35f;
  state.counters["avg_kmh"] = speed / kCars;
  state.counters["avg_y"] = height / kCars;
  state.counters["overlaps_per_step"] = double(s.overlaps) / double(state.iterations());
}

BENCHMARK(BM_PhysicsStepEngine)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(BM_PhysicsStepBare)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

}  // namespace

BENCHMARK_MAIN();
