// The browser's own input for the page's game (see WebInput.h): fingers, the phone's keyboard
// for the entry fields, and the browser's back.
//
// Fingers. The page's touches come through emscripten's touch callbacks, registered on the
// window before anything else of the page sees them; a guard registered right after keeps a
// touch on the canvas from going on to the canvas itself, where the browser's GLFW would take
// it for the mouse (and the browser would make mouse events and a click of it besides). Each
// finger down becomes one of the interface pointer's fingers (engine/ui/UiPointer.h: 1 to
// kMaxFingers, the browser's touch identifiers mapped to the first free number), its place
// turned from the canvas's CSS pixels into the drawing buffer's pixels (the device pixel
// ratio). A finger past the tenth is left out until one comes up. A page on a touch screen
// (its pointer coarse, or touch points reported), or one touched once, is a touch screen for
// the pages built from then on (engine::screen::touchScreen: the ride's controls a fingertip
// across).
//
// The phone's keyboard. A phone shows its keyboard only for a real text box, so one lies over
// the canvas, transparent, where the entry field with the keyboard is drawn: it is focused
// when an entry field gets the keyboard (within the tap itself where the tap gave it, so that
// a phone opens its keyboard) and blurred when the entry ends. What is typed into it reaches
// the field through the interface pointer's typing (so a recording keeps it), as the change
// from what the box held before: characters taken away, then the new ones. Keys the window's
// own keyboard handling has typed already (a real keyboard's keypresses) are not typed twice;
// what the field refuses (past its length) is put back into the box. The Return key ends the
// entry as on the desktop; the keyboard going away (the box losing the focus) ends it too.
//
// The browser's back (the back gesture or button of a phone, the browser's back arrow) is the
// game's back key, as Escape is: the page keeps one history entry of its own above the page,
// which a back takes, and puts it back each time.
#include "client/web/WebInput.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <array>
#include <string>

#include "client/web/CanvasBox.h"
#include "client/web/PageProbe.h"
#include "engine/core/Input.h"
#include "engine/core/World.h"
#include "engine/render/Screen.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UiPointer.h"

// The page's side: the text box over the canvas, the guard and the back. (Written
// as the page's own script, so left out of the C++ layout.)
// clang-format off
EM_JS(void, kestrel_install_page_input, (char* buffer, int size), {
  var canvas = Module["canvas"];
  // Touches on the canvas are the game's alone (see above).
  ["touchstart", "touchmove", "touchend", "touchcancel"].forEach(function (type) {
    window.addEventListener(type, function (e) {
      if (e.target !== canvas) return;
      e.stopPropagation();
      if (e.cancelable) e.preventDefault();
    }, { capture: true, passive: false });
  });

  var box = document.createElement("input");
  box.id = "kestrel-entry";
  box.type = "text";
  box.setAttribute("autocomplete", "off");
  box.setAttribute("autocorrect", "off");
  box.setAttribute("autocapitalize", "words");
  box.setAttribute("spellcheck", "false");
  box.setAttribute("enterkeyhint", "done");
  box.setAttribute("aria-label", "Name");
  // 16 CSS pixels keep a phone from zooming in on the box.
  box.style.cssText = "position:fixed;display:none;margin:0;padding:0;border:0;outline:none;" +
                      "background:transparent;color:transparent;caret-color:transparent;" +
                      "font-size:16px;z-index:1;";
  document.body.appendChild(box);
  var entry = { box: box, last: "", keyed: "", closing: false };
  Module["kestrelEntry"] = entry;

  box.addEventListener("keypress", function (e) {
    // The window's keyboard handling (listening on the page) types these itself.
    if (!e.ctrlKey && !e.metaKey && e.charCode >= 32) entry.keyed += String.fromCharCode(e.charCode);
  });
  box.addEventListener("input", function () {
    var before = Array.from(entry.last), now = Array.from(box.value);
    var same = 0;
    while (same < before.length && same < now.length && before[same] === now[same]) ++same;
    var added = now.slice(same).join("");
    var typedByKeys = same === before.length && added !== "" && added === entry.keyed;
    entry.keyed = "";
    entry.last = box.value;
    stringToUTF8(box.value, buffer, size);
    Module["_kestrel_entry_changed"](typedByKeys ? 1 : 0);
  });
  box.addEventListener("keydown", function (e) {
    if (e.key === "Enter") Module["_kestrel_entry_done"]();
  });
  box.addEventListener("blur", function () {
    if (!entry.closing) Module["_kestrel_entry_done"]();
  });

  // The browser's back is the game's back key.
  if (window.history && history.pushState) {
    history.pushState({ kestrel: 1 }, "");
    window.addEventListener("popstate", function () {
      history.pushState({ kestrel: 1 }, "");
      Module["_kestrel_back"]();
    });
  }
});

EM_JS(int, kestrel_touch_screen, (), {
  var coarse = window.matchMedia && window.matchMedia("(pointer: coarse)").matches;
  return coarse || navigator.maxTouchPoints > 0 || "ontouchstart" in window ? 1 : 0;
});

EM_JS(void, kestrel_entry_open, (const char* text, double left, double top, double width, double height), {
  var entry = Module["kestrelEntry"];
  var box = entry.box;
  box.style.left = left + "px";
  box.style.top = top + "px";
  box.style.width = width + "px";
  box.style.height = height + "px";
  box.style.display = "block";
  box.value = UTF8ToString(text);
  entry.last = box.value;
  entry.keyed = "";
  box.focus({ preventScroll: true });
  try { box.setSelectionRange(box.value.length, box.value.length); } catch (e) {}
});

EM_JS(void, kestrel_entry_set, (const char* text), {
  var entry = Module["kestrelEntry"];
  entry.box.value = UTF8ToString(text);
  entry.last = entry.box.value;
});

EM_JS(void, kestrel_entry_close, (), {
  var entry = Module["kestrelEntry"];
  entry.closing = true;
  entry.box.blur();
  entry.box.style.display = "none";
  entry.closing = false;
});
// clang-format on

namespace client::web {
namespace {

constexpr std::size_t kEntryBytes = 4096;

// One a page.
struct PageInput {
  engine::World* world = nullptr;
  std::array<long, engine::UiPointer::kMaxFingers> finger{};  // the touch identifier of finger i + 1
  std::array<bool, engine::UiPointer::kMaxFingers> down{};
  engine::Ref<engine::InputField> open;  // the field the text box is over
  std::string boxText;                   // what the text box holds
  char buffer[kEntryBytes] = {};         // the page writes the box's text here
};
PageInput* g_page = nullptr;

// The number of code points in UTF-8 text.
std::size_t codePoints(const std::string& s) {
  std::size_t n = 0;
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

// The length in bytes of the longest common start of a and b that ends between code points.
std::size_t commonStart(const std::string& a, const std::string& b) {
  std::size_t i = 0;
  while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
  while (i > 0 && i < a.size() && (static_cast<unsigned char>(a[i]) & 0xC0) == 0x80) --i;
  return i;
}

// The text box follows the entry field that has the keyboard: over it and focused while one
// has it, blurred and away once none has.
void followEntry(PageInput& page) {
  engine::UiPointer& pointer = engine::UiPointer::of(*page.world);
  engine::InputField* field = pointer.focus();
  if (field != page.open.get()) {
    page.open = engine::Ref<engine::InputField>(field);
    CssBox box;
    if (field && widgetBox(*page.world, field->gameObject(), box)) {
      page.boxText = field->text();
      kestrel_entry_open(page.boxText.c_str(), box.left, box.top, box.width, box.height);
    } else {
      page.open.reset();
      kestrel_entry_close();
    }
    return;
  }
  if (field && field->text() != page.boxText) {  // typed by the window's keys, or cut to the field's length
    page.boxText = field->text();
    kestrel_entry_set(page.boxText.c_str());
  }
}

// After every frame: the text box keeps up with the entry field.
class EntryFollower : public engine::System {
 public:
  void endFrame() override {
    if (g_page) followEntry(*g_page);
  }
};

int fingerFor(PageInput& page, long identifier, bool taking) {
  for (int i = 0; i < engine::UiPointer::kMaxFingers; ++i)
    if (page.down[i] && page.finger[i] == identifier) return i + 1;
  if (!taking) return 0;
  for (int i = 0; i < engine::UiPointer::kMaxFingers; ++i)
    if (!page.down[i]) {
      page.down[i] = true;
      page.finger[i] = identifier;
      return i + 1;
    }
  return 0;
}

EM_BOOL onTouch(int type, const EmscriptenTouchEvent* e, void*) {
  if (!g_page || !g_page->world) return EM_FALSE;
  PageInput& page = *g_page;
  const CssBox canvas = canvasBox();
  if (canvas.width <= 0 || canvas.height <= 0) return EM_FALSE;
  const double w = engine::screen::width(), h = engine::screen::height();
  engine::screen::setTouchScreen(true);  // pages built from now on are made for fingers
  if (const double ratio = w / canvas.width; ratio >= 0.25 && ratio <= 16)
    engine::screen::setPixelRatio(static_cast<float>(ratio));
  engine::TouchPhase phase = engine::TouchPhase::Move;
  if (type == EMSCRIPTEN_EVENT_TOUCHSTART) phase = engine::TouchPhase::Down;
  if (type == EMSCRIPTEN_EVENT_TOUCHEND) phase = engine::TouchPhase::Up;
  if (type == EMSCRIPTEN_EVENT_TOUCHCANCEL) phase = engine::TouchPhase::Cancel;
  engine::UiPointer& pointer = engine::UiPointer::of(*page.world);
  for (int i = 0; i < e->numTouches; ++i) {
    const EmscriptenTouchPoint& t = e->touches[i];
    if (!t.isChanged) continue;
    const int finger = fingerFor(page, t.identifier, phase == engine::TouchPhase::Down);
    if (finger == 0) continue;
    // CSS pixels from the canvas's top-left corner to buffer pixels from its bottom-left.
    const double x = (static_cast<double>(t.clientX) - canvas.left) * w / canvas.width;
    const double y = (canvas.height - (static_cast<double>(t.clientY) - canvas.top)) * h / canvas.height;
    pointer.touch(finger, phase, {static_cast<float>(x), static_cast<float>(y)});
    if (phase == engine::TouchPhase::Up || phase == engine::TouchPhase::Cancel) page.down[finger - 1] = false;
  }
  // A tap that gave an entry field the keyboard focuses the text box within the tap itself.
  if (phase == engine::TouchPhase::Up) followEntry(page);
  return EM_FALSE;  // the guard keeps the browser's own handling away
}

}  // namespace

void registerWebInput(Window&, engine::World& world) {
  if (g_page) return;
  g_page = new PageInput();  // lives as long as the page
  g_page->world = &world;
  // A touch screen: the pages, built from the first scene on, make their driving controls
  // fingertip-sized (content/ui/RideHud.h).
  engine::screen::setTouchScreen(kestrel_touch_screen() != 0);
  const double ratio = emscripten_get_device_pixel_ratio();
  if (ratio >= 0.25 && ratio <= 16) engine::screen::setPixelRatio(static_cast<float>(ratio));
  emscripten_set_touchstart_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, onTouch);
  emscripten_set_touchmove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, onTouch);
  emscripten_set_touchend_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, onTouch);
  emscripten_set_touchcancel_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, onTouch);
  kestrel_install_page_input(g_page->buffer, static_cast<int>(kEntryBytes));
  world.system<EntryFollower>();
  registerPageProbe(world);
}

}  // namespace client::web

// The text box's text changed (see above); typedByKeys: the window's keys typed it already.
extern "C" EMSCRIPTEN_KEEPALIVE void kestrel_entry_changed(int typedByKeys) {
  using namespace client::web;
  if (!g_page || !g_page->world) return;
  PageInput& page = *g_page;
  page.buffer[kEntryBytes - 1] = 0;
  const std::string now = page.buffer;
  engine::UiPointer& pointer = engine::UiPointer::of(*page.world);
  if (!typedByKeys && pointer.focus()) {
    const std::size_t same = commonStart(page.boxText, now);
    for (std::size_t n = codePoints(page.boxText.substr(same)); n > 0; --n) pointer.erase();
    if (same < now.size()) pointer.type(now.substr(same));
  }
  page.boxText = now;
}

// Return in the text box, or the phone's keyboard gone: the entry ends.
extern "C" EMSCRIPTEN_KEEPALIVE void kestrel_entry_done() {
  using namespace client::web;
  if (!g_page || !g_page->world) return;
  engine::UiPointer::of(*g_page->world).endEntry();
  followEntry(*g_page);
}

// The browser's back: the game's back key (and the end of an entry, as Escape is).
extern "C" EMSCRIPTEN_KEEPALIVE void kestrel_back() {
  using namespace client::web;
  if (!g_page || !g_page->world) return;
  engine::World& world = *g_page->world;
  world.input().keyPress(engine::Key::Escape);
  engine::UiPointer::of(world).endEntry();
}
