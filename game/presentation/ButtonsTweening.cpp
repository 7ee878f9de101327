/*
 * Fills the six lines of the results board once, from the order the position calculator has
 * recorded. Each line takes the entry at its own index, and start() turns it into YOU for the
 * player's car or asks RacerName for the text. Lines without an object or a text component are
 * passed over.
 */
#include "game/presentation/ButtonsTweening.h"

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "game/gameplay/FinishCounters.h"
#include "game/gameplay/LevelController.h"
#include "game/gameplay/RacerName.h"

namespace game {

void ButtonsTweening::start() {
  // Static, so the reference below can stand for either list without copying or dangling.
  static const std::vector<std::string> kNone;
  PositionCalculator* order = PositionCalculator::instance.get();
  if (!order) engine::log::warning("ButtonsTweening: no finishing order in the scene; the board stays empty");
  const std::vector<std::string>& entries = order ? order->CarPositions : kNone;
  const std::array<const engine::Ref<engine::GameObject>*, 6> lines = {&Txt1, &Txt2, &Txt3, &Txt4, &Txt5, &Txt6};
  for (std::size_t k = 0; k < lines.size(); ++k) {
    engine::GameObject* line = lines[k]->get();
    engine::Text* text = line ? line->getComponent<engine::Text>() : nullptr;
    if (!text) continue;
    const std::string entry = k < entries.size() ? entries[k] : std::string();
    // An unfilled entry must not match a player's object that has no name.
    if (const LevelController* player = LevelController::instance.get();
        player && !entry.empty() && entry == player->gameObject().name())
      text->text = "YOU";
    else
      text->text = RacerName::shownFor(world(), entry);
  }
}

KESTREL_REGISTER(ButtonsTweening) {
  r.field("Txt1", &ButtonsTweening::Txt1)
      .field("Txt2", &ButtonsTweening::Txt2)
      .field("Txt3", &ButtonsTweening::Txt3)
      .field("Txt4", &ButtonsTweening::Txt4)
      .field("Txt5", &ButtonsTweening::Txt5)
      .field("Txt6", &ButtonsTweening::Txt6);
}

}  // namespace game
