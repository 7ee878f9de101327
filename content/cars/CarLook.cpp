// The look of each car: which body style its shape takes (the models are the client's,
// named here by their kind), its wheels and its wing. One row per car number.
#include <array>
#include <string>

#include "content/cars/CarBodies.h"
#include "content/cars/CarCatalog.h"
#include "engine/render/Renderer.h"

namespace content::cars {
namespace {

using engine::Color;
using engine::GameObject;
using engine::ModelKind;
using engine::Vec3;

constexpr std::array<ModelKind, kCarCount> kBodyStyles = {{
    ModelKind::CarHatch,      // Sparrow: the everyday hatchback
    ModelKind::CarHatch,      // Finch: a sporty hatch
    ModelKind::CarCrossover,  // Wren: the compact crossover
    ModelKind::CarSaloon,     // Starling
    ModelKind::CarCoupe,      // Swift
    ModelKind::CarSaloon,     // Merlin: the sports saloon
    ModelKind::CarHatch,      // Hobby: the hot hatch, with its wing
    ModelKind::CarMuscle,     // Harrier
    ModelKind::CarRoadster,   // Kite
    ModelKind::CarEstate,     // Buzzard: the estate GT
    ModelKind::CarCoupe,      // Goshawk: the grand tourer
    ModelKind::CarCoupe,      // Osprey: the sports car
    ModelKind::CarSuper,      // Peregrine: mid-engined
    ModelKind::CarSuper,      // Gyrfalcon
    ModelKind::CarSuper,      // Eagle
}};

engine::MaterialPtr material(const std::string& name, Color c) {
  auto m = engine::Material::create(name);
  m->setColor(c);
  return m;
}

GameObject& shape(engine::World& w, const std::string& name, GameObject* parent, Vec3 at, Vec3 size, ModelKind model,
                  engine::MaterialPtr m) {
  GameObject& o = w.createObject(name, parent);
  o.transform().setLocalPosition(at);
  auto& r = o.addComponent<engine::Renderer>();
  r.localBounds.extents = size * 0.5f;
  r.model = model;
  r.material = std::move(m);
  return o;
}

}  // namespace

CarLook buildCarLook(engine::World& w, GameObject& car, int model, Color paintColor, bool standing) {
  if (model < 0 || model >= kCarCount) model = 0;
  const CarShape s = carShape(model);
  const CarInfo& info = cars::car(model);
  auto paint = material("Paint_" + std::string(info.displayName), paintColor);
  paint->setTexture("_MainTex", "paint");

  CarLook look;
  look.body = &w.createObject("Body", &car);
  const float y = 0.1f - 0.3f + 0.06f;  // the wheels' centres under a driven car
  if (standing) look.body->transform().setLocalPosition({0, s.wheelRadius - y, 0});
  shape(w, "Paint", look.body, {0, kBodyBottom + s.height / 2, 0}, {s.width, s.height, s.length},
        kBodyStyles[static_cast<std::size_t>(model)], paint);

  // The wheels hang where the car's suspension holds them; each turns about its own centre.
  static const auto tyre = material("Tyre", Color(0.06f, 0.06f, 0.06f, 1));
  const float x = (s.width - 0.2f) / 2, z = s.length * 0.3f;
  const Vec3 size(0.26f, 2 * s.wheelRadius, 2 * s.wheelRadius);
  const char* names[4] = {"WheelFrontLeft", "WheelFrontRight", "WheelRearLeft", "WheelRearRight"};
  const Vec3 at[4] = {{-x, y, z}, {x, y, z}, {-x, y, -z}, {x, y, -z}};
  for (int i = 0; i < 4; ++i)
    look.wheels[static_cast<std::size_t>(i)] = &shape(w, names[i], look.body, at[i], size, ModelKind::Wheel, tyre);

  if (s.spoiler) {
    // A wing on two posts over the boot.
    const float top = kBodyBottom + s.height * 0.56f;
    shape(w, "Spoiler", look.body, {0, top + 0.22f, -s.length / 2 + 0.22f}, {s.width * 0.92f, 0.05f, 0.32f},
          ModelKind::Box, paint);
    static const auto post = material("SpoilerPost", Color(0.1f, 0.1f, 0.11f, 1));
    for (float px : {-s.width * 0.3f, s.width * 0.3f})
      shape(w, "SpoilerPost", look.body, {px, top + 0.1f, -s.length / 2 + 0.24f}, {0.05f, 0.22f, 0.12f}, ModelKind::Box,
            post);
  }
  return look;
}

}  // namespace content::cars
