#pragma once
// What World::findObjectOfType and findObjectsOfType found, kept per type until the world's
// roster changes, so that a component asking every frame (the HUD asking for the race's ranking
// or for a lap counter the track has not got) looks in a table instead of walking every object
// and casting every component:
//
//   if (const auto* hit = lookups_.find(&typeid(T), includeInactive, firstOnly)) ...;  // still valid
//   lookups_.keep(&typeid(T), includeInactive, firstOnly, found);
//
// Types go by the address of their type_info, one per type in the game's binary (were there two,
// a type would only be looked up anew under each).
//
// What a type lookup finds depends only on which objects and components there are, in what
// order, which of them are going, and which objects are shown in the hierarchy. The world calls
// changed() wherever one of those changes: an object or a component created, marked for
// destruction or removed at the end of the frame, an object shown or hidden (directly, through a
// parent, or by a move under another parent). Every lookup kept before is then looked up anew.
#include <cstdint>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

class TypeLookups {
 public:
  void changed() { ++version_; }

  // The components found (each as the looked-up type's pointer), or null if not kept since the
  // last change.
  const std::vector<void*>* find(const std::type_info* type, bool includeInactive, bool firstOnly) const {
    const auto& table = tables_[slot(includeInactive, firstOnly)];
    auto it = table.find(type);
    return it != table.end() && it->second.version == version_ ? &it->second.found : nullptr;
  }

  void keep(const std::type_info* type, bool includeInactive, bool firstOnly, std::vector<void*> found) {
    Entry& e = tables_[slot(includeInactive, firstOnly)][type];
    e.version = version_;
    e.found = std::move(found);
  }

 private:
  struct Entry {
    std::uint64_t version = 0;
    std::vector<void*> found;
  };
  static int slot(bool includeInactive, bool firstOnly) { return (includeInactive ? 2 : 0) + (firstOnly ? 1 : 0); }

  std::unordered_map<const std::type_info*, Entry> tables_[4];
  std::uint64_t version_ = 1;  // an entry made before any lookup reads as stale
};

}  // namespace engine
