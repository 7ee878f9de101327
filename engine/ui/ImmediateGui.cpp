/*
 * Collects labels per world in a system that holds one list for the frame in progress and one for
 * the last finished frame.
 */
#include "engine/ui/ImmediateGui.h"

#include "engine/core/World.h"

namespace engine::gui {
namespace {

// Keeps the labels of one world's frames.
class GuiSystem : public System {
 public:
  void beginFrame() override { drawing.clear(); }
  // Copied rather than moved, so labels() still returns this frame's list until the next
  // beginFrame clears it.
  void endFrame() override { shown = drawing; }
  std::vector<Label> drawing;
  std::vector<Label> shown;
};

// Handed out by reference, so it cannot be a local.
const std::vector<Label> kNone;

}  // namespace

void label(const Rect& rect, std::string_view text, const Style& style) {
  if (!World::hasCurrent()) return;  // nothing is being drawn
  World::current().system<GuiSystem>().drawing.push_back(Label{rect, std::string(text), style});
}

const std::vector<Label>& labels() {
  if (!World::hasCurrent()) return kNone;
  auto* s = World::current().findSystem<GuiSystem>();
  return s ? s->drawing : kNone;
}

const std::vector<Label>& shownLabels() {
  if (!World::hasCurrent()) return kNone;
  auto* s = World::current().findSystem<GuiSystem>();
  return s ? s->shown : kNone;
}

}  // namespace engine::gui
