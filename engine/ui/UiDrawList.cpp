/*
 * Turns a laid-out interface into a flat list of boxes, triangles and texts, in the order they are
 * to be painted. The build first works out which controls are hovered or touched, then draws the
 * widgets in layout order, the selection frame, the immediate-mode labels and last the overlay. A
 * Painter appends the items, marking each with its owner and applying the widget's shift, while
 * colours come largely from the skin and widget measures are multiplied by the layout scale.
 * Coordinates run y up. The list is built from scratch on each call.
 */
#include "engine/ui/UiDrawList.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/FontFace.h"
#include "engine/ui/Image.h"
#include "engine/ui/ImmediateGui.h"
#include "engine/ui/InputField.h"
#include "engine/ui/MapView.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiPointer.h"
#include "engine/ui/UiSkin.h"

namespace engine {
namespace {

constexpr float kDefaultLabelSize = 16;
constexpr float kPi = 3.14159265358979f;
// A picture the skin does not know: a mid-tone panel tinted by its colour.
const Color kPictureBase{0.50f, 0.56f, 0.64f, 1};

// Multiplies channel by channel, so a white tint leaves a colour as it is and alphas combine.
Color mul(Color a, Color b) { return Color(a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a); }
Color withAlpha(Color c, float a) { return Color(c.r, c.g, c.b, c.a * a); }
// A state colour with zero alpha means the look defines none, and the normal fill stays.
Color orFill(Color state, Color fill) { return state.a > 0 ? state : fill; }
Rect moved(Rect r, Vec2 d) { return Rect{r.x + d.x, r.y + d.y, r.width, r.height}; }
// Sizes stop at 0: a width of 20 inset by 12 gives 0, not -4, and box() then draws nothing. A
// negative d grows the rectangle, as the refusal frame uses it.
Rect inset(Rect r, float d) {
  return Rect{r.x + d, r.y + d, std::max(0.0f, r.width - 2 * d), std::max(0.0f, r.height - 2 * d)};
}

// "button_ok" reads "OK", "pedal_gas" reads "PEDAL GAS".
std::string captionOf(const std::string& sprite) {
  // rfind with position 0 matches only at the start, so "my_button_ok" keeps its whole name.
  std::string c = sprite.rfind("button_", 0) == 0 ? sprite.substr(7) : sprite;
  for (char& ch : c) ch = ch == '_' ? ' ' : static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  return c;
}

// Searches the object and its active descendants. A control with a label of its own gets no
// caption made from its sprite name.
bool hasText(const GameObject& o) {
  if (o.getComponent<Text>()) return true;
  for (const GameObject* c : o.children())
    if (c->activeSelf() && hasText(*c)) return true;
  return false;
}

// The control an object belongs to: itself or its nearest parent with a button or a toggle.
const GameObject* controlOf(const GameObject* o) {
  // A null start falls straight through to null, so the result of a hit test can be passed in
  // directly.
  for (; o; o = o->parent())
    if (o->getComponent<Button>() || o->getComponent<Toggle>()) return o;
  return nullptr;
}

// On an object with both components the button decides. A component that is switched off makes its
// control inactive too.
bool interactable(const GameObject& control) {
  if (auto* b = control.getComponent<Button>()) return b->interactable() && b->enabled();
  if (auto* t = control.getComponent<Toggle>()) return t->interactable() && t->enabled();
  return true;
}

// Made anew for each widget, because shift, angle and pivot stay in force for the shapes that
// follow once they are set.
class Painter {
 public:
  Painter(UiDrawList& list, const GameObject* owner) : list_(list), owner_(owner) {}

  void box(Rect r, Color c, float radius = 0, float border = 0) {
    // Clear or empty boxes are dropped here, so callers can pass plates and fills without testing
    // them first.
    if (c.a <= 0 || r.width <= 0 || r.height <= 0) return;
    if (angle != 0) {  // a turned box is two triangles (square corners)
      const Vec2 p0(r.x, r.y), p1(r.x + r.width, r.y), p2(r.x + r.width, r.y + r.height), p3(r.x, r.y + r.height);
      tri(p0, p1, p2, c);
      tri(p0, p2, p3, c);
      return;
    }
    UiDraw d;
    d.kind = UiDraw::Kind::Box;
    d.owner = Ref<GameObject>(const_cast<GameObject*>(owner_));
    d.color = c;
    d.rect = moved(r, shift);
    // Capped at half the shorter side, which is where the ends become round: radius 50 on a 100 x
    // 20 box becomes 10.
    d.radius = std::min(radius, std::min(r.width, r.height) / 2);
    d.border = border;
    list_.items.push_back(std::move(d));
  }
  void tri(Vec2 a, Vec2 b, Vec2 c, Color col) {
    if (col.a <= 0) return;
    UiDraw d;
    d.kind = UiDraw::Kind::Triangle;
    d.owner = Ref<GameObject>(const_cast<GameObject*>(owner_));
    d.color = col;
    // The shift is added after the turn, so a held or shaking control moves along the screen's
    // axes whatever its angle.
    d.a = turned(a) + shift;
    d.b = turned(b) + shift;
    d.c = turned(c) + shift;
    list_.items.push_back(std::move(d));
  }
  // A straight stroke from p to q.
  void segment(Vec2 p, Vec2 q, float width, Color c) {
    Vec2 d = q - p;
    float len = std::sqrt(d.x * d.x + d.y * d.y);
    // Two equal points have no direction, and dividing by len would give NaN corners.
    if (len <= 0) return;
    // n is the perpendicular, half the width long: from (0, 0) to (10, 0) at width 4 it is (0, 2),
    // so the stroke spans y from -2 to 2.
    Vec2 n(-d.y / len * width / 2, d.x / len * width / 2);
    tri(p + n, p - n, q - n, c);
    tri(p + n, q - n, q + n, c);
  }
  // A ring segment between radii r0 and r1, from angle a0 to a1 (radians, counter-clockwise).
  void arc(Vec2 centre, float r0, float r1, float a0, float a1, Color c) {
    // A full circle takes 48 steps and shorter arcs a matching share, with at least 4 so that a
    // small arc still looks curved.
    const int steps = std::max(4, static_cast<int>(std::abs(a1 - a0) / (2 * kPi) * 48));
    for (int i = 0; i < steps; ++i) {
      float t0 = a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(steps);
      float t1 = a0 + (a1 - a0) * static_cast<float>(i + 1) / static_cast<float>(steps);
      Vec2 i0 = centre + Vec2(std::cos(t0), std::sin(t0)) * r0, o0 = centre + Vec2(std::cos(t0), std::sin(t0)) * r1;
      Vec2 i1 = centre + Vec2(std::cos(t1), std::sin(t1)) * r0, o1 = centre + Vec2(std::cos(t1), std::sin(t1)) * r1;
      tri(i0, o0, o1, c);
      // With r0 at 0 both inner points are the centre, so the second triangle would have no area;
      // the first alone makes the pie slice.
      if (r0 > 0) tri(i0, o1, i1, c);
    }
  }
  // Text moves with shift but is not turned by angle, unlike the boxes and triangles.
  void text(const std::string& s, Rect r, float size, FontStyle style, TextAnchor anchor, Color c, bool wrap = true) {
    if (s.empty() || size <= 0 || c.a <= 0) return;
    UiDraw d;
    d.kind = UiDraw::Kind::Text;
    d.owner = Ref<GameObject>(const_cast<GameObject*>(owner_));
    d.color = c;
    d.rect = moved(r, shift);
    d.text = s;
    d.size = size;
    d.style = style;
    d.anchor = anchor;
    d.wrap = wrap;
    list_.items.push_back(std::move(d));
  }

  Vec2 shift{0, 0};  // every shape moves by this (a held control sinks, a refusing one shakes)
  float angle = 0;   // shapes turn by this about the pivot (radians, counter-clockwise)
  Vec2 pivot{0, 0};

 private:
  // Turns counter-clockwise with y up: at a quarter turn, a point one unit right of the pivot goes
  // to one unit above it.
  Vec2 turned(Vec2 p) const {
    if (angle == 0) return p;
    const float c = std::cos(angle), s = std::sin(angle);
    const Vec2 d = p - pivot;
    return pivot + Vec2(d.x * c - d.y * s, d.x * s + d.y * c);
  }
  UiDrawList& list_;
  const GameObject* owner_;
};

// An icon fitted into the square centred in r, its shapes in the main or the detail ink.
void drawIcon(Painter& p, const UiIcon& icon, Rect r, float fraction, Color main, Color detail) {
  // The square takes its side from the shorter edge, so the icon keeps its proportions: in 100 x
  // 40 at fraction 0.5 the side is 20, placed 40 from the left and 10 from the bottom.
  const float side = std::min(r.width, r.height) * fraction;
  const Rect sq{r.x + (r.width - side) / 2, r.y + (r.height - side) / 2, side, side};
  auto P = [&](Vec2 u) { return Vec2(sq.x + u.x * side, sq.y + u.y * side); };
  for (const UiShape& s : icon.shapes) {
    const Color ink = s.ink == UiShape::Ink::Main ? main : detail;
    switch (s.kind) {
      case UiShape::Kind::Box:
        // a and b are opposite corners, in fractions of the square like the other lengths. The
        // width is passed on as the border, so 0 gives a filled box.
        p.box(Rect{sq.x + s.a.x * side, sq.y + s.a.y * side, (s.b.x - s.a.x) * side, (s.b.y - s.a.y) * side}, ink,
              s.radius * side, s.width * side);
        break;
      case UiShape::Kind::Triangle:
        p.tri(P(s.a), P(s.b), P(s.c), ink);
        break;
      case UiShape::Kind::Stroke:
        p.segment(P(s.a), P(s.b), s.width * side, ink);
        break;
      case UiShape::Kind::Arc:
        p.arc(P(s.a), s.radius * side, s.outer * side, s.from, s.to, ink);
        break;
    }
  }
}

// The test ad's own close cross.
const UiIcon& overlayCloseCross() {
  // Built on the first call and reused afterwards; callers get a reference to the one copy.
  static const UiIcon cross = [] {
    UiIcon i;
    i.stroke({0.2f, 0.2f}, {0.8f, 0.8f}, 0.15f, UiShape::Ink::Main);
    i.stroke({0.2f, 0.8f}, {0.8f, 0.2f}, 0.15f, UiShape::Ink::Main);
    return i;
  }();
  return cross;
}

// The part of r a fill fraction shows, for the straight fills.
Rect filledPart(const Image& img, Rect r) {
  // As y runs up, a vertical fill grows from the bottom; the others grow from the left, radial
  // methods included.
  const float f = img.fillAmount();
  if (img.fillMethod == FillMethod::Vertical) return Rect{r.x, r.y, r.width, r.height * f};
  return Rect{r.x, r.y, r.width * f, r.height};
}

// A picture's colour over the rectangle, honouring its fill fraction (a radial fill is a pie
// slice clockwise from the top).
void fill(Painter& p, const Image& img, Rect r, Color c, float radius) {
  const float f = img.fillAmount();
  // A full picture is a box whatever its method, so a radial one then covers its corners and keeps
  // its rounding.
  if (f >= 1) {
    p.box(r, c, radius);
    return;
  }
  if (f <= 0) return;
  switch (img.fillMethod) {
    case FillMethod::Horizontal:
    case FillMethod::Vertical:
      p.box(filledPart(img, r), c, radius);
      break;
    default: {
      const float span = img.fillMethod == FillMethod::Radial90    ? kPi / 2
                         : img.fillMethod == FillMethod::Radial180 ? kPi
                                                                   : 2 * kPi;
      const Vec2 centre(r.x + r.width / 2, r.y + r.height / 2);
      // The end angle stays at the top and the start moves back clockwise: Radial180 at 0.5 runs
      // from 0 to a quarter turn, the upper right quarter. The slice stays inside the largest
      // circle that fits.
      p.arc(centre, 0, std::min(r.width, r.height) / 2, kPi / 2 - span * f, kPi / 2, c);
    }
  }
}

// What the widgets of one build share. The references must outlive the build; hovered and touched
// name controls, not the child objects that were hit.
struct Context {
  World& world;
  const UiLayout& layout;
  const UiPointerView& pointer;
  const UiSkin& skin;
  const GameObject* hovered = nullptr;
  std::vector<const GameObject*> touched;  // controls a finger is down on and over
};

// Draws the parts an object has in a fixed order, picture first and refusal frame last, so a text
// lies over its picture. State comes from the control the object belongs to, so a label inside a
// button sinks, shakes and dims along with it.
void drawWidget(const Context& cx, GameObject& o, Rect r, UiDrawList& list) {
  const float s = cx.layout.scale;
  Painter p(list, &o);
  const GameObject* control = controlOf(&o);
  const bool live = control ? interactable(*control) : true;
  // A mouse press shows only while the pointer is still over the control it began on; sliding off
  // lifts it again. Fingers were tested the same way when touched was filled.
  const bool held = control && live &&
                    ((cx.pointer.pressed && controlOf(cx.pointer.pressed) == control && cx.hovered == control) ||
                     std::find(cx.touched.begin(), cx.touched.end(), control) != cx.touched.end());
  const bool hover = control && live && cx.hovered == control && !held;
  const bool refusing = control && cx.pointer.refused == control && cx.pointer.refusedAgo < kRefusalSeconds;
  // Two reference units down, as y runs up.
  if (held) p.shift = Vec2(0, -2 * s);
  if (refusing) {
    const double t = cx.pointer.refusedAgo;
    // Added to x only, so a sink set above is kept. The swing starts at up to 7 units and shrinks
    // evenly to 0 at kRefusalSeconds, which lets the shake end without a jump.
    p.shift.x += static_cast<float>(std::sin(t * 48) * 7 * s * (1 - t / kRefusalSeconds));
  }

  if (auto* img = o.getComponent<Image>(); img && img->enabled() && img->color.a > 0) {
    const Look* look = img->sprite.empty() ? nullptr : cx.skin.find(img->sprite);
    if (img->sprite.empty()) {
      fill(p, *img, r, img->color, 0);
    } else if (!look) {
      const Color c = mul(kPictureBase, img->color);
      fill(p, *img, r, c, 4 * s);
      // The frame goes round the whole rectangle even when the fill covers only part of it, so a
      // partly filled picture still shows its full extent.
      p.box(r, Color(c.r * 0.55f, c.g * 0.55f, c.b * 0.55f, c.a), 4 * s, 2 * s);
      if ((o.getComponent<Button>() || o.getComponent<Toggle>()) && !hasText(o))
        p.text(captionOf(img->sprite), inset(r, 4 * s), std::clamp(r.height * 0.28f, 12.0f * s, 30.0f * s),
               FontStyle::Bold, TextAnchor::MiddleCenter, Color(1, 1, 1, c.a));
    } else {
      // A look that takes no tint still follows the image's alpha, so fading the image out works
      // for it too.
      const Color tint = look->tint ? img->color : Color(1, 1, 1, img->color.a);
      const float radius = look->radius * s;
      Color face = look->fill;
      if (look->kind == Look::Kind::Button) {
        // State colours replace the fill before the tint is applied, so a tinted button stays
        // tinted in every state.
        if (!live)
          face = orFill(look->disabled, face);
        else if (held)
          face = orFill(look->pressed, face);
        else if (hover)
          face = orFill(look->hover, face);
      }
      face = mul(face, tint);
      switch (look->kind) {
        case Look::Kind::Panel:
        case Look::Kind::Button:
          // Dropped while held: with the face moved down, the missing shadow makes the button look
          // pushed in.
          if (look->shadow && !held) p.box(moved(r, Vec2(0, -4 * s)), Color(0, 0, 0, 0.35f * face.a), radius);
          fill(p, *img, r, face, radius);
          if (look->edgeWidth > 0) p.box(r, withAlpha(look->edge, tint.a), radius, look->edgeWidth * s);
          break;
        case Look::Kind::Outline:
          // At least 1 pixel, because a small scale could bring the border near 0, and a border of
          // 0 is how filled boxes are asked for.
          p.box(r, face, radius, std::max(1.0f, look->edgeWidth * s));
          break;
        case Look::Kind::Gauge:
          p.box(r, withAlpha(look->track, tint.a), radius);
          // The bar lies over a full-size track, so the unfilled part stays visible.
          if (img->fillAmount() > 0) p.box(filledPart(*img, r), face, radius);
          if (look->edgeWidth > 0) p.box(r, withAlpha(look->edge, tint.a), radius, look->edgeWidth * s);
          break;
        case Look::Kind::Icon:
          break;
      }
      if (!look->icon.empty()) {
        // An icon on its own turns with its object (a heading marker).
        if (look->kind == Look::Kind::Icon) {
          // Set after the switch above, so it affects no shape of the body. The object's angle is
          // in degrees, the painter's in radians.
          p.angle = glm::radians(o.transform().localEulerAngles().z);
          p.pivot = Vec2(r.x + r.width / 2, r.y + r.height / 2);
        }
        // Only a standalone icon takes the tint's colour; an icon on a panel or button keeps its
        // own and takes just the alpha.
        Color main = look->kind == Look::Kind::Icon ? mul(look->iconColor, tint) : withAlpha(look->iconColor, tint.a);
        if (look->kind == Look::Kind::Button && !live) main = withAlpha(cx.skin.disabledText, tint.a);
        drawIcon(p, look->icon, r, look->iconSize, main, withAlpha(look->iconDetail, tint.a));
      }
    }
  }
  if (auto* raw = o.getComponent<RawImage>(); raw && raw->enabled()) {
    p.box(r, raw->texture.empty() ? raw->color : mul(kPictureBase, raw->color));
    // box() may have added nothing, so the last item's owner is checked before it is marked;
    // otherwise an earlier widget's item could be flagged as a picture.
    if (!raw->texture.empty() && !list.items.empty() && list.items.back().owner.get() == &o)
      list.items.back().picture = true;
  }
  if (auto* map = o.getComponent<MapView>(); map && map->enabled()) {
    auto at = [&](Vec2 u) { return Vec2(r.x + u.x * r.width, r.y + u.y * r.height); };
    const std::size_t n = map->line.size();
    // Four points make three segments when open and four when closed, the last wrapping to point
    // 0. Two points never close, as the way back would cover the same stroke. Writing i + 1 < n
    // keeps an empty line from wrapping below zero.
    for (std::size_t i = 0; i + 1 < n || (map->closed && n > 2 && i < n); ++i)
      p.segment(at(map->line[i]), at(map->line[(i + 1) % n]), map->lineWidth * s, map->lineColor);
    for (std::size_t i = 0; i < n; ++i) {  // round joints
      const Vec2 c = at(map->line[i]);
      const float h = map->lineWidth * s / 2;
      p.box(Rect{c.x - h, c.y - h, 2 * h, 2 * h}, map->lineColor, h);
    }
    for (const auto& d : map->dots) {
      const Vec2 c = at(d.at);
      const float h = d.size * s / 2;
      // A dark rim one unit wider all round keeps a dot readable on a line of similar colour: at
      // scale 1, size 10 gets a rim 12 across.
      p.box(Rect{c.x - h - s, c.y - h - s, 2 * (h + s), 2 * (h + s)}, Color(0, 0, 0, 0.6f * d.color.a), h + s);
      p.box(Rect{c.x - h, c.y - h, 2 * h, 2 * h}, d.color, h);
    }
  }
  if (auto* field = o.getComponent<InputField>(); field && field->enabled()) {
    const bool caret = field == cx.pointer.focus;
    const float size = std::clamp(r.height * 0.45f, 10.0f * s, 36.0f * s);
    const Rect inner = inset(r, 12 * s);
    const Color ink(0.07f, 0.08f, 0.11f, 1);
    // Uses the full height, not the inset one, so that a low field still centres its text.
    // Wrapping is off to keep the entry from breaking at spaces.
    p.text(field->text(), Rect{inner.x, r.y, inner.width, r.height}, size, FontStyle::Normal, TextAnchor::MiddleLeft,
           ink, false);
    if (caret) {
      p.box(r, cx.skin.caret, 6 * s, 3 * s);
      // Shown for the first 0.6 of each second: at 3.5 it is visible, at 3.7 hidden.
      if (std::fmod(cx.pointer.now, 1.0) < 0.6) {
        // Measured in the same face and size as the text above, so the caret follows the last
        // character. Text longer than the field leaves it at the inner right edge.
        const float x = inner.x + uiFont().width(field->text(), size) + 2 * s;
        p.box(Rect{std::min(x, inner.x + inner.width), r.y + r.height * 0.22f, 2 * s, r.height * 0.56f}, ink);
      }
    }
  }
  if (auto* text = o.getComponent<Text>(); text && text->enabled()) {
    const float size = static_cast<float>(std::max(1, text->fontSize)) * s;
    const float minSize = static_cast<float>(std::max(0, text->minFontSize)) * s;
    // Both sizes are already scaled, so the fit is tested in the pixels the text is drawn in, with
    // the same face.
    const float shown = uiFont(text->fontStyle).fitSize(text->text, r, size, minSize);
    p.text(text->text, r, shown, text->fontStyle, text->alignment,
           live ? text->color : withAlpha(cx.skin.disabledText, text->color.a));
  }
  if (auto* toggle = o.getComponent<Toggle>(); toggle && toggle->enabled()) {
    // The switch at the right end: a track with its knob, at the right while on.
    const float h = std::min(r.height * 0.5f, 30 * s), w = 1.8f * h;
    // For 200 x 60 at scale 1: h is 30, w 54, and the track starts at 132. The knob is 24 wide, at
    // 135 when off and 159 when on, leaving 3 units at either end.
    const Rect track{r.x + r.width - w - 14 * s, r.y + (r.height - h) / 2, w, h};
    p.box(track, toggle->isOn() ? cx.skin.toggleOn : cx.skin.toggleOff, h / 2);
    const float k = h - 6 * s;
    const float kx = toggle->isOn() ? track.x + track.width - k - 3 * s : track.x + 3 * s;
    p.box(Rect{kx, track.y + 3 * s, k, k}, cx.skin.toggleKnob, k / 2);
  }
  // Only the control itself gets the frame; without the second test each child label would draw
  // one as well.
  if (refusing && control == &o) p.box(inset(r, -3 * s), cx.skin.refusedEdge, 10 * s, 3 * s);
}

// Positions are fractions of the screen height measured from the bottom, so the title lies above
// the detail and the countdown below both. The items have no owner, as no widget stands behind
// them.
void drawOverlay(const UiLayout& layout, UiDrawList& list) {
  const ModalOverlay& overlay = layout.overlay;
  const float W = layout.width, H = layout.height;
  Painter p(list, nullptr);
  p.box({0, 0, W, H}, Color(0.05f, 0.05f, 0.08f, 0.96f));
  p.text(overlay.title, {0, H * 0.45f, W, H * 0.2f}, 64, FontStyle::Bold, TextAnchor::MiddleCenter, Color(1, 1, 1, 1));
  p.text(overlay.detail, {0, H * 0.35f, W, H * 0.1f}, 22, FontStyle::Normal, TextAnchor::MiddleCenter,
         Color(0.8f, 0.8f, 0.8f, 1));
  // Rounded up, so 4.2 seconds left reads 5 and 0 appears only once the time has run out.
  int left = static_cast<int>(std::ceil(overlay.secondsLeft));
  p.text(std::to_string(left) + " s", {0, H * 0.28f, W, H * 0.07f}, 20, FontStyle::Normal, TextAnchor::MiddleCenter,
         Color(0.75f, 0.75f, 0.75f, 1));
  if (!layout.overlayCloseShown) return;
  p.box(layout.overlayClose, Color(0.9f, 0.9f, 0.9f, 1), 8);
  drawIcon(p, overlayCloseCross(), layout.overlayClose, 0.6f, Color(0.1f, 0.1f, 0.1f, 1), Color(0, 0, 0, 0));
}

}  // namespace

// Takes the pointer state once into a plain view, so every widget of a build sees the same
// positions, clock and refusal age.
UiPointerView UiPointerView::of(World& world) {
  UiPointerView v;
  UiPointer& p = UiPointer::of(world);
  v.present = p.hasPosition();
  v.at = p.position();
  v.pressed = p.pressedObject();
  for (const UiPointer::Finger& f : p.fingers()) v.touches.push_back({f.at, f.pressed});
  v.focus = p.focus();
  v.now = world.time().unscaledTime;
  if (const GameObject* r = p.lastRefusal().object.get()) {
    v.refused = r;
    v.refusedAgo = world.time().unscaledTime - p.lastRefusal().at;
  }
  return v;
}

UiDrawList buildUiDrawList(World& world, const UiLayout& layout, const UiPointerView& pointer) {
  UiDrawList list;
  Context cx{world, layout, pointer, uiSkin()};
  // No control lights up under an overlay, since the pointer cannot reach it there.
  if (pointer.present && !layout.overlay.showing) cx.hovered = controlOf(layout.hit(pointer.at.x, pointer.at.y));
  // A finger counts only while it is over the control it went down on. Controls are compared, not
  // objects, so sliding from a button's label to its face keeps it held.
  for (const UiPointerView::Touch& t : pointer.touches)
    if (const GameObject* c = t.pressed ? controlOf(t.pressed) : nullptr;
        c && controlOf(UiPointer::fingerHit(layout, t.at)) == c)
      cx.touched.push_back(c);
  for (const auto& w : layout.widgets)
    if (GameObject* o = w.object.get()) drawWidget(cx, *o, w.rect, list);
  // The control the gamepad has selected: a bright frame around it.
  if (layout.hasSelection) {
    Painter frame(list, nullptr);
    const float t = 4 * layout.scale;
    const Rect& r = layout.selection;
    // Grown by its own thickness on each side so that the frame surrounds the control: at scale 2
    // it is 8 thick and the box 16 wider and higher.
    frame.box(Rect{r.x - t, r.y - t, r.width + 2 * t, r.height + 2 * t}, cx.skin.selection, 12 * layout.scale, t);
  }

  // Immediate-mode labels measure from the top-left corner, y down, in pixels.
  Painter p(list, nullptr);
  for (const gui::Label& l : gui::shownLabels()) {
    // Flips to y up by finding the label's bottom edge: on a 720 high screen, y 10 and height 30
    // give 680.
    const Rect r{l.rect.x, layout.height - l.rect.y - l.rect.height, l.rect.width, l.rect.height};
    const float size = l.style.fontSize > 0 ? static_cast<float>(l.style.fontSize) : kDefaultLabelSize;
    // The default plate is clear, and box() then adds nothing.
    p.box(r, l.style.plate, r.height / 4);
    p.text(l.text, r, size, FontStyle::Normal, l.style.anchor, l.style.color);
  }
  // The overlay (a test ad) holds the whole screen until it ends or the viewer closes it.
  if (layout.overlay.showing) drawOverlay(layout, list);
  return list;
}

}  // namespace engine
