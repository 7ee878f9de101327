/*
 * Fills the results board once, in start. boardRows first builds one ordered list from the
 * recorded finishers and the live ranking, then start gives row k to line k, hides the lines left
 * over and turns car names into display names.
 */
#include "game/presentation/ButtonsTweening.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/gameplay/CarPosition.h"
#include "game/gameplay/LevelController.h"
#include "game/gameplay/PlayerPosition.h"
#include "game/gameplay/PositionCalculator.h"
#include "game/gameplay/RacerName.h"

namespace game {
namespace {

struct Row {
  std::string car;  // the car object's name
  bool finished;
};

// The finishers as recorded, then every other car of the race in race order.
std::vector<Row> boardRows(const engine::World& world) {
  std::vector<Row> rows;
  if (const PositionCalculator* order = PositionCalculator::instance.get()) {
    for (const std::string& entry : order->CarPositions)
      if (!entry.empty()) rows.push_back({entry, true});
  } else {
    engine::log::warning("ButtonsTweening: no finishing order in the scene; the board lists no finishers");
  }
  // Marks where the recorded finishers end. Only that part is searched for duplicates, so a car in
  // both sources is listed once, at its recorded place.
  const std::size_t recorded = rows.size();
  if (const PlayerPosition* ranking = world.findObjectOfType<PlayerPosition>())
    for (const CarPosition* car : ranking->raceOrder()) {
      const std::string& name = car->gameObject().name();
      // Computed anew for each car, since push_back may reallocate and invalidate earlier
      // iterators.
      const auto listed = rows.begin() + static_cast<std::ptrdiff_t>(recorded);
      if (std::none_of(rows.begin(), listed, [&](const Row& r) { return r.car == name; }))
        rows.push_back({name, car->finishOrder > 0});
    }
  return rows;
}

}  // namespace

void ButtonsTweening::start() {
  const std::vector<Row> rows = boardRows(world());
  const LevelController* player = LevelController::instance.get();
  const std::array<const engine::Ref<engine::GameObject>*, 6> lines = {&Txt1, &Txt2, &Txt3, &Txt4, &Txt5, &Txt6};
  for (std::size_t k = 0; k < lines.size(); ++k) {
    engine::GameObject* line = lines[k]->get();
    if (!line) continue;
    line->setActive(k < rows.size());
    engine::Text* text = line->getComponent<engine::Text>();
    if (!text) continue;
    if (k >= rows.size()) {
      text->text.clear();
      continue;
    }
    const Row& row = rows[k];
    // Compared by object name, as the rows carry names only; without a player controller no row
    // reads "YOU".
    const bool you = player && row.car == player->gameObject().name();
    text->text = you ? "YOU" : RacerName::shownFor(world(), row.car);
    if (!row.finished && !you) text->text += kStillRacing;
  }
}

KESTREL_REGISTER(ButtonsTweening) {
  r.field(MEMBER(Txt1))
      .field(MEMBER(Txt2))
      .field(MEMBER(Txt3))
      .field(MEMBER(Txt4))
      .field(MEMBER(Txt5))
      .field(MEMBER(Txt6));
}

}  // namespace game
