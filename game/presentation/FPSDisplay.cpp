/*
 * Smooths the frame time in update and formats it when onGui draws the label.
 */
#include "game/presentation/FPSDisplay.h"

#include <cstdio>

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/render/Screen.h"
#include "engine/ui/ImmediateGui.h"

namespace game {

void FPSDisplay::update() {
  // Starting from 0 with steady 20 ms frames, the value goes 2 ms, 3.8 ms and so on, so the first
  // readings are too low.
  deltaTime += (static_cast<float>(engine::time::unscaledDeltaTime()) - deltaTime) * kSmoothing;
}

std::string FPSDisplay::text() const {
  // Avoids dividing by zero before the first update.
  const double fps = deltaTime > 0 ? 1.0 / deltaTime : 0.0;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.1f ms (%.0f fps)", deltaTime * 1000.0, fps);
  return buf;
}

void FPSDisplay::onGui() {
  const int w = engine::screen::width(), h = engine::screen::height();
  engine::gui::Style style;
  style.anchor = engine::TextAnchor::UpperLeft;
  style.fontSize = h * 6 / 100;
  style.color = engine::Color(0, 0, 0.5f, 1);
  engine::gui::label(engine::Rect{0, 0, static_cast<float>(w), static_cast<float>(h * 2 / 50)}, text(), style);
}

KESTREL_REGISTER(FPSDisplay) { r.field(MEMBER(deltaTime)).prop(MEMBER(text)); }

}  // namespace game
