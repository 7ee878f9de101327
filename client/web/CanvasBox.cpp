/*
 * Measures the canvas through the browser and turns a widget's layout rectangle into page
 * coordinates, scaling each axis by itself.
 */
#include "client/web/CanvasBox.h"

#include <emscripten.h>

#include "engine/render/Screen.h"
#include "engine/ui/UiLayout.h"

// clang-format off
EM_JS(void, kestrel_canvas_box, (double* out), {
  var r = Module["canvas"].getBoundingClientRect();
  HEAPF64[out >> 3] = r.left;
  HEAPF64[(out >> 3) + 1] = r.top;
  HEAPF64[(out >> 3) + 2] = r.width;
  HEAPF64[(out >> 3) + 3] = r.height;
});
// clang-format on

namespace client::web {

CssBox canvasBox() {
  double b[4];
  kestrel_canvas_box(b);
  return {b[0], b[1], b[2], b[3]};
}

bool widgetBox(engine::World& world, const engine::GameObject& o, CssBox& out) {
  const float w = static_cast<float>(engine::screen::width()), h = static_cast<float>(engine::screen::height());
  const engine::UiLayout layout = engine::layOutUi(world, w, h);
  const engine::UiLayout::Widget* widget = layout.find(o);
  const CssBox canvas = canvasBox();
  if (!widget || canvas.width <= 0 || canvas.height <= 0) return false;
  const double sx = canvas.width / w, sy = canvas.height / h;
  const engine::Rect& r = widget->rect;
  // The top edge is h - y - height because y points up in the layout. With an 800x600 buffer shown
  // at 400x300 from (10, 20), a widget at x 100, y 500, sized 200x50, gets left 60, top 45, width
  // 100, height 25.
  out = {canvas.left + r.x * sx, canvas.top + (h - r.y - r.height) * sy, r.width * sx, r.height * sy};
  return true;
}

}  // namespace client::web
