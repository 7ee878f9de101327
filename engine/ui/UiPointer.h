#pragma once
// The player's pointers over the interface: the mouse and the fingers on a touch screen. For
// each: where it is, what going down followed by coming up over the same widget clicks, and
// which entry field a click gave the keyboard. The window feeds pointer 0 from the mouse, the
// browser feeds the fingers (pointers 1 to kMaxFingers), and the scenario runner both, from
// `pointer-at`, `pointer-button` and `pointer-touch`, so a scenario clicks exactly as a player
// does:
//
//   auto& pointer = engine::UiPointer::of(world);
//   pointer.moveTo({640, 360});      // screen pixels from the bottom-left corner, y up
//   pointer.button(0, true);
//   pointer.button(0, false);        // the control under the pointer is pressed next frame
//   pointer.touch(1, engine::TouchPhase::Down, {1200, 100});  // a finger on the gas ...
//   pointer.touch(2, engine::TouchPhase::Down, {80, 100});    // ... and one on the steering
//
// A click presses the widget under the pointer or the nearest of its parents that can be
// pressed (a button or a toggle); one on an entry field gives it the keyboard, and a click
// anywhere else takes the keyboard from the field that had it (its entry ends). While a test
// ad shows, a click on its close control closes it and every other click does nothing.
// Presses run at the start of the next frame, never between the frame's hooks, and only if
// what was pressed still exists then. The mouse's buttons also reach the world's input model
// (engine/core/Input.h); the fingers reach only the interface.
// A click on a control that cannot be pressed (not interactable: a locked choice) is noted as
// a refusal, which the interface shows.
//
// A finger is a pointer of its own: it goes down, moves and comes up (a click when it comes
// up over what it went down on) without touching what the mouse or another finger does, and
// a cancelled touch (the browser took it for a gesture) clicks nothing. A fingertip is
// larger than a mouse's point: a finger lands on a control smaller than kFingerReach CSS
// pixels (about 9 mm on a phone; screen::pixelRatio() turns them into screen pixels) also
// just beside it (UiLayout::touchHit).
//
// Something that is held (engine/core/Object.h, Holdable: the HUD's pedals) is held from the
// frame after a pointer (the mouse's first button, or a finger) goes down on it for as long
// as that pointer stays down and over it; sliding off lets it go, sliding back holds it
// again, and coming up lets it go (a click on it is still a click). Several pointers hold
// several things at once (gas and steering under two thumbs); a thing held by two pointers
// is let go when the last of them leaves it.
//
// What the pointer and the keyboard ask of the interface is a described action (UiAction),
// so that a recording can keep it and a replay ask for it again; so is holding and letting go.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"

namespace engine {

class InputField;
struct UiLayout;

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

// What a finger does: comes down, moves, comes up, or is taken away by the system (a
// cancelled touch clicks nothing).
enum class TouchPhase { Down, Move, Up, Cancel };

class UiPointer : public System {
 public:
  static constexpr int kMouse = 0;
  static constexpr int kMaxFingers = 10;     // fingers are pointers 1 to kMaxFingers
  static constexpr float kFingerReach = 48;  // CSS pixels: a fingertip's size, about 9 mm
  // The world's pointer.
  static UiPointer& of(World& world);

  // After every other service has started the frame.
  int order() const override { return 1 << 30; }
  void beginFrame() override;

  // The mouse: its place, and its buttons 0 to 2 (0 presses and holds controls).
  void moveTo(Vec2 screenPoint);
  void button(int n, bool down);
  Vec2 position() const { return mouse().at; }
  bool hasPosition() const { return mouse().placed; }
  // What the mouse's first button went down on while it is held, or none.
  GameObject* pressedObject() const { return mouse().pressed.get(); }

  // A finger, pointer 1 to kMaxFingers, at a point (screen pixels from the bottom-left corner,
  // y up). A finger that is not down ignores Move, Up and Cancel; a second Down of a finger
  // that is down is first its Up there. Other numbers are ignored.
  void touch(int finger, TouchPhase phase, Vec2 screenPoint);
  // The fingers down now, in order of their numbers: where each is and what it went down on.
  struct Finger {
    int id = 0;
    Vec2 at{0, 0};
    GameObject* pressed = nullptr;
  };
  std::vector<Finger> fingers() const;
  // The layout's hit for a finger at the point: grown to a fingertip (kFingerReach).
  static GameObject* fingerHit(const UiLayout& layout, Vec2 screenPoint);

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

  // Forgets the presses in progress (letting go of what they hold), the fingers, the keyboard
  // focus and the actions not yet run.
  void reset();

 private:
  // One pointer: the mouse's first button or a finger.
  struct Contact {
    Vec2 at{0, 0};
    bool placed = false;  // at has been set
    bool down = false;
    Ref<GameObject> pressed;  // what it went down on
    bool pressedAdClose = false;
    Ref<Component> held;  // the Holdable it went down on
    bool over = false;    // it is down over held
  };
  const Contact& mouse() const;
  void goDown(int id, Contact& c);
  void goUp(int id, Contact& c, bool clicks);
  GameObject* hitFor(int id, const UiLayout& layout, Vec2 p) const;
  // Holds what some pointer is down over and lets go of what none is, telling the listener.
  void settleHolds();
  void click(GameObject* target);
  void perform(const UiAction& a);

  World* world_ = nullptr;
  std::map<int, Contact> contacts_{{kMouse, Contact{}}};  // the mouse, then the fingers down
  std::vector<Ref<Component>> holding_;                   // what the pointers hold now, in order taken
  Ref<InputField> focus_;
  Refusal refusal_;
  std::vector<UiAction> pending_;
  std::function<void(const UiAction&)> listener_;
};

}  // namespace engine
