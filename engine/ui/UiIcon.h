#pragma once
// An icon as the interface draws it: simple shapes in a unit square (x to the right and y up,
// 0 to 1), drawn in their order, each in one of two inks. The game builds its icons and hands
// them to the skin under their sprite names (engine/ui/UiSkin.h); the draw list fits the square
// into the picture's rectangle and takes the two inks from the look and the control's state
// (engine/ui/UiDrawList.h). Lengths (corner radii, widths, the radii of an arc) are fractions
// of the square's side.
//
//   engine::UiIcon cross;
//   cross.stroke({0.2f, 0.2f}, {0.8f, 0.8f}, 0.15f, engine::UiShape::Ink::Main);
//   cross.stroke({0.2f, 0.8f}, {0.8f, 0.2f}, 0.15f, engine::UiShape::Ink::Main);
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct UiShape {
  enum class Kind {
    Box,       // from corner a (lower left) to corner b (upper right), its corners rounded
    Triangle,  // the corners a, b and c
    Stroke,    // a straight line from a to b
    Arc,       // a ring segment about a, between two radii and two angles
  };
  enum class Ink {
    Main,    // the icon's colour
    Detail,  // its markings over the main shapes
  };
  Kind kind = Kind::Box;
  Ink ink = Ink::Main;
  Vec2 a{0, 0}, b{0, 0}, c{0, 0};
  float radius = 0;        // Box: the corners' radius; Arc: the inner radius (0: a slice of a disc)
  float outer = 0;         // Arc: the outer radius
  float width = 0;         // Box: above 0, only an edge this wide; Stroke: the line's width
  float from = 0, to = 0;  // Arc: radians, counter-clockwise from the x axis
};

struct UiIcon {
  using Ink = UiShape::Ink;

  std::vector<UiShape> shapes;

  bool empty() const { return shapes.empty(); }
  void box(Vec2 lowerLeft, Vec2 upperRight, Ink ink, float radius = 0, float edge = 0);
  void triangle(Vec2 a, Vec2 b, Vec2 c, Ink ink);
  void stroke(Vec2 from, Vec2 to, float width, Ink ink);
  void arc(Vec2 centre, float inner, float outer, float from, float to, Ink ink);
  // Another icon, fitted into the square centred in the rectangle between the two corners.
  void place(const UiIcon& other, Vec2 lowerLeft, Vec2 upperRight);
};

}  // namespace engine
