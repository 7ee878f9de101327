#include "content/cars/PlayerCars.h"

#include "content/cars/CarBodies.h"

#include <array>
#include <string>

#include "content/audio/Clips.h"
#include "content/cars/CarCatalog.h"
#include "content/tuning/Presentation.h"
#include "content/tuning/Tune.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/media/Media.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Renderer.h"
#include "engine/vehicles/VehicleAudio.h"
#include "engine/vehicles/VehicleController.h"
#include "game/gameplay/CarPosition.h"
#include "game/gameplay/CarRecovery.h"
#include "game/gameplay/CollisionEx.h"
#include "game/gameplay/LevelController.h"
#include "game/gameplay/audios.h"
#include "game/presentation/RotateObject.h"

namespace content::cars {
namespace {

using engine::Color;
using engine::DriveWheels;
using engine::GameObject;
using engine::MaterialPtr;
using engine::Vec3;
using engine::World;

// How each car is built and how it drives. The cars climb from a light front-driven hatch to
// low, wide, four-wheel-driven hypercars: more power per kilogram, more grip and downforce,
// less steering lock at speed.
struct CarBuild {
  float length, width, height;  // body, m
  float cabin;                  // cabin length as a share of the body's
  float cabinShift;             // cabin centre behind the body's centre, m
  float wheelRadius;
  DriveWheels drive;
  float engineForce;  // N
  float grip;
  float maxSteer, highSpeedSteer;  // degrees
  float downforce;
  float comHeight;
  bool spoiler;
};

constexpr auto F = DriveWheels::Front;
constexpr auto R = DriveWheels::Rear;
constexpr auto A = DriveWheels::All;

constexpr std::array<CarBuild, kCarCount> kBuilds = {{
    {3.90f, 1.72f, 1.45f, 0.55f, 0.25f, 0.31f, F, 6400, 2.00f, 34, 10.0f, 1.5f, -0.35f, false},  // hatchback
    {4.00f, 1.75f, 1.42f, 0.52f, 0.20f, 0.32f, F, 7000, 2.05f, 34, 10.0f, 1.6f, -0.35f, false},  // sporty hatch
    {4.20f, 1.80f, 1.60f, 0.60f, 0.20f, 0.35f, A, 7400, 2.05f, 33, 9.5f, 1.6f, -0.38f, false},   // compact crossover
    {4.60f, 1.82f, 1.45f, 0.48f, 0.10f, 0.33f, R, 8000, 2.10f, 32, 9.0f, 1.8f, -0.38f, false},   // saloon
    {4.30f, 1.80f, 1.32f, 0.42f, 0.30f, 0.33f, R, 8300, 2.15f, 32, 9.0f, 2.0f, -0.40f, false},   // coupe
    {4.70f, 1.85f, 1.42f, 0.48f, 0.10f, 0.34f, A, 8700, 2.20f, 31, 8.5f, 2.2f, -0.40f, false},   // sports saloon
    {4.10f, 1.80f, 1.40f, 0.50f, 0.25f, 0.33f, F, 9000, 2.20f, 33, 9.0f, 2.2f, -0.40f, true},    // hot hatch
    {4.80f, 1.90f, 1.35f, 0.40f, 0.45f, 0.35f, R, 9700, 2.20f, 31, 8.0f, 2.4f, -0.42f, true},    // muscle car
    {4.00f, 1.78f, 1.22f, 0.34f, 0.40f, 0.33f, R, 9600, 2.30f, 31, 8.0f, 2.6f, -0.42f, false},   // roadster
    {4.90f, 1.90f, 1.45f, 0.62f, 0.25f, 0.35f, A, 10300, 2.30f, 30, 7.5f, 2.6f, -0.42f, false},  // estate GT
    {4.60f, 1.90f, 1.30f, 0.40f, 0.40f, 0.35f, R, 10600, 2.35f, 30, 7.5f, 2.8f, -0.44f, true},   // grand tourer
    {4.50f, 1.92f, 1.25f, 0.38f, 0.20f, 0.35f, A, 11100, 2.40f, 30, 7.0f, 3.0f, -0.44f, true},   // sports car
    {4.50f, 1.95f, 1.18f, 0.36f, -0.20f, 0.35f, R, 11600, 2.50f, 29, 6.5f, 3.4f, -0.46f, true},  // mid-engined supercar
    {4.60f, 1.98f, 1.15f, 0.34f, -0.25f, 0.36f, A, 12200, 2.55f, 29, 6.0f, 3.6f, -0.46f, true},  // hypercar
    {4.70f, 2.00f, 1.12f, 0.34f, -0.30f, 0.36f, A, 13000, 2.60f, 29, 6.0f, 3.8f, -0.48f, true},  // flagship hypercar
}};

MaterialPtr material(const std::string& name, Color c) {
  auto m = engine::Material::create(name);
  m->setColor(c);
  return m;
}

GameObject& part(World& w, const std::string& name, GameObject* parent, Vec3 at, Vec3 size, MaterialPtr m) {
  GameObject& o = w.createObject(name, parent);
  o.transform().setLocalPosition(at);
  auto& r = o.addComponent<engine::Renderer>();
  r.localBounds.extents = size * 0.5f;
  r.material = std::move(m);
  return o;
}

// The car's sound: its engine note and tyres, and the one-shots of its nitrous, its hits and
// (the player's car) the pickups it drives through, each heard from where the car is.
void addCarSound(World& w, GameObject& root, bool player) {
  audio::registerClips();
  auto source = [&](const char* name, const char* clip) -> engine::AudioSource& {
    auto& o = w.createObject(name, &root);
    auto& s = o.addComponent<engine::AudioSource>();
    s.playOnAwake = false;
    s.spatialBlend = 1;
    s.clip = clip ? engine::audio::findClip(clip) : nullptr;
    return s;
  };
  auto& sound = root.addComponent<engine::VehicleAudio>();
  sound.engineSource = &source("EngineSound", "engine_note");
  sound.tyreSource = &source("TyreSound", "tyre_squeal");
  sound.effectSource = &source("CarEffects", nullptr);
  sound.nitrousClip = engine::audio::findClip("nitrous_burst");
  sound.hitClip = engine::audio::findClip("car_hit");
  if (player) {
    sound.pickupClip = engine::audio::findClip("pickup");
    sound.pickupTags = {"Nospicker", "NOS", "Coins"};
  }
  tuning::tune(sound, player);
}

}  // namespace

CarBody buildCarBody(World& w, int model, std::string_view objectName, std::string_view tag, Color paintColor) {
  if (model < 0 || model >= kCarCount) model = 0;
  const CarInfo& info = car(model);
  const CarBuild& b = kBuilds[static_cast<std::size_t>(model)];
  const float n = float(model);
  const std::string tagName(tag);

  GameObject& root = w.createObject(std::string(objectName));
  root.setTag(tagName);
  auto& rb = root.addComponent<engine::RigidBody>();
  rb.setMass(info.mass);

  auto& vc = root.addComponent<engine::VehicleController>();
  vc.topSpeed = float(info.baseTopSpeed);
  vc.mass = info.mass;
  vc.engineForce = b.engineForce;
  vc.brakeForce = info.mass * 8.5f;
  vc.grip = b.grip;
  vc.maxSteerAngle = b.maxSteer;
  vc.highSpeedSteerAngle = b.highSpeedSteer;
  vc.downforce = b.downforce;
  vc.centerOfMassHeight = b.comHeight;
  vc.suspensionStiffness = 40 + n;
  vc.drive = b.drive;
  vc.wheelRadius = b.wheelRadius;
  vc.wheelBase = b.length * 0.6f;
  vc.trackWidth = b.width - 0.2f;

  // Solid shapes: the body and the cabin over it.
  const float bodyH = b.height * 0.5f, cabinH = b.height * 0.5f;
  const Vec3 bodySize(b.width, bodyH, b.length), bodyAt(0, kBodyBottom + bodyH / 2, 0);
  const Vec3 cabinSize(b.width * 0.84f, cabinH, b.length * b.cabin),
      cabinAt(0, kBodyBottom + bodyH + cabinH / 2, -b.cabinShift);
  GameObject& cols = w.createObject("Colliders", &root);
  cols.setTag(tagName);
  {
    // The collider objects carry the car's tag too: finish-line counters look at it.
    GameObject& body = w.createObject("BodyCollider", &cols);
    body.setTag(tagName);
    auto& bc = body.addComponent<engine::BoxCollider>();
    bc.size = bodySize;
    bc.center = bodyAt;
    GameObject& cab = w.createObject("CabinCollider", &cols);
    cab.setTag(tagName);
    auto& cc = cab.addComponent<engine::BoxCollider>();
    cc.size = cabinSize;
    cc.center = cabinAt;
  }

  // What the player sees; the wheels turn as the car rolls and steers.
  CarLook look = buildCarLook(w, root, model, paintColor);
  for (GameObject* wheel : look.wheels) vc.wheelModels.emplace_back(wheel);

  // The nitrous flame at the exhaust, shown while boosting.
  GameObject& nos = part(w, "NOS", &root, {0, kBodyBottom + 0.2f, -b.length / 2 - 0.35f}, {0.35f, 0.35f, 0.7f},
                         material("NitrousFlame", Color(0.35f, 0.55f, 1.0f, 0.85f)));
  nos.addComponent<engine::ParticleEffect>().duration = 0.5;
  nos.setActive(false);  // shown only while boosting

  addCarSound(w, root, tagName == "Player");
  return CarBody{&root, &nos};
}

CarShape carShape(int model) {
  if (model < 0 || model >= kCarCount) model = 0;
  const CarBuild& b = kBuilds[static_cast<std::size_t>(model)];
  return {b.length, b.width, b.height, b.wheelRadius, b.spoiler};
}

namespace {

GameObject& buildCar(World& w, int carNo) {
  const float n = float(carNo);
  CarBody car = buildCarBody(w, carNo, std::string(cars::car(carNo).objectName), "Player", cars::car(carNo).body);
  GameObject& root = *car.root;

  auto& lc = root.addComponent<game::LevelController>();
  tuning::tune(lc);
  // Applied for one physics step as accelerations: a boosted hit throws an opponent about
  // 2.5 m/s up and 8 to 14 m/s along the track's axis, spinning at 3 to 4.5 rad/s.
  lc.ForceValues = Vec3(0, 120 + 4 * n, 400 + 20 * n);
  lc.ForceRotationValues = Vec3(0, 150 + 5 * n, 0);

  auto& au = root.addComponent<game::audios>();
  au.NOS = engine::Ref<GameObject>(car.nos);
  au.Pickup = nitrousPickupTemplate();
  tuning::tune(au);

  root.addComponent<game::CarPosition>();
  tuning::tune(root.addComponent<game::CarRecovery>());
  addWaterAndExplosion(w, root);
  return root;
}

}  // namespace

// Water volumes and the explosion: the car's sound source (which the level framework takes
// from the car's object), the hidden explosion effect and its sound.
void addWaterAndExplosion(World& w, GameObject& root) {
  auto& source = root.addComponent<engine::AudioSource>();
  source.playOnAwake = false;
  GameObject& boom =
      part(w, "Explosion", &root, {0, 1, 0}, {4, 3, 6}, material("Explosion", Color(1, 0.5f, 0.1f, 0.8f)));
  auto& ps = boom.addComponent<engine::ParticleEffect>();
  ps.loop = false;
  ps.playOnAwake = false;
  ps.duration = 1.5;
  boom.setActive(false);
  auto& ex = root.addComponent<game::CollisionEx>();
  ex.explosion_ps = &ps;
  audio::registerClips();
  ex.explosion_sfx = engine::audio::findClip("explosion");
  ex.audio_source = &source;
}

int playerCarCount() { return kCarCount; }

engine::Template playerCarTemplate(int carNo) {
  if (carNo < 0 || carNo >= kCarCount) {
    engine::log::error(engine::cat("No player car ", carNo, " (there are 0 to 14); using car 0"));
    carNo = 0;
  }
  return engine::Template{std::string(car(carNo).objectName),
                          [carNo](World& w) -> GameObject& { return buildCar(w, carNo); }};
}

engine::Template nitrousPickupTemplate() {
  return engine::Template{"NosPickup", [](World& w) -> GameObject& {
                            GameObject& o = w.createObject("NosPickup");
                            o.setTag("Nospicker");
                            auto& c = o.addComponent<engine::SphereCollider>();
                            c.isTrigger = true;
                            c.radius = 1.5f;
                            c.center = Vec3(0, 1, 0);
                            auto& spin = part(w, "Canister", &o, {0, 1, 0}, {0.6f, 1.0f, 0.6f},
                                              material("NitrousCanister", Color(0.2f, 0.8f, 1.0f, 1)))
                                             .addComponent<game::RotateObject>();  // spins while in view
                            spin.RotationSpeedY = tuning::kPickupSpin.y;
                            o.addComponent<engine::ParticleEffect>().duration = 1.5;
                            return o;
                          }};
}

}  // namespace content::cars
