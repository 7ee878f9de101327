/*
 * Keeps one TypeInfo per name in a table that create fills and find and all read. The lookups on a
 * TypeInfo climb from the type to its bases and stop at the first match. A derived type's entry
 * therefore hides a base's entry of the same name.
 */
#include "engine/core/TypeRegistry.h"

namespace engine {
namespace {
std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>>& table() {
  // Built on first use, so registrations made during static initialization find it ready whichever
  // source file comes first.
  static std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> t;
  return t;
}
}  // namespace

bool TypeInfo::isA(const TypeInfo* other) const {
  for (const TypeInfo* t = this; t; t = t->base())
    if (t == other) return true;
  return false;
}

bool TypeInfo::isA(std::string_view n) const {
  for (const TypeInfo* t = this; t; t = t->base())
    if (t->name == n) return true;
  return false;
}

// The nearest type's overloads are the whole answer; those of a base under the same name are not
// added.
const std::vector<OpOverload>* TypeInfo::findOp(std::string_view n) const {
  for (const TypeInfo* t = this; t; t = t->base())
    if (auto it = t->ops.find(n); it != t->ops.end()) return &it->second;
  return nullptr;
}

const FieldInfo* TypeInfo::findField(std::string_view n) const {
  for (const TypeInfo* t = this; t; t = t->base())
    if (auto it = t->fields.find(n); it != t->fields.end()) return &it->second;
  return nullptr;
}

const std::vector<RoutineOverload>* TypeInfo::findRoutine(std::string_view n) const {
  for (const TypeInfo* t = this; t; t = t->base())
    if (auto it = t->routines.find(n); it != t->routines.end()) return &it->second;
  return nullptr;
}

std::string TypeInfo::primary() const {
  for (const TypeInfo* t = this; t; t = t->base())
    if (!t->primaryField.empty()) return t->primaryField;
  return {};
}

namespace types {
TypeInfo* find(std::string_view name) {
  auto it = table().find(name);
  return it == table().end() ? nullptr : it->second.get();
}
TypeInfo& create(std::string name) {
  // A repeated name gets the TypeInfo it already has. The key is copied here, before name is moved
  // from.
  auto& slot = table()[name];
  if (!slot) {
    slot = std::make_unique<TypeInfo>();
    slot->name = std::move(name);
  }
  return *slot;
}
std::vector<const TypeInfo*> all() {
  std::vector<const TypeInfo*> out;
  for (auto& [n, t] : table()) out.push_back(t.get());
  return out;
}
}  // namespace types

}  // namespace engine
