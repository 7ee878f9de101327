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
  std::vector<BoundCall> onClick;  // scene bindings
  CallbackList<> onClickListeners;  // code listeners

  bool interactable() const { return interactable_; }
  void setInteractable(bool on) { interactable_ = on; }

  // Adds a scene binding: target's operation op, with or without a fixed argument.
  void bind(Component& target, std::string op) { onClick.emplace_back(Ref<Component>(&target), std::move(op)); }
  void bind(Component& target, std::string op, Value arg) {
    onClick.emplace_back(Ref<Component>(&target), std::move(op), std::move(arg));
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
