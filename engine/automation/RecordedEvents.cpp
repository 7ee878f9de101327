/*
 * Turns device input, interface actions and scenario commands into lists of words, and turns such
 * lists back with form and range checked. On the writing side an empty list means that there is
 * nothing to keep. The reading side has two stages: replayable judges an event's words with no
 * world at hand, while inputFromWords and uiFromWords build the value to feed, the latter by
 * looking the object up in a world. Both stages share their checks (inputFromWords itself, and
 * uiForm), so what counts as well formed is settled in one place.
 */
#include "engine/automation/RecordedEvents.h"

#include <algorithm>
#include <iterator>

#include "engine/automation/Commands.h"
#include "engine/automation/ObjectPath.h"
#include "engine/automation/Ranges.h"
#include "engine/automation/Recording.h"
#include "engine/core/World.h"

namespace engine::automation {
namespace {

// These names have to match the table in uiForm, which reads them back: a kind named here alone
// would be written and then refused on reading. "?" is in no row of that table.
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

// Digits only, so a sign or a space is refused. The limit of nine digits keeps v below 10^9, so
// the multiplication cannot overflow; ten digits are refused even when they are "0000000001". out
// changes only on success.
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

// A number within [lo, hi] (the input model holds floats, which these ranges fit).
bool within(const std::string& s, double lo, double hi, double& out) {
  // parseExact lets only finite numbers through, so the two comparisons settle the rest. out may
  // already hold the number when the range refuses it; use it only after true.
  return parseExact(s, out) && out >= lo && out <= hi;
}

bool pair(const Words& w, Vec2& out) {
  double x, y;
  // The count is tested first, before w[2] and w[3] are read, and x and y are used only when both
  // reads have succeeded.
  if (w.size() != 4 || !within(w[2], -kMaxPointerMove, kMaxPointerMove, x) ||
      !within(w[3], -kMaxPointerMove, kMaxPointerMove, y))
    return false;
  out = Vec2(static_cast<float>(x), static_cast<float>(y));
  return true;
}

// The developers' screenshot key writes a file and changes nothing else in the game.
constexpr Key kScreenshotKey = Key::KeypadEnter;

// The form of a ui event without the world: its kind and number of words, the component's number.
bool uiForm(const Words& w, UiAction::Kind& kind, std::string& why) {
  if (w.size() < 2 || w[0] != "ui") return why = "not an interface action", false;
  static const std::pair<const char*, UiAction::Kind> kinds[] = {
      {"press", UiAction::Kind::Press},     {"end-edit", UiAction::Kind::EndEdit}, {"erase", UiAction::Kind::Erase},
      {"hold", UiAction::Kind::Hold},       {"release", UiAction::Kind::Release},  {"type", UiAction::Kind::Type},
      {"close-ad", UiAction::Kind::CloseAd}};
  const auto* k = std::find_if(std::begin(kinds), std::end(kinds), [&w](const auto& p) { return w[1] == p.first; });
  if (k == std::end(kinds)) return why = "unknown interface action '" + w[1] + "'", false;
  kind = k->second;
  // The count includes "ui" and the kind: "ui close-ad" is 2, "ui press PATH K" is 4, and typing
  // adds its text as a fifth word.
  const std::size_t want = kind == UiAction::Kind::CloseAd ? 2 : kind == UiAction::Kind::Type ? 5 : 4;
  if (w.size() != want) return why = "interface action '" + w[1] + "' with the wrong number of words", false;
  long long n;
  // n is only checked here and then dropped; uiFromWords reads the same word again. close-ad has
  // no w[3], hence the test of want.
  if (want > 2 && !whole(w[3], 0, 1'000'000, n)) return why = "a bad component number '" + w[3] + "'", false;
  return true;
}

// For messages only: words are not quoted, so the result cannot be split back reliably.
std::string joined(const Words& w) {
  std::string out;
  for (const auto& x : w) out += (out.empty() ? "" : " ") + x;
  return out;
}

}  // namespace

Words inputWords(const InputFeed& f) {
  const bool key =
      f.kind == InputFeed::Kind::KeyDown || f.kind == InputFeed::Kind::KeyUp || f.kind == InputFeed::Kind::KeyPress;
  // The kind is tested along with the key, so that only key events can be dropped here.
  // Recorder::add ignores the empty list.
  if (key && f.key == kScreenshotKey) return {};
  switch (f.kind) {
    case InputFeed::Kind::KeyDown:
      return {"key", "down", keyName(f.key)};
    case InputFeed::Kind::KeyUp:
      return {"key", "up", keyName(f.key)};
    case InputFeed::Kind::KeyPress:
      return {"key", "press", keyName(f.key)};
    case InputFeed::Kind::PointerDelta:
      // Widening a float to double loses nothing and exactText writes every bit, so the cast back
      // to float on reading gives the same value.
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
  return {};
}

// Each branch fills a local f and copies it to out at the end, so refused words leave out as it
// was. Word counts are tested before the words they guard are read.
bool inputFromWords(const Words& w, InputFeed& out) {
  if (w.size() == 3 && w[0] == "key") {
    InputFeed f;
    f.key = keyFromName(w[2]);
    // inputWords leaves the screenshot key out, but a file written by other means can still name
    // it, so it is refused on reading too.
    if (f.key == Key::None || f.key == kScreenshotKey) return false;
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
    // The bound of Count - 1 keeps n below Count, so the cast to the enum below stays within the
    // known axes.
    if (w[1] == "axis" && whole(w[2], 0, static_cast<long long>(GamepadAxis::Count) - 1, n)) {
      double v;
      if (!within(w[3], kMinGamepadAxis, kMaxGamepadAxis, v)) return false;
      f.kind = InputFeed::Kind::GamepadAxis;
      f.axis = static_cast<GamepadAxis>(n);
      f.value = Vec2(static_cast<float>(v), 0);
    } else if (w[1] == "button" && whole(w[2], 1, static_cast<long long>(GamepadButton::Count) - 1, n) &&
               (w[3] == "down" || w[3] == "up")) {
      // Buttons are read from 1 and axes from 0: "gamepad button 0 down" is refused, "gamepad axis
      // 0 ..." is not.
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
  // Key and gamepad events with a wrong number of words also arrive here, and are refused because
  // their first word is not "pointer".
  if (w.size() < 2 || w[0] != "pointer") return false;
  InputFeed f;
  if (w[1] == "delta" || w[1] == "move") {
    f.kind = w[1] == "delta" ? InputFeed::Kind::PointerDelta : InputFeed::Kind::PointerMove;
    // pair tests for exactly four words, so this branch needs no count of its own.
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

namespace {

// The scenario commands a replay runs, and what it says of them.
const char* const kReplayCommands[] = {"click",         "autopilot", "ads",          "clock-set",
                                       "clock-advance", "store-int", "store-string", "store-flush"};
// The same names as kReplayCommands, as text for messages. Nothing derives one from the other, so
// a command added to the array has to be added here as well.
const char* const kReplayCommandList =
    "click, autopilot, ads, clock-set, clock-advance, store-int, store-string and store-flush";

}  // namespace

bool recordedAsCommand(const std::string& name) {
  return std::find(std::begin(kReplayCommands), std::end(kReplayCommands), name) != std::end(kReplayCommands);
}

bool recordable(const std::vector<std::string>& line, std::string& why) {
  if (line.empty()) return true;
  const std::string& name = line[0];
  // rfind with position 0 can match only at the very start, which makes it a prefix test:
  // "key-down" passes for "key-", "monkey-" does not.
  auto startsWith = [&name](const char* prefix) { return name.rfind(prefix, 0) == 0; };
  if (recordedAsCommand(name) || startsWith("expect") || startsWith("key-") || startsWith("pointer-") ||
      startsWith("gamepad-") || startsWith("window-") || name == "frames" || name == "wait" || name == "log-clear" ||
      name == "screenshot" || name == "load")
    return true;
  why = "'" + name + "' cannot go into a recording: a replay holds only what a player does and the commands " +
        kReplayCommandList;
  return false;
}

bool replayable(const Words& w, std::string& why) {
  if (w.empty()) return why = "an empty event", false;
  const std::string& kind = w[0];
  InputFeed feed;
  long long n;
  double d;
  UiAction::Kind ui;
  // Tested ahead of the general input check only for the sake of its own message; inputFromWords
  // would refuse this key too.
  if (kind == "key" && w.size() == 3 && keyFromName(w[2]) == kScreenshotKey)
    return why = "the developers' screenshot key, which writes a file: no replay holds it", false;
  if (kind == "key" || kind == "pointer" || kind == "gamepad" || kind == "window") {
    if (inputFromWords(w, feed)) return true;
    return why = "an input event this game does not know, or one past its range (pointer movement within " +
                 std::to_string(static_cast<long long>(kMaxPointerMove)) +
                 " pixels, gamepad axes from -1 to 1): " + joined(w),
           false;
  }
  // "ui navigation" names no object and is not in uiForm's table, so it is let through before
  // uiForm could call it unknown.
  if (kind == "ui") return (w.size() == 2 && w[1] == "navigation") || uiForm(w, ui, why);
  if (kind == "dt") {
    if (w.size() == 2 && parseExact(w[1], d) && d >= kMinFrameTime && d <= kMaxFrameTime) return true;
    return why = "a frame time outside 0.0001 to 1 seconds: " + joined(w), false;
  }
  if (kind == "screen") {
    if (w.size() == 3 && whole(w[1], 1, kMaxScreenSide, n) && whole(w[2], 1, kMaxScreenSide, n)) return true;
    return why = "a screen size outside 1 to " + std::to_string(kMaxScreenSide) + " pixels: " + joined(w), false;
  }
  if (kind == "load") {
    if (w.size() == 2 && whole(w[1], 0, kMaxBuildIndex, n)) return true;
    return why = "a scene load without a build index from 0 to " + std::to_string(kMaxBuildIndex) + ": " + joined(w),
           false;
  }
  if (kind == "command" && w.size() >= 2) {
    const Command* c = findCommand(w[1]);
    if (!recordedAsCommand(w[1]) || !c)
      return why = "the command '" + w[1] + "', which no replay runs (it runs only " + kReplayCommandList + ")", false;
    // Checked as a scenario line is, with the same ranges.
    std::string message;
    // The arguments start after "command" and the name; with two words the range is empty, and the
    // command itself decides whether it can do without arguments.
    if (!c->accepts(Args(w.begin() + 2, w.end()), message))
      return why = "a malformed command '" + w[1] + "': " + message, false;
    return true;
  }
  return why = "an event this game does not know: " + joined(w), false;
}

Words uiWords(const UiAction& a) {
  Words w{"ui", uiKind(a.kind)};
  // Closing the ad has no target, so it has to leave before the test for a missing component,
  // which would drop it.
  if (a.kind == UiAction::Kind::CloseAd) return w;
  Component* c = a.target.get();
  if (!c) return {};  // nothing left to act on: it would do nothing
  const auto& cs = c->gameObject().components();
  // The component is found by identity, not by type, so two of the same type on one object get
  // different numbers.
  std::size_t k = 0;
  while (k < cs.size() && cs[k].get() != c) ++k;
  w.push_back(objectPath(c->gameObject()));
  w.push_back(std::to_string(k));
  if (a.kind == UiAction::Kind::Type) w.push_back(a.text);
  return w;
}

bool uiFromWords(const World& world, const Words& w, UiAction& out, std::string& why) {
  UiAction a;
  if (!uiForm(w, a.kind, why)) return false;
  if (a.kind != UiAction::Kind::CloseAd) {
    long long k;
    // The result can be ignored: uiForm has accepted this same word with the same bounds, so k is
    // set and not negative.
    whole(w[3], 0, 1'000'000, k);
    GameObject* o = findObjectByPath(world, w[2], why);
    if (!o) return false;
    // uiForm knows only the general limit; how many components this object has is known only here.
    // With 3 components, 0 to 2 are valid.
    if (static_cast<std::size_t>(k) >= o->components().size())
      return why = "'" + o->name() + "' has no component " + w[3], false;
    a.target = Ref<Component>(o->components()[static_cast<std::size_t>(k)].get());
    if (a.kind == UiAction::Kind::Type) a.text = w[4];
  }
  out = std::move(a);
  return true;
}

}  // namespace engine::automation
