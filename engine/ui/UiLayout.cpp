/*
 * Flattens the tree of active objects into a list of screen rectangles in drawing order and
 * answers pointer queries from it. layOutUi sends each parentless object through visit, which
 * places it in reference units, stores it in pixels and recurses. The overlay, the gamepad's
 * selection and the close box are settled afterwards, the last two because they read the finished
 * list. Both pointer queries return nothing while an overlay shows.
 */
#include "engine/ui/UiLayout.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/MapView.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiNavigation.h"
#include "engine/ui/UiRect.h"

namespace engine {
namespace {

constexpr float kVisibleAlpha = 1.0f / 255;  // fainter than this shows nothing on the screen
constexpr float kOverlayCloseSize = 56, kOverlayCloseMargin = 20;

Rect scaled(const Rect& r, float s) { return Rect{r.x * s, r.y * s, r.width * s, r.height * s}; }

// parent: the parent's rectangle in reference units.
void visit(GameObject& o, const Rect& parent, UiLayout& layout) {
  // Returning here drops the whole subtree, since children are reached only through their parent.
  if (!o.activeInHierarchy()) return;
  Rect r = parent;
  if (auto* rt = o.getComponent<UiRect>()) r = rt->rectIn(parent);
  // The offset is in reference units and is added before the children are placed, so a panel moved
  // by 100 at scale 1.5 shifts 150 pixels with all its contents.
  const Vec3 offset = o.transform().localPosition();
  r.x += offset.x;
  r.y += offset.y;
  bool widget = false, takesPointer = false, control = false;
  if (auto* img = o.getComponent<Image>()) {
    widget = true;
    // A disabled or faded picture is still listed as a widget; it only stops taking the pointer.
    takesPointer = takesPointer || (img->enabled() && img->raycastTarget && img->color.a >= kVisibleAlpha);
  }
  if (auto* raw = o.getComponent<RawImage>()) {
    widget = true;
    takesPointer = takesPointer || (raw->enabled() && raw->raycastTarget && raw->color.a >= kVisibleAlpha);
  }
  if (auto* field = o.getComponent<InputField>()) {
    widget = control = true;
    takesPointer = takesPointer || field->enabled();
  }
  if (auto* toggle = o.getComponent<Toggle>()) {
    widget = control = true;
    takesPointer = takesPointer || toggle->enabled();
  }
  if (o.getComponent<Button>()) widget = takesPointer = control = true;
  if (o.getComponent<Text>() || o.getComponent<MapView>()) widget = true;
  // Added before its children, so a parent always precedes them in the list. An object with no
  // widget component gets no entry but still passes its rectangle down.
  if (widget) layout.widgets.push_back({Ref<GameObject>(&o), scaled(r, layout.scale), takesPointer, control});
  auto children = o.children();
  for (GameObject* c : children) visit(*c, r, layout);
}

// Strict comparisons: boxes that merely share an edge do not overlap.
bool overlaps(const Rect& a, const Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// The first corner whose close control lies over no control of the page behind the overlay.
Rect overlayClosePlace(const UiLayout& layout, float width, float height) {
  // Screen pixels, not multiplied by the layout's scale.
  const float s = kOverlayCloseSize, m = kOverlayCloseMargin;
  const Rect corners[] = {
      {width - s - m, height - s - m, s, s}, {m, height - s - m, s, s}, {width - s - m, m, s, s}, {m, m, s, s}};
  for (const Rect& c : corners) {
    // A little room around it, so a click that just misses it misses the page's control too.
    const Rect around{c.x - m / 2, c.y - m / 2, c.width + m, c.height + m};
    bool clear = true;
    for (const UiLayout::Widget& w : layout.widgets) {
      GameObject* o = w.object.get();
      if (!o || !w.takesPointer) continue;
      bool control = o->getComponent<Button>() || o->getComponent<Toggle>() || o->getComponent<InputField>();
      if (control && overlaps(w.rect, around)) clear = false;
    }
    if (clear) return c;
  }
  // All four corners clash with a control, so the top right is used anyway.
  return corners[0];
}

}  // namespace

GameObject* UiLayout::hit(float x, float y) const {
  if (overlay.showing) return nullptr;
  for (auto it = widgets.rbegin(); it != widgets.rend(); ++it)
    if (it->takesPointer && it->rect.contains(x, y))
      if (GameObject* o = it->object.get()) return o;
  return nullptr;
}

// Two passes: the first finds the topmost widget under the point, the second looks for the nearest
// control drawn after it.
GameObject* UiLayout::touchHit(float x, float y, float reach) const {
  if (overlay.showing) return nullptr;
  std::size_t from = 0;  // the widgets drawn from here on may take the touch
  for (std::size_t i = widgets.size(); i-- > 0;) {
    const Widget& w = widgets[i];
    GameObject* o = w.object.get();
    if (!o || !w.takesPointer || !w.rect.contains(x, y)) continue;
    // Climbs the parents so that a picture inside a button counts as the button; the widget
    // touched is returned, not the control above it.
    for (const GameObject* p = o; p; p = p->parent())
      if (const Widget* pw = find(*p); pw && pw->control) return o;
    from = i + 1;
    break;
  }
  GameObject* best = nullptr;
  float bestDistance = 0;
  for (std::size_t i = from; i < widgets.size(); ++i) {
    const Widget& w = widgets[i];
    GameObject* o = w.object.get();
    if (!o || !w.takesPointer || !w.control) continue;
    const Rect& r = w.rect;
    // With reach 48, a control 20 wide gains 14 on each side, while one 60 wide gains nothing.
    const float gx = std::max(0.0f, reach - r.width) / 2, gy = std::max(0.0f, reach - r.height) / 2;
    const Rect grown{r.x - gx, r.y - gy, r.width + 2 * gx, r.height + 2 * gy};
    if (!grown.contains(x, y)) continue;
    // Measured to the box before growing, so it is 0 inside; the squared distance is enough for
    // comparing.
    const float dx = std::max({r.x - x, 0.0f, x - (r.x + r.width)});
    const float dy = std::max({r.y - y, 0.0f, y - (r.y + r.height)});
    const float d = dx * dx + dy * dy;
    if (!best || d <= bestDistance) {  // the later drawn wins a tie
      best = o;
      bestDistance = d;
    }
  }
  return best;
}

const UiLayout::Widget* UiLayout::find(const GameObject& o) const {
  for (const auto& w : widgets)
    if (w.object.get() == &o) return &w;
  return nullptr;
}

UiLayout layOutUi(World& world, float width, float height) {
  UiLayout layout;
  layout.width = width;
  layout.height = height;
  layout.scale = canvasScale(width, height);
  std::vector<GameObject*> roots;
  for (const auto& o : world.objects())
    if (o && !o->parent()) roots.push_back(o.get());
  // At scale 1.5 a 1920 x 1080 screen gives a canvas of 1280 x 720.
  const Rect canvas{0, 0, width / layout.scale, height / layout.scale};
  for (GameObject* o : roots) visit(*o, canvas, layout);
  if (auto* source = world.findSystemOffering<ModalOverlaySource>()) layout.overlay = source->overlay();
  // A selected object that is not shown matches no widget, leaving hasSelection false.
  if (auto* nav = world.findSystem<UiNavigation>(); nav && nav->selected())
    for (const UiLayout::Widget& wd : layout.widgets)
      if (wd.object.get() == nav->selected()) {
        layout.hasSelection = true;
        layout.selection = wd.rect;
      }
  // Has to follow the walk and the overlay query, as the corner is chosen against the listed
  // widgets.
  if (layout.overlay.showing && layout.overlay.closable) {
    layout.overlayCloseShown = true;
    layout.overlayClose = overlayClosePlace(layout, width, height);
  }
  return layout;
}

}  // namespace engine
