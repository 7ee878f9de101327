#pragma once
// The interface in the window: every active widget with a picture (Image, RawImage) as a
// filled rectangle of its colour, text labels, entry fields, the immediate-mode labels, and
// the ad screen over everything while an ad shows. Where each widget sits comes from the
// engine's interface layout, the same one a press of the pointer is tested against.
#include <functional>

#include "engine/ui/Rect.h"

namespace engine {
class World;
class InputField;
class RawImage;
}  // namespace engine

namespace client {

class Canvas2D;
class Font;

// Draws a picture widget's moving texture (a video's frames) into its place on the screen;
// false when it has none, and the widget shows as a panel of its colour.
using PictureDrawer = std::function<bool(const engine::RawImage&, const engine::Rect&)>;

// Draws over the 3D scene into a width x height viewport, on `canvas`. caret: the focused
// entry field, whose caret shows.
void drawUi(engine::World& world, Canvas2D& canvas, const Font& font, int width, int height,
            const engine::InputField* caret, const PictureDrawer& pictures = {});

}  // namespace client
