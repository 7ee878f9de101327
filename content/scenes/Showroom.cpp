/*
 * Adds camera poses, turning parts, sky and light to scenes whose main objects the caller has
 * already created. For the menu, a camera animator gets a list of pose objects, and the garage
 * page gets a hold that refers to that same animator, so the menu setup has to run before the
 * garage one. The showroom hall uses no poses: its camera hangs from a pivot that turns. The
 * functions only build objects and link components; the movement itself comes from the components
 * they attach.
 */
#include "content/scenes/Showroom.h"

#include <string>

#include "content/Materials.h"
#include "content/cars/CarBodies.h"
#include "content/tuning/Presentation.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "game/presentation/CameraPoseHold.h"
#include "game/presentation/CameraRotation.h"
#include "game/presentation/Rotate.h"
#include "game/presentation/SkyBoxChange.h"
#include "game/presentation/carAnimator.h"
#include "game/presentation/car_rotation.h"
#include "game/presentation/wheelRotaion.h"

namespace content::scenes {
namespace {
using engine::GameObject;
using engine::Vec3;
using engine::World;

GameObject& box(World& w, const std::string& name, GameObject* parent, Vec3 localPos, Vec3 size,
                const engine::MaterialPtr& m) {
  auto& o = w.createObject(name, parent);
  o.transform().setLocalPosition(localPos);
  auto& r = o.addComponent<engine::Renderer>();
  // Extents are half sizes, so the 7-high beacon pole gets 3.5 each way.
  r.localBounds.extents = size * 0.5f;
  r.material = m;
  return o;
}

}  // namespace

void addMenuShowroom(World& w, GameObject& stage, GameObject& camera) {
  stage.addComponent<game::car_rotation>().rotationSpeed = tuning::kMenuTurntableSpeed;

  auto& animator = camera.addComponent<game::carAnimator>();
  animator.cam = &camera;
  // Created without a parent rather than under the stage, so the turntable's rotation doesn't
  // carry the poses round with the car.
  auto& poses = w.createObject("CameraPoses");
  for (std::size_t i = 0; i < tuning::kMenuCameraPoses.size(); ++i) {
    const auto& p = tuning::kMenuCameraPoses[i];
    auto& pose = w.createObject("CameraPose" + std::to_string(i), &poses);
    auto& marker = w.createObject("PoseMarker" + std::to_string(i), &pose);
    // Position comes before aim, because lookAt works out the direction from where the marker
    // stands. The animator is given the parent pose, not this marker.
    marker.transform().setPosition(p.position);
    marker.transform().lookAt(p.lookAt);
    animator.CarAngles.emplace_back(&pose);
  }
  // The camera starts where the first pose stands.
  camera.transform().setPosition(tuning::kMenuCameraPoses[0].position);
  camera.transform().lookAt(tuning::kMenuCameraPoses[0].lookAt);
}

void addGarageCameraHold(World& w, GameObject& garagePage, GameObject& camera) {
  // A sibling of the camera, not its child, so the pose stays put while the camera moves.
  auto& pose = w.createObject("GarageCameraPose", camera.parent());
  auto& marker = w.createObject("GaragePoseMarker", &pose);
  marker.transform().setPosition(tuning::kGarageCameraPose.position);
  marker.transform().lookAt(tuning::kGarageCameraPose.lookAt);
  auto& hold = garagePage.addComponent<game::CameraPoseHold>();
  hold.animator = camera.getComponent<game::carAnimator>();
  hold.Pose = &pose;
}

// Empty wheel slots are skipped, so a look may lack some wheels.
void addSpinningWheels(const cars::CarLook& look) {
  for (GameObject* wheel : look.wheels)
    if (wheel) wheel->addComponent<game::wheelRotaion>();
}

void addShowroomOrbit(World& w, GameObject& camera, Vec3 centre) {
  auto& pivot = w.createObject("ShowroomCameraPivot");
  pivot.transform().setPosition(centre);
  // Attached only once the pivot stands at the centre, since moving the pivot later would drag the
  // camera along. In the hall, a camera at (0, 15, -14) around (0, 0, 19) circles at a radius of
  // 33.
  camera.setParent(&pivot, true);
  pivot.addComponent<game::CameraRotation>().speed = tuning::kShowroomOrbitSpeed;
}

void addShowroomDressing(World& w) {
  auto& sky = w.createObject("ShowroomSky");
  auto skyMaterial = engine::Material::create("sky_showroom");
  skyMaterial->setColor("_SkyTint", engine::Color(0.10f, 0.11f, 0.16f, 1));
  skyMaterial->setColor("_HorizonColor", engine::Color(0.18f, 0.19f, 0.24f, 1));
  skyMaterial->setColor("_Ambient", engine::Color(0.45f, 0.46f, 0.52f, 1));
  skyMaterial->setFloat("_Night", 0.2f);  // an indoor hall: lit, not dark
  sky.addComponent<game::SkyBoxChange>().SkyBoxMaterial = skyMaterial;
  // The hall's lights: a key light from high at the back right.
  auto& key = w.createObject("Directional Light");
  // The light stays at the origin, so this target point doubles as its direction: down, towards
  // negative x and z.
  key.transform().lookAt(Vec3(-0.5f, -1.0f, -0.4f));
  key.addComponent<engine::Light>().shadowStrength = 0.55f;

  // A beacon over the back of the hall, turning about the world's up axis.
  box(w, "BeaconPole", nullptr, tuning::kShowroomBeacon + Vec3(0, -3.5f, 0), Vec3(0.4f, 7, 0.4f),
      material("BeaconPole", engine::Color(0.4f, 0.4f, 0.45f, 1)));
  auto& sign = box(w, "BeaconSign", nullptr, tuning::kShowroomBeacon, Vec3(6, 1.6f, 0.4f),
                   material("Beacon", engine::Color(1.0f, 0.55f, 0.1f, 1)));
  // Only the sign turns; the pole is a separate object and stands still.
  sign.addComponent<game::Rotate>();
}

}  // namespace content::scenes
