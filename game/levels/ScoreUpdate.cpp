#include "game/levels/ScoreUpdate.h"

#include <optional>

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"
#include "game/game_state/StoredKeys.h"

namespace game {

namespace {
// The ride's components are reached by their registered names, so this panel works with
// whatever player car and ranking the scene holds.
std::optional<engine::Value> readField(engine::Component& c, std::string_view field) {
  const engine::TypeInfo* t = c.typeInfo();
  const engine::FieldInfo* f = t ? t->findField(field) : nullptr;
  if (!f || !f->get) return std::nullopt;
  return f->get(c);
}

engine::Component* componentIn(const std::optional<engine::Value>& v) {
  if (!v || !v->is<engine::Ref<engine::Component>>()) return nullptr;
  return v->as<engine::Ref<engine::Component>>().get();
}

// The player's race position: the ranking the player car uses, or else the scene's ranking.
std::optional<int> playerRacePosition(engine::World& w) {
  engine::Component* ranking = nullptr;
  if (engine::Component* car = w.findByTypeName("LevelController")) ranking = componentIn(readField(*car, "PPos"));
  if (!ranking) ranking = w.findByTypeName("PlayerPosition");
  if (!ranking) return std::nullopt;
  auto p = readField(*ranking, "playerPosition");
  if (!p || !p->is<std::int64_t>()) return std::nullopt;
  return static_cast<int>(p->as<std::int64_t>());
}
}  // namespace

void ScoreUpdate::start() {
  if (auto p = playerRacePosition(world())) {
    myPosition = *p;
    if (POS.live()) POS->text = std::to_string(myPosition);
  } else {
    engine::log::warning("ScoreUpdate: no race ranking in the scene; the final position stays as it was");
  }
  temp = engine::store().getString(keys::kPlayerNameString, "");
}

KESTREL_REGISTER(ScoreUpdate) {
  r.field(MEMBER(POS)).field(MEMBER(myPosition)).field(MEMBER(temp)).field(MEMBER(positionsText)).field(MEMBER(cal));
}

}  // namespace game
