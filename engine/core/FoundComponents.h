#pragma once
// The last few answers of GameObject::getComponent on one object, by the type asked for, so that
// a component asking every frame for its neighbour (the car's controller, its driver, its body)
// compares a few pointers instead of casting every component of the object:
//
//   void* kept;
//   if (found_.find(&typeid(T), kept)) return static_cast<T*>(kept);   // null too: none there
//   ... look ...;  found_.keep(&typeid(T), first);
//
// An answer holds until the object's components change: the object forgets them all when a
// component is added to it or marked to go (GameObject::attach, World::destroy).
#include <array>
#include <cstdint>

namespace engine {

class FoundComponents {
 public:
  bool find(const void* type, void*& found) const {
    for (const Entry& e : entries_)
      if (e.type == type) {
        found = e.found;
        return true;
      }
    return false;
  }
  void keep(const void* type, void* found) {
    entries_[next_] = {type, found};
    next_ = (next_ + 1) % entries_.size();
  }
  void forget() { entries_ = {}; }

 private:
  struct Entry {
    const void* type = nullptr;
    void* found = nullptr;
  };
  std::array<Entry, 4> entries_{};
  std::size_t next_ = 0;
};

}  // namespace engine
