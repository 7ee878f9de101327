/*
 * Ranks the five cars anew on each update by repeatedly picking the largest remaining distance,
 * and writes the winner's name into the text of that place.
 */
#include "game/gameplay/positionManager.h"

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Text.h"

namespace game {

void positionManager::update() {
  // The cast to int drops fractions, so cars less than a whole unit apart can tie; a missing car
  // counts as 0.
  std::array<int, 5> values{};
  for (std::size_t k = 0; k < 5; ++k)
    values[k] = k < ScriptRef.size() && ScriptRef[k].live() ? static_cast<int>(ScriptRef[k]->Distance) : 0;
  if (Sorted.size() < 5) Sorted.resize(5);
  for (i_ = 0; i_ < 5; ++i_) {
    // The largest remaining value wins; on a tie the lowest index.
    max_ = values[0];
    index_ = 0;
    for (int k = 1; k < 5; ++k)
      if (values[static_cast<std::size_t>(k)] > max_) {
        max_ = values[static_cast<std::size_t>(k)];
        index_ = k;
      }
    auto r = static_cast<std::size_t>(i_);
    large[r] = max_;
    auto idx = static_cast<std::size_t>(index_);
    engine::GameObject* winner =
        idx < ScriptRef.size() && ScriptRef[idx].live() ? &ScriptRef[idx]->gameObject() : nullptr;
    Sorted[r] = winner;
    if (r < Pos.size() && Pos[r].live() && winner) Pos[r]->text = winner->name();
    // Clearing the winner lets the next pass find the runner-up: 40, 75, 75, 10, 60 gives the
    // indices 1, 2, 4, 0, 3.
    values[idx] = 0;
    engine::log::line(engine::cat("Largest ", i_, " : ", max_));
  }
}

KESTREL_REGISTER(positionManager) { r.field(MEMBER(ScriptRef)).field(MEMBER(Pos)).field(MEMBER(Sorted)); }

}  // namespace game
