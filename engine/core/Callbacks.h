#pragma once
// A list of callbacks that subscribers add their own operations to and remove again:
//
//   list.add(this, &_SoundManager::Play_LevelComplete_Sound);     // in onEnable
//   list.remove(this, &_SoundManager::Play_LevelComplete_Sound);  // in onDisable
//   list.add("count", [&] { ++count; });  // a free callback under a name, for code that is no component
//   list.invoke();
//
// Invoking runs the callbacks at once, in the order added, on the caller's stack.
//
// A component's operation is held through a weak reference to the component, never a raw
// pointer: it runs only while the component is live, active and enabled. A destroyed, disabled
// or hidden subscriber is never called, whether or not it removed itself, and a destroyed one
// cannot dangle. Something that is not a component is held as given and must remove itself
// before it goes.
//
// A pass runs the list as it stood when invoking started: a callback added during the pass
// waits for the next one; one removed during the pass, or whose component is destroyed,
// disabled or hidden by an earlier callback, is skipped, and every other one still runs.
// Removing something that was never added leaves the list unchanged.
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

template <class... Args>
class CallbackList {
 public:
  using Fn = std::function<void(Args...)>;

  CallbackList() = default;
  CallbackList(const CallbackList&) = delete;
  CallbackList& operator=(const CallbackList&) = delete;
  CallbackList(CallbackList&&) noexcept = default;
  CallbackList& operator=(CallbackList&&) noexcept = default;

  // Adds target->method; the pair identifies it for remove().
  template <class T, class M>
  requires std::is_member_function_pointer_v<M>
  void add(T* target, M method) {
    if (!target) return;
    auto e = std::make_shared<Entry>();
    e->target = target;
    e->key = keyOf(method);
    if (Component* c = asComponent(target)) {
      e->guarded = true;
      e->owner = c->weak_from_this();
    }
    e->fn = [target, method](Args... a) { (target->*method)(a...); };
    dropGone();
    entries_.push_back(std::move(e));
  }
  template <class T, class M>
  requires std::is_member_function_pointer_v<M>
  void remove(T* target, M method) { removeLast(target, keyOf(method)); }
  // A free callback with a name of its own.
  void add(std::string key, Fn fn) {
    auto e = std::make_shared<Entry>();
    e->key = std::move(key);
    e->fn = std::move(fn);
    entries_.push_back(std::move(e));
  }
  void remove(const std::string& key) { removeLast(nullptr, key); }

  void invoke(Args... a) const {
    const auto pass = entries_;
    for (const auto& e : pass) {
      if (e->removed) continue;
      if (!e->guarded) {
        e->fn(a...);
        continue;
      }
      // Held for the call: the subscriber stays whole while its operation runs.
      std::shared_ptr<Component> owner = e->owner.lock();
      if (owner && owner->isActiveAndEnabled()) e->fn(a...);
    }
  }
  // Callbacks that could still run: removed ones and those of components that are gone do not count.
  std::size_t size() const {
    std::size_t n = 0;
    for (const auto& e : entries_)
      if (!e->removed && (!e->guarded || !e->owner.expired())) ++n;
    return n;
  }
  bool empty() const { return size() == 0; }
  void clear() {
    for (auto& e : entries_) e->removed = true;
    entries_.clear();
  }

 private:
  struct Entry {
    const void* target = nullptr;
    std::string key;
    bool guarded = false;  // a component's operation: runs only while `owner` is live and enabled
    std::weak_ptr<Component> owner;
    Fn fn;
    bool removed = false;
  };

  template <class T>
  static Component* asComponent(T* target) {
    if constexpr (std::is_base_of_v<Component, T>)
      return static_cast<Component*>(target);
    else if constexpr (std::is_polymorphic_v<T>)
      return dynamic_cast<Component*>(target);
    else
      return nullptr;
  }
  template <class M>
  static std::string keyOf(M method) {
    std::string k(sizeof(M), '\0');
    std::memcpy(k.data(), &method, sizeof(M));
    return k;
  }
  void removeLast(const void* target, const std::string& key) {
    // Like a delegate list: the last matching subscription goes. Entries of components that are
    // gone leave with it.
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
      if ((*it)->target == target && (*it)->key == key) {
        (*it)->removed = true;
        entries_.erase(std::next(it).base());
        break;
      }
    dropGone();
  }
  void dropGone() {
    std::erase_if(entries_, [](const auto& e) { return e->guarded && e->owner.expired(); });
  }

  std::vector<std::shared_ptr<Entry>> entries_;
};

}  // namespace engine
