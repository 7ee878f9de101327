#pragma once
// What World::findObjectOfType and findObjectsOfType found, kept per type until a component of
// that type changes, so that a component asking every frame (the HUD asking for the race's
// ranking, or for a lap counter the track has not got) looks in a table instead of walking every
// object and casting every component:
//
//   if (const auto* hit = lookups_.find(&typeid(T), includeInactive, firstOnly)) ...;  // still valid
//   lookups_.keep(&typeid(T), &isA<T>, includeInactive, firstOnly, found);
//
// What a lookup of type T finds depends only on the components that are T: which there are, in
// what order, which of them are going, and which sit on objects shown in the hierarchy. The world
// calls changed(c) for every component whose part in that changes: one added, one marked to go
// (alone or with its object), and every one under an object shown or hidden (directly, through a
// parent, or by a move under another parent). The kept lookups of every type c is are then done
// anew; the others stay (a coin hidden when it is picked up leaves the ranking's lookup alone).
//
// Types go by the address of their type_info, one per type in the game's binary (were there two,
// a type would only be looked up anew under each).
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

class Component;

class TypeLookups {
 public:
  using IsA = bool (*)(const Component&);
  template <class T>
  static bool isA(const Component& c) {
    return dynamic_cast<const T*>(&c) != nullptr;
  }

  void changed(const Component& c) {
    for (auto& table : tables_)
      for (auto& [type, e] : table)
        if (e.fresh && e.isA(c)) e.fresh = false;
  }

  // The components found (each as the looked-up type's pointer), or null if not kept since the
  // last change of a component of that type.
  const std::vector<void*>* find(const std::type_info* type, bool includeInactive, bool firstOnly) const {
    const auto& table = tables_[slot(includeInactive, firstOnly)];
    auto it = table.find(type);
    return it != table.end() && it->second.fresh ? &it->second.found : nullptr;
  }

  void keep(const std::type_info* type, IsA isA, bool includeInactive, bool firstOnly, std::vector<void*> found) {
    Entry& e = tables_[slot(includeInactive, firstOnly)][type];
    e.fresh = true;
    e.isA = isA;
    e.found = std::move(found);
  }

 private:
  struct Entry {
    bool fresh = false;
    IsA isA = nullptr;
    std::vector<void*> found;
  };
  static int slot(bool includeInactive, bool firstOnly) { return (includeInactive ? 2 : 0) + (firstOnly ? 1 : 0); }

  std::unordered_map<const std::type_info*, Entry> tables_[4];
};

}  // namespace engine
