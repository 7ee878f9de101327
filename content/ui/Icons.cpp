/*
 * Builds each icon as a list of flat shapes in a unit square, with x to the right and y upward, so
 * an icon has no size or colour of its own. One switch picks the icon and adds boxes, triangles,
 * arcs and strokes to an empty UiIcon, each marked with one of two inks. Shapes go in from back to
 * front, which is why markings follow the body they sit on. Two pictures are composed by calling
 * the function again for the car and placing the result in a smaller rectangle.
 */
#include "content/ui/Icons.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace content::ui {
namespace {

using engine::kPi;
using engine::UiIcon;
using engine::Vec2;
// The shapes name a role, not a colour: whoever shows the icon supplies one colour for Main and
// one for Detail.
constexpr UiIcon::Ink kMain = UiIcon::Ink::Main;
constexpr UiIcon::Ink kDetail = UiIcon::Ink::Detail;

const Vec2 kMid(0.5f, 0.5f);

// The point at angle a (radians, counter-clockwise) and distance r.
Vec2 polar(float a, float r) { return Vec2(std::cos(a), std::sin(a)) * r; }

}  // namespace

// Every enumerator has its case and there is no default, so an icon added to the enum without one
// comes back with no shapes. The calls for Cars and Drift ask only for Car, whose case makes no
// further call, so the recursion ends after one step.
engine::UiIcon iconShapes(Icon icon) {
  UiIcon i;
  switch (icon) {
    case Icon::Coin:
      // Discs in these icons are square boxes with a corner value of 1, more than half of any
      // side; a further number makes the box a ring of that thickness.
      i.box({0.04f, 0.04f}, {0.96f, 0.96f}, kMain, 1);
      i.box({0.17f, 0.17f}, {0.83f, 0.83f}, kDetail, 1, 0.07f);
      i.box({0.43f, 0.3f}, {0.57f, 0.7f}, kDetail, 0.05f);
      break;
    case Icon::Gem:
      // The crown is a four-sided shape, so it takes two triangles sharing the diagonal from
      // (0.08, 0.64) to (0.74, 0.88). The point below hangs from the same line, y = 0.64, leaving
      // no gap between them.
      i.triangle({0.08f, 0.64f}, {0.92f, 0.64f}, {0.74f, 0.88f}, kMain);
      i.triangle({0.08f, 0.64f}, {0.74f, 0.88f}, {0.26f, 0.88f}, kMain);
      i.triangle({0.08f, 0.64f}, {0.92f, 0.64f}, {0.5f, 0.08f}, kMain);
      i.triangle({0.34f, 0.64f}, {0.66f, 0.64f}, {0.5f, 0.08f}, kDetail);
      i.triangle({0.34f, 0.64f}, {0.66f, 0.64f}, {0.5f, 0.88f}, kDetail);
      break;
    case Icon::Nitrous:
      i.box({0.28f, 0.06f}, {0.72f, 0.72f}, kMain, 0.12f);
      i.box({0.41f, 0.7f}, {0.59f, 0.84f}, kMain);
      i.box({0.36f, 0.83f}, {0.64f, 0.94f}, kMain, 0.04f);
      // The bolt is two slanted triangles that overlap between y = 0.36 and 0.44, which gives it
      // its kink.
      i.triangle({0.57f, 0.64f}, {0.38f, 0.36f}, {0.52f, 0.36f}, kDetail);
      i.triangle({0.48f, 0.44f}, {0.62f, 0.44f}, {0.43f, 0.14f}, kDetail);
      break;
    case Icon::Lock:
      // The shackle is a whole rounded frame. The body added next reaches up to 0.58 and overlaps
      // its lower part, so only the arch above stands free.
      i.box({0.26f, 0.4f}, {0.74f, 0.94f}, kMain, 0.24f, 0.09f);
      i.box({0.16f, 0.06f}, {0.84f, 0.58f}, kMain, 0.08f);
      i.box({0.43f, 0.3f}, {0.57f, 0.44f}, kDetail, 1);
      i.box({0.47f, 0.16f}, {0.53f, 0.34f}, kDetail);
      break;
    case Icon::ArrowUp:
      i.triangle({0.5f, 0.92f}, {0.12f, 0.5f}, {0.88f, 0.5f}, kMain);
      i.box({0.37f, 0.08f}, {0.63f, 0.52f}, kMain);
      break;
    case Icon::ArrowLeft:
      i.triangle({0.08f, 0.5f}, {0.5f, 0.12f}, {0.5f, 0.88f}, kMain);
      i.box({0.48f, 0.37f}, {0.92f, 0.63f}, kMain);
      break;
    case Icon::ArrowRight:
      i.triangle({0.92f, 0.5f}, {0.5f, 0.88f}, {0.5f, 0.12f}, kMain);
      i.box({0.08f, 0.37f}, {0.52f, 0.63f}, kMain);
      break;
    case Icon::Pause:
      i.box({0.24f, 0.16f}, {0.42f, 0.84f}, kMain, 0.04f);
      i.box({0.58f, 0.16f}, {0.76f, 0.84f}, kMain, 0.04f);
      break;
    case Icon::Camera:
      i.box({0.06f, 0.2f}, {0.94f, 0.74f}, kMain, 0.1f);
      i.box({0.32f, 0.72f}, {0.62f, 0.84f}, kMain, 0.03f);
      i.box({0.32f, 0.28f}, {0.68f, 0.64f}, kDetail, 1);
      i.box({0.4f, 0.36f}, {0.6f, 0.56f}, kMain, 1);
      break;
    case Icon::Reset: {  // a ring nearly closed, its arrowhead at the end
      // The ring runs counter-clockwise from about 40 to 340 degrees, leaving a gap of 0.7 + 0.35
      // = 1.05 radians, about 60 degrees, on the right.
      const float a0 = 0.7f, a1 = 2 * kPi - 0.35f;
      i.arc(kMid, 0.26f, 0.38f, a0, a1, kMain);
      // 0.32 is the middle of the band from 0.26 to 0.38, so the arrowhead's base is centred near
      // the ring's end, at about (0.80, 0.39). Its point is 0.22 higher, facing into the gap.
      const Vec2 tip = kMid + polar(a1, 0.32f);
      i.triangle(tip + Vec2(-0.2f, 0.0f), tip + Vec2(0.16f, 0.0f), tip + Vec2(-0.02f, 0.22f), kMain);
      break;
    }
    case Icon::Check:
      i.stroke({0.14f, 0.52f}, {0.4f, 0.26f}, 0.16f, kMain);
      i.stroke({0.34f, 0.26f}, {0.88f, 0.8f}, 0.16f, kMain);
      break;
    case Icon::Star:
      for (int k = 0; k < 5; ++k) {
        // The first point is straight up and the others follow at 72 degrees. The notches lie 36
        // degrees to either side, so neighbours share one: 90 + 36 and 162 - 36 are both 126.
        const float a = kPi / 2 + 2 * kPi * static_cast<float>(k) / 5;
        const Vec2 outer = kMid + polar(a, 0.48f);
        const Vec2 inl = kMid + polar(a - kPi / 5, 0.2f), inr = kMid + polar(a + kPi / 5, 0.2f);
        i.triangle(outer, inl, inr, kMain);
        // The first triangle is only the point; this one fills the wedge back to the centre, and
        // five wedges close the middle.
        i.triangle(kMid, inl, inr, kMain);
      }
      break;
    case Icon::Close:
      i.stroke({0.2f, 0.2f}, {0.8f, 0.8f}, 0.15f, kMain);
      i.stroke({0.2f, 0.8f}, {0.8f, 0.2f}, 0.15f, kMain);
      break;
    case Icon::Flag:
      i.box({0.16f, 0.06f}, {0.25f, 0.94f}, kMain);
      i.box({0.25f, 0.46f}, {0.86f, 0.92f}, kMain);
      // Four detail squares on a grid of four columns and two rows make the chequers; the cloth
      // shows through as the other four.
      i.box({0.25f, 0.69f}, {0.4f, 0.92f}, kDetail);
      i.box({0.55f, 0.69f}, {0.7f, 0.92f}, kDetail);
      i.box({0.4f, 0.46f}, {0.55f, 0.69f}, kDetail);
      i.box({0.7f, 0.46f}, {0.86f, 0.69f}, kDetail);
      break;
    case Icon::Clock:
      i.box({0.06f, 0.06f}, {0.94f, 0.94f}, kMain, 1, 0.1f);
      i.stroke(kMid, {0.5f, 0.78f}, 0.09f, kMain);
      i.stroke(kMid, {0.7f, 0.5f}, 0.09f, kMain);
      break;
    case Icon::Speed:
      // The dial passes the half circle by 0.35 radians at each end, about 220 degrees in all. The
      // hub comes after the needle to cover its foot.
      i.arc({0.5f, 0.38f}, 0.3f, 0.42f, -0.35f, kPi + 0.35f, kMain);
      i.stroke({0.5f, 0.38f}, {0.74f, 0.64f}, 0.08f, kDetail);
      i.box({0.42f, 0.3f}, {0.58f, 0.46f}, kMain, 1);
      break;
    case Icon::Trophy:
      i.box({0.24f, 0.46f}, {0.76f, 0.92f}, kMain, 0.16f);
      i.box({0.06f, 0.6f}, {0.3f, 0.86f}, kMain, 0.12f, 0.06f);
      i.box({0.7f, 0.6f}, {0.94f, 0.86f}, kMain, 0.12f, 0.06f);
      i.box({0.44f, 0.24f}, {0.56f, 0.48f}, kMain);
      i.box({0.28f, 0.08f}, {0.72f, 0.24f}, kMain, 0.03f);
      break;
    case Icon::Gear:
      for (int k = 0; k < 8; ++k) {
        // Eight teeth, 45 degrees apart. They start at 0.2, inside the disc of radius 0.34 added
        // after them, so no seam shows at their roots.
        const float a = 2 * kPi * static_cast<float>(k) / 8;
        i.stroke(kMid + polar(a, 0.2f), kMid + polar(a, 0.47f), 0.16f, kMain);
      }
      i.box({0.16f, 0.16f}, {0.84f, 0.84f}, kMain, 1);
      i.box({0.36f, 0.36f}, {0.64f, 0.64f}, kDetail, 1);
      break;
    case Icon::Play:
      i.triangle({0.26f, 0.12f}, {0.86f, 0.5f}, {0.26f, 0.88f}, kMain);
      break;
    case Icon::PedalGas:
      i.box({0.24f, 0.04f}, {0.76f, 0.96f}, kMain, 0.12f);
      for (int k = 0; k < 5; ++k) {
        // The five ribs start at 0.2, 0.35, 0.5, 0.65 and 0.8; the last ends at 0.85, inside the
        // pad's top at 0.96.
        const float v = 0.2f + 0.15f * static_cast<float>(k);
        i.box({0.33f, v}, {0.67f, v + 0.05f}, kDetail, 0.02f);
      }
      break;
    case Icon::PedalBrake:  // a wide pad with rubber studs
      i.box({0.06f, 0.22f}, {0.94f, 0.78f}, kMain, 0.14f);
      for (int row = 0; row < 2; ++row)
        for (int k = 0; k < 4; ++k) {
          const float u = 0.2f + 0.18f * static_cast<float>(k), v = 0.36f + 0.18f * static_cast<float>(row);
          i.box({u, v}, {u + 0.1f, v + 0.1f}, kDetail, 1);
        }
      break;
    case Icon::Car:
      i.box({0.04f, 0.28f}, {0.96f, 0.56f}, kMain, 0.1f);
      i.box({0.24f, 0.5f}, {0.74f, 0.76f}, kMain, 0.1f);
      i.box({0.3f, 0.55f}, {0.68f, 0.71f}, kDetail, 0.05f);
      i.box({0.14f, 0.14f}, {0.36f, 0.36f}, kDetail, 1);
      i.box({0.64f, 0.14f}, {0.86f, 0.36f}, kDetail, 1);
      break;
    case Icon::Cars: {  // two cars, one behind the other
      const UiIcon car = iconShapes(Icon::Car);
      // The far car goes in first so that the near one overlaps it. Both rectangles are 0.66 by
      // 0.5, which keeps the cars the same size.
      i.place(car, {0.3f, 0.42f}, {0.96f, 0.92f});
      i.place(car, {0.04f, 0.06f}, {0.7f, 0.56f});
      break;
    }
    case Icon::Sun:
      for (int k = 0; k < 8; ++k) {
        // Rays start at 0.32 while the disc ends at 0.25, leaving a clear ring between them.
        const float a = 2 * kPi * static_cast<float>(k) / 8;
        i.stroke(kMid + polar(a, 0.32f), kMid + polar(a, 0.47f), 0.08f, kMain);
      }
      i.box({0.25f, 0.25f}, {0.75f, 0.75f}, kMain, 1);
      break;
    case Icon::Sunrise: {
      const Vec2 sun(0.5f, 0.3f);
      i.arc(sun, 0, 0.28f, 0, kPi, kMain);
      for (int k = 0; k < 5; ++k) {
        // The rays stand at 18, 54, 90, 126 and 162 degrees, evenly spread and clear of the
        // horizon bar, whose top is level with the sun's centre.
        const float a = kPi * (0.1f + 0.2f * static_cast<float>(k));
        i.stroke(sun + polar(a, 0.36f), sun + polar(a, 0.48f), 0.07f, kMain);
      }
      i.box({0.04f, 0.22f}, {0.96f, 0.3f}, kMain, 0.03f);
      break;
    }
    case Icon::Moon: {  // a crescent: the disc less a disc further right, in strips
      const float R0 = 0.42f, r = 0.36f, d = 0.3f;
      const int rows = 24;
      // Gives the left and right edge of the crescent at height y from the centre. At y = 0 the
      // disc spans -0.42 to 0.42 and the cutting disc begins at 0.3 - 0.36 = -0.06, so the strip
      // runs from -0.42 to -0.06.
      auto edges = [&](float y) {
        // The max keeps rounding at the very top and bottom from handing the root a negative
        // number.
        const float outer = std::sqrt(std::max(0.0f, R0 * R0 - y * y));
        // Beyond the cutting disc's height nothing is removed, and the test also keeps its root
        // from going negative.
        const float cut = std::abs(y) < r ? d - std::sqrt(r * r - y * y) : outer;
        return std::pair<float, float>{-outer, std::min(outer, cut)};
      };
      for (int k = 0; k < rows; ++k) {
        // Strips are 0.84 / 24 = 0.035 high. Each one's top is computed like the next one's
        // bottom, so they join up.
        const float y0 = -R0 + 2 * R0 * static_cast<float>(k) / rows,
                    y1 = -R0 + 2 * R0 * static_cast<float>(k + 1) / rows;
        const auto [l0, r0] = edges(y0);
        const auto [l1, r1] = edges(y1);
        // Only a strip without width at both heights is dropped. The first and last narrow to a
        // point at one end and must stay.
        if (r0 <= l0 && r1 <= l1) continue;
        i.triangle(kMid + Vec2(l0, y0), kMid + Vec2(std::max(l0, r0), y0), kMid + Vec2(std::max(l1, r1), y1), kMain);
        i.triangle(kMid + Vec2(l0, y0), kMid + Vec2(std::max(l1, r1), y1), kMid + Vec2(l1, y1), kMain);
      }
      break;
    }
    case Icon::Rain:
      i.box({0.12f, 0.46f}, {0.88f, 0.72f}, kMain, 0.13f);
      i.box({0.24f, 0.56f}, {0.6f, 0.9f}, kMain, 1);
      i.box({0.48f, 0.52f}, {0.8f, 0.84f}, kMain, 1);
      for (int k = 0; k < 3; ++k) {
        // Each drop's lower end is 0.1 further left than its upper end, so the rain slants.
        const float u = 0.26f + 0.22f * static_cast<float>(k);
        i.stroke({u + 0.06f, 0.38f}, {u - 0.04f, 0.12f}, 0.07f, kDetail);
      }
      break;
    case Icon::Snow:
      for (int k = 0; k < 3; ++k) {
        // Three full lines through the centre, 60 degrees apart, make the six arms; d has length
        // 1, so the factors below are distances.
        const Vec2 d = polar(kPi / 2 + kPi * static_cast<float>(k) / 3, 1);
        i.stroke(kMid - d * 0.44f, kMid + d * 0.44f, 0.08f, kMain);
        for (float end : {-1.0f, 1.0f}) {  // the little branches near each tip
          const Vec2 tip = kMid + d * (end * 0.3f);
          // At right angles to the arm. Adding or subtracting it from the outward direction sends
          // the two branches off at 45 degrees.
          const Vec2 n(-d.y, d.x);
          i.stroke(tip, tip + (d * end + n) * 0.1f, 0.06f, kMain);
          i.stroke(tip, tip + (d * end - n) * 0.1f, 0.06f, kMain);
        }
      }
      break;
    case Icon::Mountain:
      i.triangle({0.02f, 0.12f}, {0.62f, 0.12f}, {0.34f, 0.78f}, kMain);
      i.triangle({0.36f, 0.12f}, {0.98f, 0.12f}, {0.68f, 0.9f}, kMain);
      i.triangle({0.6f, 0.72f}, {0.76f, 0.72f}, {0.68f, 0.9f}, kDetail);  // snow on the peak
      break;
    case Icon::City:
      i.box({0.06f, 0.1f}, {0.3f, 0.62f}, kMain, 0.02f);
      i.box({0.36f, 0.1f}, {0.62f, 0.92f}, kMain, 0.02f);
      i.box({0.68f, 0.1f}, {0.94f, 0.74f}, kMain, 0.02f);
      // Windows for the middle tower only: the top one spans 0.72 to 0.80, under the roof at 0.92.
      for (int k = 0; k < 4; ++k)
        i.box({0.44f, 0.24f + 0.16f * static_cast<float>(k)}, {0.54f, 0.32f + 0.16f * static_cast<float>(k)}, kDetail);
      break;
    case Icon::Waves:
      for (int row = 0; row < 3; ++row) {
        const float v = 0.24f + 0.24f * static_cast<float>(row);
        for (int k = 0; k < 4; ++k) {
          // Each wave is 0.22 wide and begins where the last ended, so four run unbroken from 0.06
          // to 0.94.
          const float u0 = 0.06f + 0.22f * static_cast<float>(k);
          i.stroke({u0, v}, {u0 + 0.11f, v + 0.08f}, 0.07f, kMain);
          i.stroke({u0 + 0.11f, v + 0.08f}, {u0 + 0.22f, v}, 0.07f, kMain);
        }
      }
      break;
    case Icon::Dunes:
      i.box({0.56f, 0.56f}, {0.86f, 0.86f}, kDetail, 1);  // the sun over the dunes
      i.arc({0.3f, 0.1f}, 0, 0.32f, 0, kPi, kMain);
      i.arc({0.72f, 0.1f}, 0, 0.26f, 0, kPi, kMain);
      i.box({0.02f, 0.06f}, {0.98f, 0.12f}, kMain);
      break;
    case Icon::Road:
      // These two are the verges; the road is the space left between them, 0.28 wide at the bottom
      // and 0.12 at the top.
      i.triangle({0.1f, 0.06f}, {0.44f, 0.94f}, {0.36f, 0.06f}, kMain);
      i.triangle({0.64f, 0.06f}, {0.56f, 0.94f}, {0.9f, 0.06f}, kMain);
      for (int k = 0; k < 3; ++k) {
        const float v = 0.12f + 0.28f * static_cast<float>(k);
        i.box({0.47f, v}, {0.53f, v + 0.14f}, kMain);
      }
      break;
    case Icon::Drift:  // a car sliding round a curve
      i.arc({0.5f, 0.2f}, 0.3f, 0.38f, 0.25f * kPi, 0.95f * kPi, kMain);
      i.place(iconShapes(Icon::Car), {0.4f, 0.02f}, {1.0f, 0.5f});
      break;
    case Icon::Parking:  // a "P" in a sign
      i.box({0.06f, 0.06f}, {0.94f, 0.94f}, kMain, 0.16f, 0.07f);
      i.box({0.3f, 0.2f}, {0.42f, 0.8f}, kMain);
      // The bowl is a ring sharing the stem's left edge at 0.3, so its left side merges into the
      // stem.
      i.box({0.3f, 0.44f}, {0.72f, 0.8f}, kMain, 0.18f, 0.11f);
      break;
    case Icon::Pine:  // a fir tree: three tiers of boughs over its trunk
      i.box({0.44f, 0.04f}, {0.56f, 0.24f}, kDetail);
      // Each tier starts below the tip of the one under it (0.4 against 0.56, 0.6 against 0.76),
      // so the boughs join into one outline.
      i.triangle({0.12f, 0.18f}, {0.88f, 0.18f}, {0.5f, 0.56f}, kMain);
      i.triangle({0.2f, 0.4f}, {0.8f, 0.4f}, {0.5f, 0.76f}, kMain);
      i.triangle({0.28f, 0.6f}, {0.72f, 0.6f}, {0.5f, 0.96f}, kMain);
      break;
  }
  return i;
}

}  // namespace content::ui
