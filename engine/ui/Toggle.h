#pragma once
// An on/off switch. Every change of its state (a press flips it) runs its change list once:
// the scene bindings in order (a binding with passValue gets the new state), then the code
// listeners with the new state. Setting the state it already has changes nothing and runs nothing.
#include <vector>

#include "engine/core/Callbacks.h"
#include "engine/core/Object.h"
#include "engine/ui/BoundCall.h"

namespace engine {

class Toggle : public Component, public Pressable {
 public:
  std::vector<BoundCall> onValueChanged;
  CallbackList<bool> onValueChangedListeners;

  bool isOn() const { return isOn_; }
  void setIsOn(bool on);
  void setIsOnWithoutNotify(bool on) { isOn_ = on; }  // scene set-up: no callbacks

  bool interactable() const { return interactable_; }
  void setInteractable(bool on) { interactable_ = on; }

  bool canPress() const override;
  void press() override;  // flips the state

 private:
  bool isOn_ = false;
  bool interactable_ = true;
};

}  // namespace engine
