// The game's icons as shapes: each one stays inside its square (a slip of a coordinate would
// draw over its neighbours on the page), draws something in its main colour, and is a picture
// of its own (a case built like another one shows the wrong thing).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "content/ui/Icons.h"

namespace content::ui {
namespace {

using engine::UiIcon;
using engine::UiShape;
using engine::Vec2;

std::vector<Icon> everyIcon() {
  std::vector<Icon> all;
  for (int k = 0; k <= static_cast<int>(Icon::Pine); ++k) all.push_back(static_cast<Icon>(k));
  return all;
}

// The points that bound what a shape covers.
std::vector<Vec2> outline(const UiShape& s) {
  switch (s.kind) {
    case UiShape::Kind::Box:
      return {s.a, s.b};
    case UiShape::Kind::Triangle:
      return {s.a, s.b, s.c};
    case UiShape::Kind::Stroke: {
      const Vec2 d = glm::normalize(s.b - s.a), n = Vec2(-d.y, d.x) * (s.width / 2);
      return {s.a + n, s.a - n, s.b + n, s.b - n};
    }
    case UiShape::Kind::Arc: {
      std::vector<Vec2> points;
      for (int k = 0; k <= 64; ++k) {
        const float t = s.from + (s.to - s.from) * static_cast<float>(k) / 64;
        for (float r : {s.radius, s.outer}) points.push_back(s.a + Vec2(std::cos(t), std::sin(t)) * r);
      }
      return points;
    }
  }
  return {};
}

std::string describe(const UiShape& s) {
  std::ostringstream o;
  o << static_cast<int>(s.kind) << static_cast<int>(s.ink) << " " << s.a.x << "," << s.a.y << " " << s.b.x << ","
    << s.b.y << " " << s.c.x << "," << s.c.y << " " << s.radius << " " << s.outer << " " << s.width << " " << s.from
    << " " << s.to << ";";
  return o.str();
}

TEST(IconsTest, EveryIconStaysInsideItsSquareWithWellFormedShapes) {
  constexpr float kSlack = 0.025f;  // the left dune's curve reaches 0.02 past the edge
  for (Icon icon : everyIcon()) {
    SCOPED_TRACE(static_cast<int>(icon));
    const UiIcon shapes = iconShapes(icon);
    ASSERT_FALSE(shapes.empty());
    for (const UiShape& s : shapes.shapes) {
      SCOPED_TRACE(describe(s));
      if (s.kind == UiShape::Kind::Box) {
        EXPECT_LT(s.a.x, s.b.x);
        EXPECT_LT(s.a.y, s.b.y);
      }
      if (s.kind == UiShape::Kind::Stroke) {
        EXPECT_GT(s.width, 0);
        EXPECT_NE(s.a, s.b);
      }
      if (s.kind == UiShape::Kind::Arc) {
        EXPECT_LT(s.radius, s.outer);
      }
      EXPECT_GE(s.radius, 0);
      for (Vec2 p : outline(s)) {
        EXPECT_GE(std::min(p.x, p.y), -kSlack) << p.x << ", " << p.y;
        EXPECT_LE(std::max(p.x, p.y), 1 + kSlack) << p.x << ", " << p.y;
      }
    }
  }
}

TEST(IconsTest, EveryIconIsItsOwnPictureDrawnInItsMainColour) {
  std::map<std::string, int> seen;
  for (Icon icon : everyIcon()) {
    const UiIcon shapes = iconShapes(icon);
    EXPECT_TRUE(std::any_of(shapes.shapes.begin(), shapes.shapes.end(), [](const UiShape& s) {
      return s.ink == UiShape::Ink::Main;
    })) << static_cast<int>(icon);
    std::string all;
    for (const UiShape& s : shapes.shapes) all += describe(s);
    const auto [at, fresh] = seen.emplace(all, static_cast<int>(icon));
    EXPECT_TRUE(fresh) << "icons " << at->second << " and " << static_cast<int>(icon) << " are drawn alike";
  }
}

}  // namespace
}  // namespace content::ui
