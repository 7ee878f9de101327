#include <string>

#include "content/cars/CarBodies.h"
#include "content/cars/CarCatalog.h"
#include "content/scenes/Common.h"
#include "content/scenes/DeveloperTools.h"
#include "content/scenes/SceneBuilders.h"
#include "content/scenes/Showroom.h"
#include "content/ui/Style.h"
#include "content/ui/Widgets.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"
#include "game/app_flow/SceneChange.h"
#include "game/app_flow/SceneNames.h"
#include "game/presentation/BackKeyButton.h"
#include "game/presentation/car_rotation.h"

namespace content::scenes {

using engine::Vec2;
using engine::Vec3;

namespace {

constexpr int kShowroomColumns = 5;
constexpr float kShowroomSpacingX = 7.5f, kShowroomSpacingZ = 9.0f;  // metres between turntables
constexpr float kTurntableSpeed = 30;                                // degrees per second
constexpr int kMenuBuildIndex = 1;                                   // "MyMenu"

engine::Renderer& box(engine::World& w, const std::string& name, engine::GameObject* parent, Vec3 at, Vec3 size,
                      engine::Color color) {
  auto& o = w.createObject(name, parent);
  o.transform().setLocalPosition(at);
  auto& r = o.addComponent<engine::Renderer>();
  r.material = engine::Material::create(name);
  r.material->setColor("_Color", color);
  r.localBounds = engine::Bounds{Vec3(0, size.y / 2, 0), size / 2.0f};
  return r;
}

}  // namespace

// The showroom the garage's showroom control opens ("Zentra"): the fifteen cars of the garage,
// each turning on its own turntable, in three rows across the hall; a camera over the hall;
// and a back control that leads to the menu, pressed by the back key too.
// CameraPoses holds one pose per car (its first child marks where a camera looks at the car
// from), for a camera that glides from car to car.
void buildZentra(engine::World& w) {
  w.createObject(game::sceneNames::kZentra);
  addGameManager(w);
  auto& jump = w.createObject("SceneChange").addComponent<game::SceneChange>();

  auto& hall = w.createObject("Showroom");
  box(w, "ShowroomFloor", &hall, Vec3(0, -0.1f, 18), Vec3(48, 0.1f, 40), engine::Color(0.22f, 0.23f, 0.26f, 1));
  auto& poses = w.createObject("CameraPoses", &hall);
  const auto& cars = cars::catalog();
  for (int i = 0; i < cars::kCarCount; ++i) {
    const auto& info = cars[static_cast<std::size_t>(i)];
    const int col = i % kShowroomColumns, row = i / kShowroomColumns;
    const Vec3 at(kShowroomSpacingX * static_cast<float>(col - kShowroomColumns / 2), 0,
                  10 + kShowroomSpacingZ * static_cast<float>(row));
    auto& table = box(w, "Turntable" + std::to_string(i), &hall, at, Vec3(5.2f, 0.2f, 5.2f),
                      engine::Color(0.6f, 0.62f, 0.66f, 1));
    table.gameObject().addComponent<game::car_rotation>().rotationSpeed = kTurntableSpeed;
    auto& car = w.createObject(std::string(info.objectName), &table.gameObject());
    car.transform().setLocalPosition(Vec3(0, 0.2f, 0));  // on the turntable's top
    addSpinningWheels(cars::buildCarLook(w, car, i, info.body, true));

    auto& pose = w.createObject("Pose" + std::to_string(i), &poses);
    pose.transform().setPosition(at);
    auto& mark = w.createObject("Pose" + std::to_string(i) + "Camera", &pose);
    mark.transform().setPosition(at + Vec3(3.5f, 2.4f, -6.0f));
    mark.transform().lookAt(at + Vec3(0, 0.8f, 0));
  }

  auto& camera = w.createObject("ShowroomCamera");
  camera.setTag("MainCamera");
  camera.addComponent<engine::Camera>().fieldOfView = 50;
  camera.transform().setPosition(Vec3(0, 15, -14));
  camera.transform().lookAt(Vec3(0, 0, 19));
  addShowroomOrbit(w, camera, Vec3(0, 0, 19));  // drag with the secondary button to look around the hall
  addShowroomDressing(w);

  auto& canvas = ui::fill(w, "Canvas", nullptr);
  auto& title = ui::card(w, "ShowroomTitlePlate", &canvas, ui::kTop, Vec2(0, -20), Vec2(420, 76), ui::style::kPlate);
  title.getComponent<engine::Image>()->raycastTarget = false;
  ui::heading(w, "ShowroomTitle", &title, ui::kCentre, Vec2(0, 8), Vec2(400, 48), "SHOWROOM", ui::style::kTitle);
  ui::label(w, "ShowroomHint", &title, ui::kBottom, Vec2(0, 4), Vec2(400, 22),
            "DRAG WITH THE RIGHT BUTTON TO LOOK AROUND", ui::style::kCaption)
      .color = ui::style::kInkMuted;
  auto& back = ui::textButton(w, "ShowroomBackButton", &canvas, ui::kBottomLeft, Vec2(24, 24), Vec2(180, 64), "BACK",
                              ui::style::kButtonSecondary);
  back.bind(jump, &game::SceneChange::ChangeScene, engine::Value(kMenuBuildIndex));
  back.gameObject().addComponent<game::BackKeyButton>();
  addDeveloperTools(w);
}

}  // namespace content::scenes
