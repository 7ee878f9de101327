/*
 * Builds icons by appending to one shape list whose order is the drawing order, and copies whole
 * icons into others at a new size. Values are stored as given, without clamping.
 */
#include "engine/ui/UiIcon.h"

#include <algorithm>

namespace engine {

void UiIcon::box(Vec2 lowerLeft, Vec2 upperRight, Ink ink, float radius, float edge) {
  shapes.push_back(
      {.kind = UiShape::Kind::Box, .ink = ink, .a = lowerLeft, .b = upperRight, .radius = radius, .width = edge});
}

void UiIcon::triangle(Vec2 a, Vec2 b, Vec2 c, Ink ink) {
  shapes.push_back({.kind = UiShape::Kind::Triangle, .ink = ink, .a = a, .b = b, .c = c});
}

void UiIcon::stroke(Vec2 from, Vec2 to, float width, Ink ink) {
  shapes.push_back({.kind = UiShape::Kind::Stroke, .ink = ink, .a = from, .b = to, .width = width});
}

void UiIcon::arc(Vec2 centre, float inner, float outer, float from, float to, Ink ink) {
  shapes.push_back(
      {.kind = UiShape::Kind::Arc, .ink = ink, .a = centre, .radius = inner, .outer = outer, .from = from, .to = to});
}

void UiIcon::place(const UiIcon& other, Vec2 lowerLeft, Vec2 upperRight) {
  const Vec2 size = upperRight - lowerLeft;
  const float side = std::min(size.x, size.y);
  // In a rectangle 0.4 wide and 0.2 high the side is 0.2 and the corner moves 0.1 right, so the
  // copy keeps its proportions.
  const Vec2 corner = lowerLeft + (size - Vec2(side, side)) / 2.0f;
  // Works on copies, so the other icon stays as it was; angles are left alone because scaling does
  // not change them.
  for (UiShape s : other.shapes) {
    s.a = corner + s.a * side;
    s.b = corner + s.b * side;
    s.c = corner + s.c * side;
    s.radius *= side;
    s.outer *= side;
    s.width *= side;
    shapes.push_back(s);
  }
}

}  // namespace engine
