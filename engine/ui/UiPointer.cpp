/*
 * Turns mouse and finger events into presses, text entry and holds on interface controls. Each
 * pointer has a contact, updated as its events arrive; going down and coming up are tested against
 * a fresh layout, and a completed click becomes an action in pending_ that the next beginFrame
 * runs in order. Holds take another path: beginFrame works out which contacts are still over what
 * they hold, and settleHolds compares that with holding_ and calls hold() directly. The world has
 * to be set through of() first, since button and touch do nothing without it.
 */
#include "engine/ui/UiPointer.h"

#include <algorithm>
#include <iterator>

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
  // UTF-8 continuation bytes have the form 10xxxxxx, so stepping back over them lands on the lead
  // byte: in "aé" (61 C3 A9) i goes from 2 to 1 and "a" is left.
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

// at() cannot miss: contacts_ starts with the kMouse entry and each erase skips it.
const UiPointer::Contact& UiPointer::mouse() const { return contacts_.at(kMouse); }

GameObject* UiPointer::fingerHit(const UiLayout& layout, Vec2 p) {
  return layout.touchHit(p.x, p.y, kFingerReach * screen::pixelRatio());
}

GameObject* UiPointer::hitFor(int id, const UiLayout& layout, Vec2 p) const {
  return id == kMouse ? layout.hit(p.x, p.y) : fingerHit(layout, p);
}

void UiPointer::beginFrame() {
  // The list is taken out first, so an action queued while these run waits for the next frame and
  // cannot disturb the loop.
  auto work = std::move(pending_);
  pending_.clear();
  for (const auto& a : work) perform(a);
  if (world_ && world_->input().focusLost()) {  // the window hears no release now
    Contact& m = contacts_[kMouse];
    m.down = false;
    // With pressed empty, a release that arrives later over a control does not count as a click.
    m.pressed.reset();
    for (auto& [id, c] : contacts_)
      if (id != kMouse) c.down = false;
  }
  // Each pointer holds what it went down on while it is down and over it (and no ad covers it).
  UiLayout layout;
  // One layout serves every contact, built only if one that is down still holds something, and
  // after the actions above so that it shows what they changed.
  bool laidOut = false;
  for (auto& [id, c] : contacts_) {
    if (!c.held.live()) {
      c.held.reset();
      c.over = false;
      continue;
    }
    c.over = false;
    if (c.down && world_) {
      if (!laidOut) {
        layout = layOutUi(*world_, static_cast<float>(screen::width()), static_cast<float>(screen::height()));
        laidOut = true;
      }
      // Comparing the holdable, not the widget hit, keeps the hold while the pointer moves between
      // children of one control.
      c.over = holdableOf(hitFor(id, layout, c.at)) == c.held.get();
    }
    if (!c.down) c.held.reset();
  }
  settleHolds();
  for (auto it = contacts_.begin(); it != contacts_.end();)  // fingers that came up are gone
    it = it->first != kMouse && !it->second.down ? contacts_.erase(it) : std::next(it);
}

// Two fingers on one pedal add a single entry to wanted, so when one leaves, the pedal is still
// wanted and gets no hold(false). Releases go out before new holds.
void UiPointer::settleHolds() {
  std::vector<Component*> wanted;
  for (const auto& [id, c] : contacts_)
    if (Component* h = c.over ? c.held.get() : nullptr; h && std::find(wanted.begin(), wanted.end(), h) == wanted.end())
      wanted.push_back(h);
  for (auto it = holding_.begin(); it != holding_.end();) {
    Component* h = it->get();
    if (h && std::find(wanted.begin(), wanted.end(), h) != wanted.end()) {
      ++it;
      continue;
    }
    it = holding_.erase(it);  // what is gone has nothing to let go
    if (!h) continue;
    // The listener is told directly: queue would also put the action in pending_ and run it a
    // second time.
    if (listener_) listener_({UiAction::Kind::Release, Ref<Component>(h), {}});
    dynamic_cast<Holdable&>(*h).hold(false);
  }
  for (Component* h : wanted) {
    if (std::find(holding_.begin(), holding_.end(), h) != holding_.end()) continue;
    holding_.push_back(Ref<Component>(h));
    if (listener_) listener_({UiAction::Kind::Hold, Ref<Component>(h), {}});
    dynamic_cast<Holdable&>(*h).hold(true);
  }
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
  // Handled ahead of the target check, since this kind carries no target.
  if (a.kind == UiAction::Kind::CloseAd) {
    if (world_)
      if (auto* source = world_->findSystemOffering<ModalOverlaySource>()) source->closeOverlay();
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

// The target is fixed here, so text already typed still goes to this field if the focus moves
// before the next frame.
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
  // With no contact over anything, settleHolds wants nothing, so what is held gets its hold(false)
  // and the listener its Release. The mouse keeps its place, so the next moveTo still has a point
  // to measure from.
  for (auto& [id, c] : contacts_) c.over = false;
  settleHolds();
  for (auto it = contacts_.begin(); it != contacts_.end();)
    it = it->first != kMouse ? contacts_.erase(it) : std::next(it);
  Contact& m = contacts_[kMouse];
  m.held.reset();
  m.down = false;
  m.pressed.reset();
  m.pressedAdClose = false;
  pending_.clear();
  focus_.reset();
  refusal_ = {};
}

void UiPointer::moveTo(Vec2 p) {
  Contact& m = contacts_[kMouse];
  if (world_) {
    // The first placement has no earlier point to measure from; after that, going from {640, 360}
    // to {650, 355} gives 10, -5.
    if (m.placed) world_->input().pointerDelta(p.x - m.at.x, p.y - m.at.y);
    world_->input().pointerMoveTo(p);
  }
  m.at = p;
  m.placed = true;
}

void UiPointer::button(int n, bool down) {
  if (!world_) return;
  if (n >= 0 && n < 3) world_->input().pointerButton(n, down);
  if (n != 0) return;
  Contact& m = contacts_[kMouse];
  if (down)
    goDown(kMouse, m);
  else
    goUp(kMouse, m, true);
}

void UiPointer::touch(int finger, TouchPhase phase, Vec2 p) {
  if (!world_ || finger < 1 || finger > kMaxFingers) return;
  auto it = contacts_.find(finger);
  const bool isDown = it != contacts_.end() && it->second.down;
  if (phase == TouchPhase::Down) {
    Contact& c = contacts_[finger];
    // goUp reads c.at, so it has to run before the new point is stored.
    if (isDown) goUp(finger, c, true);
    c.at = p;
    c.placed = true;
    goDown(finger, c);
    return;
  }
  if (!isDown) return;
  Contact& c = it->second;
  c.at = p;
  if (phase != TouchPhase::Move) goUp(finger, c, phase == TouchPhase::Up);
}

std::vector<UiPointer::Finger> UiPointer::fingers() const {
  std::vector<Finger> out;
  for (const auto& [id, c] : contacts_)
    if (id != kMouse && c.down) out.push_back({id, c.at, c.pressed.get()});
  return out;
}

void UiPointer::goDown(int id, Contact& c) {
  c.down = true;
  const Vec2 p = c.at;
  const UiLayout layout = layOutUi(*world_, static_cast<float>(screen::width()), static_cast<float>(screen::height()));
  if (layout.overlay.showing) {
    c.pressedAdClose = layout.overlayClose.contains(p.x, p.y);
    c.pressed.reset();
    return;
  }
  GameObject* target = hitFor(id, layout, p);
  c.pressed = Ref<GameObject>(target);
  // held outlives goUp until the next beginFrame, so coming up and going down again on the same
  // pedal within one frame leaves its hold unbroken. For a new one, beginFrame sets over and
  // starts the hold.
  if (Component* h = holdableOf(target); h && c.held.get() != h) {
    c.held = Ref<Component>(h);
    c.over = false;
    settleHolds();  // what it held before is let go now, unless another pointer holds it
  }
}

void UiPointer::goUp(int id, Contact& c, bool clicks) {
  c.down = false;
  const Vec2 p = c.at;
  const UiLayout layout = layOutUi(*world_, static_cast<float>(screen::width()), static_cast<float>(screen::height()));
  if (layout.overlay.showing) {
    if (clicks && c.pressedAdClose && layout.overlayClose.contains(p.x, p.y)) {
      queue({UiAction::Kind::CloseAd, {}, {}});
      c.pressedAdClose = false;
    }
    c.pressed.reset();
    return;
  }
  GameObject* target = hitFor(id, layout, p);
  // A click is a press and a release over the same widget.
  if (clicks) {
    if (target && c.pressed.get() == target)
      click(target);
    else if (!target && focus_)
      click(nullptr);
  }
  c.pressed.reset();
}

void UiPointer::click(GameObject* target) {
  auto* field = target ? target->getComponent<InputField>() : nullptr;
  // Queued ahead of the Press below, so the old field's entry ends before the button acts. A click
  // on the field that already has the keyboard queues nothing.
  if (focus_ && focus_.get() != field) {
    queue({UiAction::Kind::EndEdit, Ref<Component>(focus_.get()), {}});  // the field loses the keyboard
    focus_.reset();
  }
  if (!target) return;
  if (field) {
    if (field->interactable() && field->isActiveAndEnabled()) focus_ = Ref<InputField>(field);
    return;
  }
  // The walk stops at the first Pressable even if it cannot be pressed now: queue notes the
  // refusal, and parents further up are not tried.
  for (GameObject* o = target; o; o = o->parent())
    for (const auto& c : o->components())
      if (dynamic_cast<Pressable*>(c.get())) {
        queue({UiAction::Kind::Press, Ref<Component>(c.get()), {}});
        return;
      }
}

}  // namespace engine
