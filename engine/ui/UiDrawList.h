#pragma once
// What the interface draws, as a list of simple shapes in drawing order: boxes with rounded
// corners (filled, or only their outline), triangles and runs of text, in screen pixels from
// the bottom-left corner, y up. It is worked out from the layout (engine/ui/UiLayout.h), the
// skin (engine/ui/UiSkin.h) and the pointer without any window: the window only rasterises
// it (client/UiRenderer), and a test reads exactly what a player would see, which text sits
// where at what size over which colours.
//
//   engine::UiLayout layout = engine::layOutUi(world, width, height);
//   engine::UiDrawList list = engine::buildUiDrawList(world, layout, engine::UiPointerView::of(world));
//
// Controls show their state: the face under the pointer lights up, a held one darkens and
// sinks a little, a disabled one greys out with a readable caption, and one that refused a
// click (not interactable) shakes with a red edge for a moment; the control the gamepad has
// selected wears a bright frame. Text is drawn at its size times the interface's scale, smaller where its minimum size
// lets it fit its box.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/Rect.h"

namespace engine {

class World;
class InputField;
struct UiLayout;

struct UiDraw {
  enum class Kind { Box, Triangle, Text };
  Kind kind = Kind::Box;
  Ref<GameObject> owner;  // the widget it shows; none for the immediate-mode labels and the ad screen
  Color color{1, 1, 1, 1};
  Rect rect;                       // Box: the box; Text: the box the text is laid out in
  float radius = 0;                // Box: corner radius, pixels
  float border = 0;                // Box: above 0, only an outline this wide
  bool picture = false;            // Box: a picture widget's texture (a video's frame) belongs here; the
                                   // box is what shows where the window has no such texture
  Vec2 a{0, 0}, b{0, 0}, c{0, 0};  // Triangle
  std::string text;                // Text
  float size = 0;                  // Text: pixel size
  FontStyle style = FontStyle::Normal;
  TextAnchor anchor = TextAnchor::UpperLeft;
  bool wrap = true;
};

struct UiDrawList {
  std::vector<UiDraw> items;
};

// The pointer as the interface shows it.
struct UiPointerView {
  bool present = false;  // the pointer is over the screen
  Vec2 at{0, 0};
  const GameObject* pressed = nullptr;  // what its first button is held on
  struct Touch {
    Vec2 at{0, 0};
    const GameObject* pressed = nullptr;  // what the finger went down on
  };
  std::vector<Touch> touches;           // the fingers down (they light nothing up, but hold what they press)
  const GameObject* refused = nullptr;  // the control that last refused a click
  double refusedAgo = 1e9;              // how long ago, seconds
  const InputField* focus = nullptr;    // the entry field with the keyboard
  double now = 0;                       // unscaled seconds (the caret blinks)

  static UiPointerView of(World& world);
};

UiDrawList buildUiDrawList(World& world, const UiLayout& layout, const UiPointerView& pointer = {});

// How long a refused click shows, seconds.
inline constexpr double kRefusalSeconds = 0.6;

}  // namespace engine
