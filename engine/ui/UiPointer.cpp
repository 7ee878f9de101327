#include "engine/ui/UiPointer.h"

#include "engine/ads/Ads.h"
#include "engine/render/Screen.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UiLayout.h"

namespace engine {

UiPointer& UiPointer::of(World& world) {
  UiPointer& p = world.system<UiPointer>();
  p.world_ = &world;
  return p;
}

namespace {
// The Holdable on o or the nearest of its parents.
Component* holdableOf(GameObject* o) {
  for (; o; o = o->parent())
    for (const auto& c : o->components())
      if (dynamic_cast<Holdable*>(c.get())) return c.get();
  return nullptr;
}
}  // namespace

void UiPointer::beginFrame() {
  auto work = std::move(pending_);
  pending_.clear();
  for (auto& f : work) f();
  if (world_ && world_->input().focusLost()) {  // the window hears no release now
    buttonDown_ = false;
    pressed_.reset();
  }
  if (!held_.live()) {
    held_.reset();
    holding_ = false;
    return;
  }
  // Held while the button is down and the pointer over it (and no ad covers it).
  bool over = false;
  if (buttonDown_ && world_) {
    const UiLayout layout =
        layOutUi(*world_, static_cast<float>(screen::width()), static_cast<float>(screen::height()));
    over = holdableOf(layout.hit(position_.x, position_.y)) == held_.get();
  }
  setHeld(over);
  if (!buttonDown_) held_.reset();
}

void UiPointer::setHeld(bool on) {
  Component* c = held_.get();
  if (!c || on == holding_) return;
  holding_ = on;
  dynamic_cast<Holdable&>(*c).hold(on);
}

InputField* UiPointer::focus() const { return focus_.get(); }

void UiPointer::reset() {
  setHeld(false);
  held_.reset();
  buttonDown_ = false;
  pending_.clear();
  focus_.reset();
  pressed_.reset();
  pressedAdClose_ = false;
  refusal_ = {};
}

void UiPointer::moveTo(Vec2 p) {
  if (world_) {
    if (havePosition_) world_->input().pointerDelta(p.x - position_.x, p.y - position_.y);
    world_->input().pointerMoveTo(p);
  }
  position_ = p;
  havePosition_ = true;
}

void UiPointer::button(int n, bool down) {
  if (!world_) return;
  if (n >= 0 && n < 3) world_->input().pointerButton(n, down);
  if (n != 0) return;
  buttonDown_ = down;
  const Vec2 p = position_;
  const UiLayout layout = layOutUi(*world_, static_cast<float>(screen::width()), static_cast<float>(screen::height()));
  if (layout.ad.showing) {
    if (down) {
      pressedAdClose_ = layout.adClose.contains(p.x, p.y);
    } else if (pressedAdClose_ && layout.adClose.contains(p.x, p.y)) {
      later([w = world_] {
        if (auto* ads = w->findSystem<ads::AdSystem>()) ads->closeAd();
      });
      pressedAdClose_ = false;
    }
    pressed_.reset();
    return;
  }
  GameObject* target = layout.hit(p.x, p.y);
  if (down) {
    pressed_ = Ref<GameObject>(target);
    if (Component* h = holdableOf(target)) {
      if (held_.get() != h) setHeld(false);
      held_ = Ref<Component>(h);
    }
    return;
  }
  // A click is a press and a release over the same widget.
  if (target && pressed_.get() == target)
    click(target);
  else if (!target && focus_)
    click(nullptr);
  pressed_.reset();
}

void UiPointer::click(GameObject* target) {
  auto* field = target ? target->getComponent<InputField>() : nullptr;
  if (focus_ && focus_.get() != field) {
    later([f = focus_] {
      if (auto* old = f.get()) old->endEdit();  // the field loses the keyboard
    });
    focus_.reset();
  }
  if (!target) return;
  if (field) {
    if (field->interactable() && field->isActiveAndEnabled()) focus_ = Ref<InputField>(field);
    return;
  }
  for (GameObject* o = target; o; o = o->parent())
    for (const auto& c : o->components())
      if (auto* pressable = dynamic_cast<Pressable*>(c.get())) {
        if (!pressable->canPress()) refusal_ = {Ref<GameObject>(o), world_ ? world_->time().unscaledTime : 0};
        later([ref = Ref<Component>(c.get())] {
          // press() ignores it when hidden or not interactable by now.
          if (auto* live = ref.get(); live && !live->destroyed()) dynamic_cast<Pressable&>(*live).press();
        });
        return;
      }
}

}  // namespace engine
