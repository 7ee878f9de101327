/*
 * Turns input events and interface actions into lists of words and back again. The recorder uses
 * the writing half, and both readers check the number of words before they take a value from them.
 * Each reader fills a local copy and assigns it to its output as the last step, so words that are
 * refused leave the caller's event unchanged. Input events stand on their own, while an interface
 * action names a control by object path and component number and can be read only against a world
 * that holds that control.
 */
#include "engine/automation/RecordedEvents.h"

#include <cmath>
#include <limits>

#include "engine/automation/ObjectPath.h"
#include "engine/automation/Recording.h"
#include "engine/core/World.h"

namespace engine::automation {
namespace {

const char* uiKind(UiAction::Kind k) {
  switch (k) {
    case UiAction::Kind::Press:
      return "press";
    case UiAction::Kind::EndEdit:
      return "end-edit";
    case UiAction::Kind::Type:
      return "type";
    case UiAction::Kind::Erase:
      return "erase";
    case UiAction::Kind::CloseAd:
      return "close-ad";
    case UiAction::Kind::Hold:
      return "hold";
    case UiAction::Kind::Release:
      return "release";
  }
  return "?";
}

// Takes digits only, so a sign or a space is refused. The limit of nine characters keeps the sum
// at 999,999,999 or less, so it cannot overflow before the range is checked.
bool whole(const std::string& s, long long lo, long long hi, long long& out) {
  if (s.empty() || s.size() > 9) return false;
  long long v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  if (v < lo || v > hi) return false;
  out = v;
  return true;
}

// A number the input model holds (a float): converting a double past its range is undefined.
bool single(const std::string& s, double& out) {
  // parseExact has already refused infinities and NaN, so only the size is left to check. On a
  // number too large for a float, out has been written although the result is false.
  return parseExact(s, out) && std::fabs(out) <= std::numeric_limits<float>::max();
}

// Expects the coordinates as the third and fourth of exactly four words. They were floats widened
// to double when written, so narrowing them here gives back the same values.
bool pair(const Words& w, Vec2& out) {
  double x, y;
  if (w.size() != 4 || !single(w[2], x) || !single(w[3], y)) return false;
  out = Vec2(static_cast<float>(x), static_cast<float>(y));
  return true;
}

}  // namespace

Words inputWords(const InputFeed& f) {
  switch (f.kind) {
    case InputFeed::Kind::KeyDown:
      return {"key", "down", keyName(f.key)};
    case InputFeed::Kind::KeyUp:
      return {"key", "up", keyName(f.key)};
    case InputFeed::Kind::KeyPress:
      return {"key", "press", keyName(f.key)};
    case InputFeed::Kind::PointerDelta:
      return {"pointer", "delta", exactText(f.value.x), exactText(f.value.y)};
    case InputFeed::Kind::PointerMove:
      return {"pointer", "move", exactText(f.value.x), exactText(f.value.y)};
    case InputFeed::Kind::PointerButton:
      return {"pointer", "button", std::to_string(f.button), f.down ? "down" : "up"};
    case InputFeed::Kind::GamepadAxis:
      return {"gamepad", "axis", std::to_string(static_cast<int>(f.axis)), exactText(f.value.x)};
    case InputFeed::Kind::GamepadButton:
      return {"gamepad", "button", std::to_string(static_cast<int>(f.pad)), f.down ? "down" : "up"};
    case InputFeed::Kind::Focus:
      return {"window", "focus", f.down ? "on" : "off"};
    case InputFeed::Kind::Close:
      return {"window", "close"};
  }
  // A kind not listed above gives no words, and Recorder::add drops an empty list.
  return {};
}

bool inputFromWords(const Words& w, InputFeed& out) {
  if (w.size() == 3 && w[0] == "key") {
    InputFeed f;
    f.key = keyFromName(w[2]);
    // A name that maps to Key::None makes the whole event invalid, whatever the second word says.
    if (f.key == Key::None) return false;
    if (w[1] == "down")
      f.kind = InputFeed::Kind::KeyDown;
    else if (w[1] == "up")
      f.kind = InputFeed::Kind::KeyUp;
    else if (w[1] == "press")
      f.kind = InputFeed::Kind::KeyPress;
    else
      return false;
    out = f;
    return true;
  }
  if (w.size() == 4 && w[0] == "gamepad") {
    InputFeed f;
    long long n;
    // The upper bound of Count - 1 keeps the cast below within the enum's named range. An axis may
    // have number 0, whereas the button branch starts at 1 and so refuses 0.
    if (w[1] == "axis" && whole(w[2], 0, static_cast<long long>(GamepadAxis::Count) - 1, n)) {
      double v;
      if (!single(w[3], v)) return false;
      f.kind = InputFeed::Kind::GamepadAxis;
      f.axis = static_cast<GamepadAxis>(n);
      // An axis has a single value, kept in x; inputWords writes only x, so y is set to 0.
      f.value = Vec2(static_cast<float>(v), 0);
    } else if (w[1] == "button" && whole(w[2], 1, static_cast<long long>(GamepadButton::Count) - 1, n) &&
               (w[3] == "down" || w[3] == "up")) {
      f.kind = InputFeed::Kind::GamepadButton;
      f.pad = static_cast<GamepadButton>(n);
      f.down = w[3] == "down";
    } else {
      return false;
    }
    out = f;
    return true;
  }
  if (w.size() >= 2 && w[0] == "window") {
    InputFeed f;
    if (w.size() == 3 && w[1] == "focus" && (w[2] == "on" || w[2] == "off")) {
      f.kind = InputFeed::Kind::Focus;
      f.down = w[2] == "on";
    } else if (w.size() == 2 && w[1] == "close") {
      f.kind = InputFeed::Kind::Close;
    } else {
      return false;
    }
    out = f;
    return true;
  }
  // Words that no branch above took also end here, such as "key" with only two words.
  if (w.size() < 2 || w[0] != "pointer") return false;
  InputFeed f;
  if (w[1] == "delta" || w[1] == "move") {
    f.kind = w[1] == "delta" ? InputFeed::Kind::PointerDelta : InputFeed::Kind::PointerMove;
    // Movement has its word count checked inside pair, while the button branch checks it in its
    // own condition.
    if (!pair(w, f.value)) return false;
  } else if (w[1] == "button" && w.size() == 4 && (w[3] == "down" || w[3] == "up")) {
    long long n;
    if (!whole(w[2], 0, 2, n)) return false;
    f.kind = InputFeed::Kind::PointerButton;
    f.button = static_cast<int>(n);
    f.down = w[3] == "down";
  } else {
    return false;
  }
  out = f;
  return true;
}

bool recordedAsCommand(const std::string& name) {
  // Searching backwards from position 0 can match only at the start of the name, so this is a
  // prefix test: "expect-log" starts with "expect", but "my-expect" does not.
  auto startsWith = [&name](const char* prefix) { return name.rfind(prefix, 0) == 0; };
  return !(startsWith("expect") || startsWith("key-") || startsWith("pointer-") || startsWith("gamepad-") ||
           startsWith("window-") || name == "frames" || name == "wait" || name == "log-clear" || name == "screenshot" ||
           name == "load");
}

Words uiWords(const UiAction& a) {
  Words w{"ui", uiKind(a.kind)};
  // Returned before the target is looked at, because closing an ad names no control. These two
  // words are the count that uiFromWords wants for it.
  if (a.kind == UiAction::Kind::CloseAd) return w;
  Component* c = a.target.get();
  if (!c) return {};  // nothing left to act on: it would do nothing
  const auto& cs = c->gameObject().components();
  // The component is known by its position among all components of its object, found by comparing
  // addresses. The third component of an object at "0:Canvas/1:Play" is written as
  // "0:Canvas/1:Play" and "2".
  std::size_t k = 0;
  while (k < cs.size() && cs[k].get() != c) ++k;
  w.push_back(objectPath(c->gameObject()));
  w.push_back(std::to_string(k));
  if (a.kind == UiAction::Kind::Type) w.push_back(a.text);
  return w;
}

bool uiFromWords(const World& world, const Words& w, UiAction& out, std::string& why) {
  if (w.size() < 2 || w[0] != "ui") return why = "not an interface action", false;
  UiAction a;
  const std::string& kind = w[1];
  // Counts "ui", the kind, the path and the component number. Typing adds its text as a fifth
  // word, and closing an ad has only the first two.
  std::size_t want = 4;
  if (kind == "close-ad") {
    a.kind = UiAction::Kind::CloseAd;
    want = 2;
  } else if (kind == "press") {
    a.kind = UiAction::Kind::Press;
  } else if (kind == "end-edit") {
    a.kind = UiAction::Kind::EndEdit;
  } else if (kind == "erase") {
    a.kind = UiAction::Kind::Erase;
  } else if (kind == "hold") {
    a.kind = UiAction::Kind::Hold;
  } else if (kind == "release") {
    a.kind = UiAction::Kind::Release;
  } else if (kind == "type") {
    a.kind = UiAction::Kind::Type;
    want = 5;
  } else {
    return why = "unknown interface action '" + kind + "'", false;
  }
  // Has to come before w[2], w[3] and w[4] are read below, since up to here only two words are
  // known to exist.
  if (w.size() != want) return why = "interface action '" + kind + "' with the wrong number of words", false;
  if (a.kind != UiAction::Kind::CloseAd) {
    long long k;
    if (!whole(w[3], 0, 1'000'000, k)) return why = "a bad component number '" + w[3] + "'", false;
    // On failure findObjectByPath has already filled why with the step where the path and the
    // world part, so it is passed on unchanged.
    GameObject* o = findObjectByPath(world, w[2], why);
    if (!o) return false;
    // The object matched by place and name, but it may hold fewer components than when the action
    // was written. With three components, the numbers 0 to 2 are accepted.
    if (static_cast<std::size_t>(k) >= o->components().size())
      return why = "'" + o->name() + "' has no component " + w[3], false;
    a.target = Ref<Component>(o->components()[static_cast<std::size_t>(k)].get());
    if (a.kind == UiAction::Kind::Type) a.text = w[4];
  }
  out = std::move(a);
  return true;
}

}  // namespace engine::automation
