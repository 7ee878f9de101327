#pragma once
// The low-poly models the game's content names on its renderers by their kind
// (engine/render/ModelKind.h: a pine, a car body, a wheel...), made here in code. Every model
// fills the box from -0.5 to 0.5 on each axis and is stretched to a renderer's box when drawn;
// +z is its front, +y its top.
//
// A corner's colour says how it is painted: kPaint corners take the material's colour (times
// the corner's own, for shading such as a darker sill), kFixed ones keep their own colour
// (tyres, chrome), kGlass ones their own with a glossy sheen, and kLamp ones shine by
// themselves (head and tail lights, lit windows of a lamp).
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/ModelKind.h"

namespace client {

using engine::isCarBody;
using engine::ModelKind;

// The kind's name, for diagnostics ("pine", "car_coupe").
std::string_view modelName(ModelKind kind);

enum class Finish : std::uint8_t { Paint = 255, Lamp = 128, Glass = 64, Fixed = 0 };

struct ModelVertex {
  engine::Vec3 position;
  engine::Vec3 normal;
  std::array<std::uint8_t, 4> color;  // r, g, b and the Finish
};

struct ModelMesh {
  std::vector<ModelVertex> vertices;  // three per triangle, counter-clockwise from the front
};

// Builds the model (the same every time).
ModelMesh buildModel(ModelKind kind);

// Flat-shaded triangles and quads, normals from their winding: the parts models are made of.
class ModelBuilder {
 public:
  void triangle(engine::Vec3 a, engine::Vec3 b, engine::Vec3 c, engine::Color color, Finish finish);
  void quad(engine::Vec3 a, engine::Vec3 b, engine::Vec3 c, engine::Vec3 d, engine::Color color, Finish finish);
  // A box between lo and hi, every face the same colour.
  void box(engine::Vec3 lo, engine::Vec3 hi, engine::Color color, Finish finish);
  // A prism of `sides` around the y axis from y0 to y1, radii r0 at the bottom and r1 at the
  // top, centred on (x, z); with caps.
  void prism(engine::Vec3 base, float y1, float r0, float r1, int sides, engine::Color color, Finish finish,
             float turn = 0);
  // The same about the x axis: a wheel or a log lying across.
  void drum(engine::Vec3 centre, float halfLength, float radius, int sides, engine::Color color, Finish finish);
  // Fits everything into the unit box (-0.5..0.5 on each axis), keeping nothing else.
  void fitUnitBox();
  ModelMesh take() { return std::move(mesh_); }

 private:
  ModelMesh mesh_;
};

// Car bodies: in CarModels.cpp.
ModelMesh buildCarBody(ModelKind kind);

}  // namespace client
