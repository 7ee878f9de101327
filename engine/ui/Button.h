#pragma once
// A push button. Pressing it (a tap in the client, `click` in a scenario) runs its click list:
// first the calls bound in the scene, in order, then the listeners added by code, in order.
// A button that is hidden, disabled or not interactable ignores presses.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Callbacks.h"
#include "engine/core/Object.h"
#include "engine/ui/BoundCall.h"

namespace engine {

class Button : public Component, public Pressable {
 public:
  std::vector<BoundCall> onClick;   // scene bindings
  CallbackList<> onClickListeners;  // code listeners

  bool interactable() const { return interactable_; }
  void setInteractable(bool on) { interactable_ = on; }

  // Adds a scene binding: target's registered operation, named by its member, with or without
  // a fixed argument (see engine/ui/BoundCall.h).
  template <class T, class R, class C>
  void bind(T& target, R (C::*op)(), std::source_location where = std::source_location::current()) {
    onClick.emplace_back(target, op, where);
  }
  template <class T, class R, class C, class A>
  void bind(T& target, R (C::*op)(A), Value arg, std::source_location where = std::source_location::current()) {
    onClick.emplace_back(target, op, std::move(arg), where);
  }

  bool canPress() const override;
  void press() override;
  // Runs the click list as a press does, whether or not the button could be pressed now
  // (code that "clicks" a button on the player's behalf).
  void invokeClick();

 private:
  bool interactable_ = true;
};

}  // namespace engine
