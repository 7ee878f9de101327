#pragma once
// The interface in the window: rasterises the engine's interface draw list
// (engine/ui/UiDrawList.h: boxes with rounded, anti-aliased corners and outlines, triangles,
// text) over the 3D scene. Where each widget sits and how it looks is decided there, from the
// same layout a press of the pointer is tested against; this file only turns the shapes into
// pixels, with one shader and one vertex buffer and what OpenGL 2.1, 3.3 core and ES 3.0 share.

#include <functional>

#include "engine/ui/Rect.h"

namespace engine {
class World;
class InputField;
class RawImage;
}  // namespace engine

namespace client {

class Font;

// Draws a picture widget's moving texture (a video's frames) into its place on the screen, with
// whatever GL state it needs; false when it has none, and the widget shows as a panel of its
// colour.
using PictureDrawer = std::function<bool(const engine::RawImage&, const engine::Rect&)>;

// Draws over the 3D scene into a width x height viewport. caret: the focused entry field,
// whose caret shows.
void drawUi(engine::World& world, const Font& font, int width, int height, const engine::InputField* caret,
            const PictureDrawer& pictures = {});

}  // namespace client
