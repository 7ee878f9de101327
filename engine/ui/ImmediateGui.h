#pragma once
// The immediate-mode interface: components draw labels from their onGui() hook, every frame
// anew. The labels of the frame being drawn are collected in a list that the world clears at
// the start of each frame; when the frame ends they become the "shown" list, which is what the
// player sees until the next frame ends (the client draws it; screen capture uses it).
// Label rectangles are in screen pixels from the top-left corner, y down.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Rect.h"

namespace engine::gui {

struct Style {
  int fontSize = 0;  // 0: the client's default size
  Color color{1, 1, 1, 1};
  TextAnchor anchor = TextAnchor::UpperLeft;
  Color plate{0, 0, 0, 0};  // a plate behind the text, filling the label's rectangle (none when clear)
};

struct Label {
  Rect rect;
  std::string text;
  Style style;
};

// Draws a label in the current world's frame.
void label(const Rect& rect, std::string_view text, const Style& style = {});

const std::vector<Label>& labels();       // drawn so far in this frame (after a step: that frame's)
const std::vector<Label>& shownLabels();  // the last finished frame's

}  // namespace engine::gui
