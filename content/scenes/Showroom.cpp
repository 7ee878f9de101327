#include "content/scenes/Showroom.h"

#include <string>

#include "content/cars/CarCatalog.h"
#include "content/tuning/Presentation.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/store/KeyValueStore.h"
#include "game/game_state/StoredKeys.h"
#include "game/presentation/CameraRotation.h"
#include "game/presentation/Rotate.h"
#include "game/presentation/RotateObject.h"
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
  r.localBounds.extents = size * 0.5f;
  r.material = m;
  return o;
}

engine::MaterialPtr paint(const std::string& name, engine::Color c) {
  auto m = engine::Material::create(name);
  m->setColor(c);
  return m;
}
}  // namespace

void addMenuShowroom(World& w, GameObject& stage, GameObject& camera) {
  stage.addComponent<game::car_rotation>().rotationSpeed = tuning::kMenuTurntableSpeed;

  auto& animator = camera.addComponent<game::carAnimator>();
  animator.cam = &camera;
  auto& poses = w.createObject("CameraPoses");
  for (std::size_t i = 0; i < tuning::kMenuCameraPoses.size(); ++i) {
    const auto& p = tuning::kMenuCameraPoses[i];
    auto& pose = w.createObject("CameraPose" + std::to_string(i), &poses);
    auto& marker = w.createObject("PoseMarker" + std::to_string(i), &pose);
    marker.transform().setPosition(p.position);
    marker.transform().lookAt(p.lookAt);
    animator.CarAngles.emplace_back(&pose);
  }
  // The camera starts where the first pose stands.
  camera.transform().setPosition(tuning::kMenuCameraPoses[0].position);
  camera.transform().lookAt(tuning::kMenuCameraPoses[0].lookAt);
}

void addSpinningWheels(World& w, GameObject& car, Vec3 bodySize) {
  static const auto tyre = paint("ShowTyre", engine::Color(0.08f, 0.08f, 0.09f, 1));
  const float radius = 0.22f * bodySize.y;
  const Vec3 wheel(0.12f * bodySize.x, 2 * radius, 2 * radius);
  const float x = 0.5f * bodySize.x, z = 0.32f * bodySize.z;
  const char* names[] = {"WheelFrontLeft", "WheelFrontRight", "WheelRearLeft", "WheelRearRight"};
  const Vec3 at[] = {{-x, radius, z}, {x, radius, z}, {-x, radius, -z}, {x, radius, -z}};
  for (int k = 0; k < 4; ++k) box(w, names[k], &car, at[k], wheel, tyre).addComponent<game::wheelRotaion>();
}

void addShowroomStage(World& w) {
  auto& sky = w.createObject("ShowroomSky");
  auto skyMaterial = engine::Material::create("sky_showroom");
  skyMaterial->setColor("_SkyTint", engine::Color(0.10f, 0.11f, 0.16f, 1));
  sky.addComponent<game::SkyBoxChange>().SkyBoxMaterial = skyMaterial;

  box(w, "ShowroomFloor", nullptr, Vec3(0, -0.3f, 0), Vec3(60, 0.2f, 60),
      paint("ShowroomFloor", engine::Color(0.22f, 0.23f, 0.26f, 1)));
  auto& turntable = box(w, "Turntable", nullptr, Vec3(0, -0.1f, 0), Vec3(9, 0.2f, 9),
                        paint("Turntable", engine::Color(0.55f, 0.57f, 0.62f, 1)));
  turntable.addComponent<game::Rotate>();

  // The player's chosen car on the turntable.
  int carNo = engine::store().getInt(game::keys::kCurrentCarNo, 0);
  if (carNo < 0 || carNo >= cars::kCarCount) carNo = 0;
  const auto& info = cars::car(carNo);
  const Vec3 body(1.9f, 1.3f, 4.4f);
  auto& car = w.createObject(std::string(info.objectName), &turntable);
  car.transform().setLocalPosition(Vec3(0, 0.1f, 0));
  box(w, "Body", &car, Vec3(0, 0.25f + body.y / 2, 0), body, paint(std::string(info.objectName) + "_Paint", info.body));
  addSpinningWheels(w, car, body);

  // A beacon over the stage, turning while it is in view.
  auto beacon = paint("Beacon", engine::Color(1.0f, 0.55f, 0.1f, 1));
  box(w, "BeaconPole", nullptr, Vec3(-7, 2.5f, 6), Vec3(0.3f, 5, 0.3f),
      paint("BeaconPole", engine::Color(0.4f, 0.4f, 0.45f, 1)));
  auto& sign = box(w, "BeaconSign", nullptr, Vec3(-7, 5.5f, 6), Vec3(2.4f, 0.9f, 0.2f), beacon);
  auto& spin = sign.addComponent<game::RotateObject>();
  spin.RotationSpeedX = tuning::kShowroomBeaconSpin.x;
  spin.RotationSpeedY = tuning::kShowroomBeaconSpin.y;
  spin.RotationSpeedZ = tuning::kShowroomBeaconSpin.z;

  // The orbit camera: the pivot stands on the turntable's centre, the camera hangs from it.
  auto& pivot = w.createObject("CameraPivot");
  pivot.transform().setPosition(Vec3(0, 0.8f, 0));
  pivot.addComponent<game::CameraRotation>().speed = tuning::kShowroomOrbitSpeed;
  auto& camera = w.createObject("Main Camera", &pivot);
  camera.setTag("MainCamera");
  camera.addComponent<engine::Camera>();
  camera.transform().setLocalPosition(tuning::kShowroomCameraOffset);
  camera.transform().lookAt(pivot.transform().position());
}

}  // namespace content::scenes
