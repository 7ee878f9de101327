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
// The text without its last code point.
std::string dropLast(const std::string& s) {
  if (s.empty()) return s;
  std::size_t i = s.size() - 1;
  while (i > 0 && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) --i;
  return s.substr(0, i);
}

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
  for (const auto& a : work) perform(a);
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
  if (listener_) listener_({on ? UiAction::Kind::Hold : UiAction::Kind::Release, Ref<Component>(c), {}});
  dynamic_cast<Holdable&>(*c).hold(on);
}

void UiPointer::queue(UiAction a) {
  if (listener_) listener_(a);
  // A press on a control that cannot take it now is shown as refused (a replay's presses too).
  if (Component* c = a.target.get(); a.kind == UiAction::Kind::Press && c)
    if (auto* p = dynamic_cast<Pressable*>(c); p && !p->canPress())
      refusal_ = {Ref<GameObject>(&c->gameObject()), world_ ? world_->time().unscaledTime : 0};
  pending_.push_back(std::move(a));
}

void UiPointer::perform(const UiAction& a) {
  if (a.kind == UiAction::Kind::CloseAd) {
    if (world_)
      if (auto* ads = world_->findSystem<ads::AdSystem>()) ads->closeAd();
    return;
  }
  Component* live = a.target.get();
  if (!live || live->destroyed()) return;
  auto* field = dynamic_cast<InputField*>(live);
  switch (a.kind) {
    case UiAction::Kind::Press:
      // press() ignores it when hidden or not interactable by now.
      if (auto* p = dynamic_cast<Pressable*>(live)) p->press();
      break;
    case UiAction::Kind::EndEdit:
      if (field) field->endEdit();
      break;
    case UiAction::Kind::Type:
      if (field && field->interactable() && field->isActiveAndEnabled()) field->setText(field->text() + a.text);
      break;
    case UiAction::Kind::Erase:
      if (field) field->setText(dropLast(field->text()));
      break;
    case UiAction::Kind::Hold:
    case UiAction::Kind::Release:
      if (auto* h = dynamic_cast<Holdable*>(live)) h->hold(a.kind == UiAction::Kind::Hold);
      break;
    case UiAction::Kind::CloseAd:
      break;
  }
}

void UiPointer::type(std::string text) {
  if (focus_) queue({UiAction::Kind::Type, Ref<Component>(focus_.get()), std::move(text)});
}

void UiPointer::erase() {
  if (focus_) queue({UiAction::Kind::Erase, Ref<Component>(focus_.get()), {}});
}

void UiPointer::endEntry() {
  if (!focus_) return;
  queue({UiAction::Kind::EndEdit, Ref<Component>(focus_.get()), {}});
  focus_.reset();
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
      queue({UiAction::Kind::CloseAd, {}, {}});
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
    queue({UiAction::Kind::EndEdit, Ref<Component>(focus_.get()), {}});  // the field loses the keyboard
    focus_.reset();
  }
  if (!target) return;
  if (field) {
    if (field->interactable() && field->isActiveAndEnabled()) focus_ = Ref<InputField>(field);
    return;
  }
  for (GameObject* o = target; o; o = o->parent())
    for (const auto& c : o->components())
      if (dynamic_cast<Pressable*>(c.get())) {
        queue({UiAction::Kind::Press, Ref<Component>(c.get()), {}});
        return;
      }
}

}  // namespace engine
