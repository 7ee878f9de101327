/*
 * Puts a ride's HUD together from the generic widgets, adding pedal inputs, captions and fixed
 * places on the screen. Each builder creates its objects under the parent it is given and returns
 * references for the caller to wire up; no click handler is set here. Positions count from the
 * anchored corner or edge, so x is negative on the right and y negative at the top. The
 * touch-screen test runs as a control is built, so an existing one keeps its size.
 */
#include "content/ui/RideHud.h"

#include "content/ui/Style.h"
#include "content/ui/Widgets.h"
#include "engine/render/Screen.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"
#include "engine/vehicles/PedalInput.h"

namespace content::ui {
namespace {

constexpr float kMargin = 20;
// The top-right row: on a touch screen its controls are a fingertip across on a phone (about
// 50 CSS pixels on one held sideways), with room for a fingertip's slip between them.
constexpr float kRoundSize = 68, kRoundStep = 80;
// Step less size is the gap between neighbours: 80 - 68 = 12 with a mouse, 108 - 92 = 16 on touch.
// Keep the step above the size or the controls overlap.
constexpr float kTouchRoundSize = 92, kTouchRoundStep = 108;
float roundSize() { return engine::screen::touchScreen() ? kTouchRoundSize : kRoundSize; }
float roundStep() { return engine::screen::touchScreen() ? kTouchRoundStep : kRoundStep; }

engine::Button& pedal(engine::Button& b, engine::Pedal which) {
  b.gameObject().addComponent<engine::PedalInput>().pedal = which;
  return b;
}

void caption(engine::World& w, engine::Button& b, const char* text) {
  heading(w, b.gameObject().name() + "Label", &b.gameObject(), kBottom, {0, 14}, {100, 24}, text, style::kCaption);
}

engine::Button& steering(engine::World& w, engine::GameObject& hud, const char* name, engine::Vec2 pos,
                         const char* sprite) {
  auto& b = button(w, name, &hud, kBottomLeft, pos, {150, 150}, "steer_hint");
  // Only the alpha is cleared, so raising it brings the hint up. The plate is 132 across inside
  // the 150 button, which leaves a ring 9 wide around it.
  b.gameObject().getComponent<engine::Image>()->color.a = 0;
  icon(w, std::string(name) + "Plate", &b.gameObject(), kCentre, {0, 0}, {132, 132}, sprite);
  return b;
}

}  // namespace

DrivingControls addDrivingControls(engine::World& w, engine::GameObject& hud) {
  DrivingControls c;
  c.gas = &pedal(button(w, "GasButton", &hud, kBottomRight, {-kMargin, kMargin}, {120, 180}, "pedal_gas"),
                 engine::Pedal::Gas);
  caption(w, *c.gas, "GAS");
  // The gas pedal covers 20 to 140 in from the right edge, so 156 leaves a gap of 16; widening the
  // gas means moving the brake too.
  c.brake = &pedal(button(w, "BrakeButton", &hud, kBottomRight, {-156, kMargin}, {140, 150}, "pedal_brake"),
                   engine::Pedal::Brake);
  caption(w, *c.brake, "BRAKE");
  c.left = &pedal(steering(w, hud, "LeftButton", {kMargin, kMargin}, "steer_left"), engine::Pedal::Left);
  c.right = &pedal(steering(w, hud, "RightButton", {186, kMargin}, "steer_right"), engine::Pedal::Right);
  return c;
}

engine::Button& addHudButton(engine::World& w, engine::GameObject& hud, const std::string& name, int slot,
                             const std::string& sprite) {
  // Slot 2 has its right edge at -20 - 2 × 80 = -180 with a mouse and at -20 - 2 × 108 = -236 on
  // touch.
  return button(w, name, &hud, kTopRight, {-kMargin - roundStep() * static_cast<float>(slot), -kMargin},
                {roundSize(), roundSize()}, sprite);
}

float hudRowBottom() { return kMargin + roundSize(); }

engine::GameObject& addPlate(engine::World& w, const std::string& name, engine::GameObject& parent, engine::Vec2 anchor,
                             engine::Vec2 pos, engine::Vec2 size) {
  auto& o = card(w, name, &parent, anchor, pos, size, style::kPlate);
  o.getComponent<engine::Image>()->raycastTarget = false;
  return o;
}

engine::Text& addPlateCaption(engine::World& w, const std::string& name, engine::GameObject& plate,
                              const std::string& text) {
  // Leaves 8 free on each side. sizeDelta is the full width only for a plate anchored at one
  // point, as addPlate() makes it, not for a stretched one.
  const float width = plate.getComponent<engine::UiRect>()->sizeDelta.x - 16;
  auto& c = label(w, name, &plate, kTop, {0, -6}, {width, 20}, text, style::kCaption);
  c.color = style::kInkMuted;
  return c;
}

engine::Text& addTimerPlate(engine::World& w, engine::GameObject& hud, const std::string& name) {
  auto& t = heading(w, name, &hud, kTop, {0, -kMargin}, {250, 100}, "", 34);
  // The plate shares the text's object, so one setActive() shows or hides both.
  auto& plate = t.gameObject().addComponent<engine::Image>();
  plate.sprite = style::kPlate;
  plate.raycastTarget = false;
  t.gameObject().setActive(false);
  return t;
}

ObjectivePanelParts addObjectivePanel(engine::World& w, engine::GameObject& hud, const std::string& title) {
  ObjectivePanelParts p;
  p.root = &fill(w, "ObjectivePanel", &hud);
  scrim(*p.root);
  p.card = &card(w, "ObjectivePanelCard", p.root, kCentre, {0, 0}, {760, 470}, "panel_objective");
  label(w, "ObjectiveCaption", p.card, kTop, {0, -30}, {600, 26}, "YOUR OBJECTIVE", style::kLabel).color =
      style::kInkMuted;
  // The title ends 124 below the card's top and the button starts 108 above its foot, which leaves
  // 470 - 124 - 108 = 238 for what goes between.
  heading(w, "ObjectiveTitle", p.card, kTop, {0, -60}, {680, 64}, title, 52);
  p.ok = &textButton(w, "ObjectiveOK", p.card, kBottom, {0, 32}, {280, 76}, "START", style::kButton, style::kHeading);
  return p;
}

}  // namespace content::ui
