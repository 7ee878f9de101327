#pragma once
// The interface in the window: every active widget with a picture (Image, RawImage) as a
// filled rectangle of its colour, text labels, entry fields, the immediate-mode labels, and
// the ad screen over everything while an ad shows. Where each widget sits comes from the
// engine's interface layout, the same one a press of the pointer is tested against.

namespace engine {
class World;
class InputField;
}  // namespace engine

namespace client {

class Font;

// Draws over the 3D scene into a width x height viewport. caret: the focused entry field,
// whose caret shows.
void drawUi(engine::World& world, const Font& font, int width, int height, const engine::InputField* caret);

}  // namespace client
