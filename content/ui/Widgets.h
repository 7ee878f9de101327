#pragma once
// Building blocks for the scenes' interfaces: a rectangle on the screen, a label, a button.
#include <string>

#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace content::ui {

// An object with a screen rectangle: anchored at `anchor` (0..1 of the parent), offset by
// `pos` pixels, `size` pixels large.
engine::GameObject& widget(engine::World& w, const std::string& name, engine::GameObject* parent, engine::Vec2 anchor,
                           engine::Vec2 pos, engine::Vec2 size);
// A white, centred label.
engine::Text& label(engine::World& w, const std::string& name, engine::GameObject* parent, engine::Vec2 anchor,
                    engine::Vec2 pos, engine::Vec2 size, const std::string& text, int fontSize);
// A button drawn with `sprite`.
engine::Button& button(engine::World& w, const std::string& name, engine::GameObject* parent, engine::Vec2 anchor,
                       engine::Vec2 pos, engine::Vec2 size, const std::string& sprite);

}  // namespace content::ui
