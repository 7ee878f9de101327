#pragma once
// Where things are on the page: the canvas's box, and a widget's box, in the page's CSS pixels
// (left and top from the page's top-left corner, y down), turned from the interface's layout
// in the drawing buffer's pixels (engine/ui/UiLayout.h: from the bottom-left corner, y up).
namespace engine {
class World;
class GameObject;
}  // namespace engine

namespace client::web {

struct CssBox {
  double left = 0, top = 0, width = 0, height = 0;
};

// The canvas on the page.
CssBox canvasBox();

// Where the interface draws o; false when it is not drawn (hidden, or no widget) or the
// canvas has no size.
bool widgetBox(engine::World& world, const engine::GameObject& o, CssBox& out);

}  // namespace client::web
