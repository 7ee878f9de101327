/*
 * Finds its target in the scene afresh at each call and works by name alone, so callers need no
 * header of the component. A false from callFirst may also be what the component's own call
 * returned.
 */
#include "game/gameplay/SceneCalls.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace game {

bool callFirst(std::string_view typeName, std::string_view op, const engine::ValueList& args) {
  engine::Component* c = engine::world().findByTypeName(typeName);
  if (!c) return false;
  return c->call(op, args);
}

engine::Value readFirst(std::string_view typeName, std::string_view field) {
  engine::Component* c = engine::world().findByTypeName(typeName);
  if (!c || !c->typeInfo()) return {};
  const engine::FieldInfo* f = c->typeInfo()->findField(field);
  return f ? f->get(*c) : engine::Value();
}

}  // namespace game
