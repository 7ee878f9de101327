#pragma once
// Building blocks for the scenes' interfaces, in the game's one style (content/ui/Style.h):
// rectangles anchored to their parent, labels, buttons, cards, the dim layer under a dialog,
// icons and labelled values.
//
// Every widget is anchored: `anchor` is a point of the parent (0..1 each way; (0, 1) is the top
// left corner, (0.5, 0.5) the centre), and the widget's own matching point sits `pos` units
// away from it. So a widget anchored to a corner keeps to that corner on any screen, one
// anchored to the centre keeps to the centre. Units are those of the 1280 x 720 reference
// screen (engine/ui/UiRect.h).
//
//   auto& card = ui::card(w, "NameCard", &dialog, ui::kCentre, {0, 0}, {640, 360});
//   ui::textButton(w, "NameOkButton", &card, ui::kBottom, {0, 36}, {220, 64}, "OK");
//   ui::amount(w, "Coins", &bar, ui::kLeft, {16, 0}, {190, 56}, style::kIconCoin, "COINS");
#include <string>

#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace content::ui {

// Anchor points of the parent.
inline const engine::Vec2 kCentre{0.5f, 0.5f};
inline const engine::Vec2 kTop{0.5f, 1}, kBottom{0.5f, 0}, kLeft{0, 0.5f}, kRight{1, 0.5f};
inline const engine::Vec2 kTopLeft{0, 1}, kTopRight{1, 1}, kBottomLeft{0, 0}, kBottomRight{1, 0};

// An object with a layout rectangle anchored at `anchor` of its parent (and pivoting on the
// same point of itself), offset by `pos`, `size` large.
engine::GameObject& widget(engine::World& w, const std::string& name, engine::GameObject* parent, engine::Vec2 anchor,
                           engine::Vec2 pos, engine::Vec2 size);
// An object covering its parent's rectangle (all of the screen for a top-level one).
engine::GameObject& fill(engine::World& w, const std::string& name, engine::GameObject* parent);

// A centred label in the light ink, drawn smaller where it would not fit its box.
engine::Text& label(engine::World& w, const std::string& name, engine::GameObject* parent, engine::Vec2 anchor,
                    engine::Vec2 pos, engine::Vec2 size, const std::string& text, int fontSize);
// The same in bold: titles, values.
engine::Text& heading(engine::World& w, const std::string& name, engine::GameObject* parent, engine::Vec2 anchor,
                      engine::Vec2 pos, engine::Vec2 size, const std::string& text, int fontSize);

// A button drawn with `sprite` (its caption, if any, comes as a child label).
engine::Button& button(engine::World& w, const std::string& name, engine::GameObject* parent, engine::Vec2 anchor,
                       engine::Vec2 pos, engine::Vec2 size, const std::string& sprite);
// A button with a caption: the label object is named name + "Label", in the ink that reads on
// the button's face (dark on the amber main buttons, light on the others).
engine::Button& textButton(engine::World& w, const std::string& name, engine::GameObject* parent, engine::Vec2 anchor,
                           engine::Vec2 pos, engine::Vec2 size, const std::string& caption,
                           const std::string& sprite = "button", int fontSize = 24);
// A size or place for the mouse, or the one a fingertip needs: on a touch screen
// (engine::screen::touchScreen, set before the page is built) the narrower controls are laid
// out at least 84 units tall (about 45 CSS pixels on a phone held sideways) and a fingertip's
// slip apart; the desktop layout keeps its own numbers.
float forFinger(float mouse, float touch);
engine::Vec2 forFinger(engine::Vec2 mouse, engine::Vec2 touch);

// The ink that reads on a button face.
engine::Color inkFor(const std::string& sprite);

// A card (an opaque panel) and the dim layer under a dialog, which also keeps the pointer off
// what lies behind it.
engine::GameObject& card(engine::World& w, const std::string& name, engine::GameObject* parent, engine::Vec2 anchor,
                         engine::Vec2 pos, engine::Vec2 size, const std::string& sprite = "panel");
engine::Image& scrim(engine::GameObject& o);

// A picture the pointer passes through (an icon, a decoration).
engine::Image& icon(engine::World& w, const std::string& name, engine::GameObject* parent, engine::Vec2 anchor,
                    engine::Vec2 pos, engine::Vec2 size, const std::string& sprite);

// A labelled amount: an icon at the left of the box, the caption in small print over the
// value. The value label is named name + "Text" and starts as `value`.
engine::Text& amount(engine::World& w, const std::string& name, engine::GameObject* parent, engine::Vec2 anchor,
                     engine::Vec2 pos, engine::Vec2 size, const std::string& iconSprite, const std::string& caption,
                     const std::string& value = "0", engine::Color ink = engine::Color(0.95f, 0.96f, 0.98f, 1));

}  // namespace content::ui
