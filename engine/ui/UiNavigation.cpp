#include "engine/ui/UiNavigation.h"

#include <cmath>
#include <limits>
#include <vector>

#include "engine/render/Screen.h"
#include "engine/ui/UiLayout.h"

namespace engine {
namespace {

struct Control {
  GameObject* object;
  Vec2 centre;
};

Pressable* pressableOn(GameObject& o) {
  for (const auto& c : o.components())
    if (auto* p = dynamic_cast<Pressable*>(c.get())) return p;
  return nullptr;
}

bool within(const GameObject* o, const GameObject* ancestor) {
  for (; o; o = o->parent())
    if (o == ancestor) return true;
  return false;
}

// Every control a click could reach now.
std::vector<Control> reachable(const UiLayout& layout, float width, float height) {
  std::vector<Control> out;
  for (const UiLayout::Widget& w : layout.widgets) {
    GameObject* o = w.object.get();
    if (!o || !w.takesPointer) continue;
    Pressable* p = pressableOn(*o);
    if (!p || !p->navigable || !p->canPress()) continue;
    Vec2 c(w.rect.x + w.rect.width / 2, w.rect.y + w.rect.height / 2);
    if (c.x < 0 || c.y < 0 || c.x > width || c.y > height) continue;
    if (!within(layout.hit(c.x, c.y), o)) continue;  // covered by something over it
    out.push_back({o, c});
  }
  return out;
}

const Control* nearestTo(const std::vector<Control>& all, Vec2 p) {
  const Control* best = nullptr;
  float bestD = std::numeric_limits<float>::max();
  for (const Control& c : all) {
    float d = glm::length(c.centre - p);
    if (d < bestD) bestD = d, best = &c;
  }
  return best;
}

// The control the move from `from` along `dir` reaches: ahead of it, the straightest and nearest.
const Control* inDirection(const std::vector<Control>& all, const Control& from, Vec2 dir) {
  const Control* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  for (const Control& c : all) {
    if (c.object == from.object) continue;
    Vec2 d = c.centre - from.centre;
    float along = glm::dot(d, dir);
    if (along <= 1) continue;
    float aside = std::abs(d.x * dir.y - d.y * dir.x);
    float score = along + 2 * aside;
    if (score < bestScore) bestScore = score, best = &c;
  }
  return best;
}

}  // namespace

UiNavigation& UiNavigation::of(World& world) {
  UiNavigation& n = world.system<UiNavigation>();
  n.world_ = &world;
  return n;
}

Vec2 UiNavigation::direction(bool& freshPush) {
  freshPush = false;
  Input& in = world_->input();
  // Screen directions: y up.
  Vec2 dpad(0, 0);
  if (in.getGamepadButtonDown(GamepadButton::DpadUp)) dpad = {0, 1};
  if (in.getGamepadButtonDown(GamepadButton::DpadDown)) dpad = {0, -1};
  if (in.getGamepadButtonDown(GamepadButton::DpadLeft)) dpad = {-1, 0};
  if (in.getGamepadButtonDown(GamepadButton::DpadRight)) dpad = {1, 0};
  Vec2 stick(in.getGamepadAxis(GamepadAxis::LeftX), in.getGamepadAxis(GamepadAxis::LeftY));
  Vec2 dir(0, 0);
  if (std::abs(stick.x) >= kStickPress && std::abs(stick.x) >= std::abs(stick.y))
    dir = {stick.x > 0 ? 1.0f : -1.0f, 0};
  else if (std::abs(stick.y) >= kStickPress)
    dir = {0, stick.y > 0 ? 1.0f : -1.0f};
  Vec2 move(0, 0);
  if (dir != heldDirection_) {
    heldDirection_ = dir;
    heldFor_ = 0;
    nextRepeat_ = kRepeatDelay;
    freshPush = dir != Vec2(0, 0);
    move = dir;
  } else if (dir != Vec2(0, 0) && stickArmed_) {
    heldFor_ += world_->time().unscaledDeltaTime;
    if (heldFor_ >= nextRepeat_) {
      nextRepeat_ += kRepeatEvery;
      move = dir;
    }
  }
  return dpad != Vec2(0, 0) ? dpad : move;
}

void UiNavigation::beginFrame() {
  if (!world_) return;
  Input& in = world_->input();
  bool freshPush = false;
  Vec2 dir = direction(freshPush);
  const bool aDown = in.getGamepadButtonDown(GamepadButton::A), aUp = in.getGamepadButtonUp(GamepadButton::A);
  if (dir == Vec2(0, 0) && !aDown && !aUp && !selected_.live()) return;  // nothing to do: no layout needed

  const float width = static_cast<float>(screen::width()), height = static_cast<float>(screen::height());
  const UiLayout layout = layOutUi(*world_, width, height);
  if (layout.overlay.showing) {
    pressedOn_.reset();
    return;
  }
  const std::vector<Control> controls = reachable(layout, width, height);
  // A stick pushed while there was nothing to move through (steering the car) moves nothing
  // until it comes back to the middle.
  if (freshPush) stickArmed_ = !controls.empty();
  if (!stickArmed_ && dir == heldDirection_) dir = Vec2(0, 0);
  const Control* current = nullptr;
  for (const Control& c : controls)
    if (c.object == selected_.get()) current = &c;
  if (!current) selected_.reset();

  const Control centre{nullptr, {width / 2, height / 2}};
  if (dir != Vec2(0, 0) && !controls.empty()) {
    // The first move goes from the middle of the screen that way (or to what is nearest it).
    const Control* next = inDirection(controls, current ? *current : centre, dir);
    if (!next && !current) next = nearestTo(controls, centre.centre);
    if (next) selected_ = Ref<GameObject>(next->object);
  }
  if (controls.empty()) return;  // A is the ride's own (nitrous)
  if (aDown) {
    in.consumeGamepadButton(GamepadButton::A);
    pressedOn_ = selected_;
    if (!selected_.live()) {
      // Nothing picked yet: the only control is pressed; among several, A picks the one
      // nearest the middle and shows it, and the next A presses it.
      const Control* c = nearestTo(controls, centre.centre);
      if (c) selected_ = Ref<GameObject>(c->object);
      if (controls.size() == 1) pressedOn_ = selected_;
    }
  }
  if (aUp) {
    in.consumeGamepadButton(GamepadButton::A);
    GameObject* target = pressedOn_.get();
    pressedOn_.reset();
    if (target && target == selected_.get())
      if (Pressable* p = pressableOn(*target)) p->press();
  }
}

}  // namespace engine
