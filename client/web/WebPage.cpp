/*
 * Thin C++ wrappers over small scripts that run in the page. Some use the browser directly; full
 * screen, the store copy and the status line go to Module.kestrel, which must exist before they
 * are called.
 */
#include "client/web/WebPage.h"

#include <emscripten.h>

// The page's side of these lives in web/kestrel-pre.js (Module.kestrel).
EM_JS(int, kestrel_has_page, (), { return typeof document == 'object' ? 1 : 0; });

// A 360x640 canvas at ratio 3 gives 1080x1920; at least 1 keeps a collapsed canvas from a zero
// size. Both sizes are written even when nothing changed and 0 is returned.
EM_JS(int, kestrel_fit_canvas, (int* width, int* height), {
  var canvas = Module['canvas'];
  var ratio = window.devicePixelRatio || 1;
  var rect = canvas.getBoundingClientRect();
  var w = Math.max(1, Math.round(rect.width * ratio));
  var h = Math.max(1, Math.round(rect.height * ratio));
  HEAP32[width >> 2] = w;
  HEAP32[height >> 2] = h;
  if (canvas.width == w && canvas.height == h) return 0;
  Browser.setCanvasSize(w, h);  // the window's size follows (its resize handler)
  return 1;
});

// With noopener, window.open returns null even on success, hence the check before w is used.
EM_JS(void, kestrel_open_in_new_tab, (const char* url), {
  var w = window.open(UTF8ToString(url), '_blank', 'noopener');
  if (w) w.opener = null;
});

// Only the parameter's presence counts, so "?log=0" asks for the log too.
EM_JS(int, kestrel_log_asked, (), { return new URLSearchParams(location.search).has('log') ? 1 : 0; });

EM_JS(void, kestrel_set_full_screen, (int on), { Module["kestrel"].setFullScreen(on); });

EM_JS(void, kestrel_sync_store, (), { Module['kestrel'].syncStore(); });

EM_JS(void, kestrel_show_status, (const char* text), { Module["kestrel"].showStatus(UTF8ToString(text), false); });

namespace client::web {

bool hasPage() { return kestrel_has_page() != 0; }

bool fitCanvas(int& width, int& height) { return kestrel_fit_canvas(&width, &height) != 0; }

void openInNewTab(const std::string& url) { kestrel_open_in_new_tab(url.c_str()); }

void setFullScreen(bool on) { kestrel_set_full_screen(on ? 1 : 0); }

void syncStore() { kestrel_sync_store(); }

bool logAsked() { return kestrel_log_asked() != 0; }

void showStatus(const std::string& text) { kestrel_show_status(text.c_str()); }

}  // namespace client::web
