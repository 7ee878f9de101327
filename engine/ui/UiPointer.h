#pragma once
// The player's pointer over the interface: where it is, what a press of its first button
// followed by a release over the same widget clicks, and which entry field that gave the
// keyboard. The window feeds it from the mouse and the scenario runner from `pointer-at` and
// `pointer-button`, so a scenario clicks exactly as a player does:
//
//   auto& pointer = engine::UiPointer::of(world);
//   pointer.moveTo({640, 360});      // screen pixels from the bottom-left corner, y up
//   pointer.button(0, true);
//   pointer.button(0, false);        // the control under the pointer is pressed next frame
//
// A click presses the widget under the pointer or the nearest of its parents that can be
// pressed (a button or a toggle); one on an entry field gives it the keyboard, and a click
// anywhere else takes the keyboard from the field that had it (its entry ends). While a test
// ad shows, a click on its close control closes it and every other click does nothing.
// Presses run at the start of the next frame, never between the frame's hooks, and only if
// what was pressed still exists then. Every button also reaches the world's input model.
// A click on a control that cannot be pressed (not interactable: a locked choice) is noted as
// a refusal, which the interface shows.
//
// Something that is held (engine/core/Object.h, Holdable: the HUD's pedals) is held from the
// frame after the first button goes down on it for as long as the button stays down and the
// pointer over it; sliding off lets it go, sliding back holds it again, and the button coming
// up lets it go (a click on it is still a click).
//
// What the pointer and the keyboard ask of the interface is a described action (UiAction),
// so that a recording can keep it and a replay ask for it again; so is holding and letting go.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"

namespace engine {

class InputField;

// One thing asked of the interface; it runs at the start of the next frame, and only if what
// it names still exists then.
struct UiAction {
  enum class Kind {
    Press,    // presses target, a button or a toggle
    EndEdit,  // the entry field target loses the keyboard: its entry ends
    Type,     // text goes on the end of the entry field target's text
    Erase,    // the last character of the entry field target's text goes
    CloseAd,  // the viewer closes the test ad on screen
    Hold,     // target, something held (a pedal), is held ...
    Release,  // ... and let go; the pointer does both itself and tells them (a replay queues them)
  };
  Kind kind = Kind::Press;
  Ref<Component> target;
  std::string text;
};

class UiPointer : public System {
 public:
  // The world's pointer.
  static UiPointer& of(World& world);

  // After every other service has started the frame.
  int order() const override { return 1 << 30; }
  void beginFrame() override;

  void moveTo(Vec2 screenPoint);
  void button(int n, bool down);
  Vec2 position() const { return position_; }
  bool hasPosition() const { return havePosition_; }
  // What the first button went down on while it is held, or none.
  GameObject* pressedObject() const { return pressed_.get(); }

  struct Refusal {
    Ref<GameObject> object;  // the control that refused the click
    double at = -1;          // when, in unscaled seconds
  };
  const Refusal& lastRefusal() const { return refusal_; }

  // The entry field that has the keyboard, if any; dropFocus takes it away without ending the entry.
  InputField* focus() const;
  void dropFocus() { focus_.reset(); }

  // The keyboard typing into the entry field that has it: a character (as UTF-8), the last
  // character erased, the entry ended (Return or the back key; the field loses the keyboard).
  // Each runs at the start of the next frame, in order with the pointer's presses.
  void type(std::string text);
  void erase();
  void endEntry();

  // Asks for an action (the pointer's own, or a replay's); every one is told to the listener,
  // and so is every hold and release the pointer makes (at the start of a frame, or as the
  // button goes down on something else).
  void queue(UiAction a);
  void setActionListener(std::function<void(const UiAction&)> l) { listener_ = std::move(l); }

  // Forgets the press in progress, the keyboard focus and the actions not yet run.
  void reset();

 private:
  void click(GameObject* target);
  void perform(const UiAction& a);
  void setHeld(bool on);

  Ref<Component> held_;      // the Holdable the first button went down on
  bool holding_ = false;     // it is held now
  bool buttonDown_ = false;  // the first button is down
  World* world_ = nullptr;
  Vec2 position_{0, 0};
  bool havePosition_ = false;
  Ref<GameObject> pressed_;  // what the first button went down on
  bool pressedAdClose_ = false;
  Ref<InputField> focus_;
  Refusal refusal_;
  std::vector<UiAction> pending_;
  std::function<void(const UiAction&)> listener_;
};

}  // namespace engine
