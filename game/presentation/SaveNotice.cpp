#include "game/presentation/SaveNotice.h"

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/render/Screen.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/ImmediateGui.h"

namespace game {

void SaveNotice::update() {
  const std::string problem = world().store().saveProblem();
  if (problem.empty() == !shown_) return;
  shown_ = !problem.empty();
  if (shown_)
    engine::log::warning(engine::cat("SaveNotice: on screen, \"", text, "\" (", problem, ")"));
  else
    engine::log::line("SaveNotice: gone, the progress is saved again");
}

// A plate a third of the screen wide, an eighth of the height from the top (below the top bar),
// white on dark red.
void SaveNotice::onGui() {
  if (!shown_) return;
  const float w = static_cast<float>(engine::screen::width()), h = static_cast<float>(engine::screen::height());
  engine::gui::Style style;
  style.anchor = engine::TextAnchor::MiddleCenter;
  style.fontSize = static_cast<int>(h * 3 / 100);
  style.color = engine::Color(1, 1, 1, 1);
  style.plate = engine::Color(0.55f, 0.05f, 0.05f, 0.92f);
  engine::gui::label(engine::Rect{w / 3, h / 8, w / 3, h / 18}, text, style);
}

KESTREL_REGISTER(SaveNotice) { r.field("text", &SaveNotice::text).prop("shown", &SaveNotice::shown); }

}  // namespace game
