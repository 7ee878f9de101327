#pragma once
// The interface in the window: every active widget with a picture (Image, RawImage) as a
// filled rectangle of its colour, text labels, entry fields, the immediate-mode labels, and
// the ad screen over everything while an ad shows. Drawing also records where each widget
// ended up, so the window can tell what the pointer is over.
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/Rect.h"

namespace engine {
class World;
class InputField;
}  // namespace engine

namespace client {

class Font;

// What the last drawn interface offers the pointer.
struct UiLayout {
  struct Target {
    engine::Rect rect;  // screen pixels, y up
    engine::Ref<engine::GameObject> object;
  };
  std::vector<Target> targets;  // in drawing order: the last one is on top
  bool adShowing = false;
  engine::Rect adClose;  // the ad screen's close control

  // The topmost widget under the point that takes the pointer, or none.
  engine::GameObject* hit(float x, float y) const;
};

// Draws over the 3D scene into a width x height viewport. caret: the focused entry field,
// whose caret shows.
void drawUi(engine::World& world, const Font& font, int width, int height, const engine::InputField* caret,
            UiLayout& layout);

}  // namespace client
