#pragma once
// A list of callbacks that subscribers add their own operations to and remove again.
// Invoking runs every callback at once, in the order added, on the caller's stack; the list
// is read as it stands when invoking starts, so a handler may subscribe or unsubscribe
// others safely. Removing something that was never added leaves the list unchanged.
#include <cstring>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class CallbackList {
 public:
  using Fn = std::function<void(Args...)>;

  // Adds target->method; the pair identifies it for remove().
  template <class T, class M>
    requires std::is_member_function_pointer_v<M>
  void add(T* target, M method) {
    entries_.push_back({target, keyOf(method), [target, method](Args... a) { (target->*method)(a...); }});
  }
  template <class T, class M>
    requires std::is_member_function_pointer_v<M>
  void remove(T* target, M method) {
    std::string k = keyOf(method);
    // Like a delegate list: the last matching subscription goes.
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
      if (it->target == target && it->key == k) {
        entries_.erase(std::next(it).base());
        return;
      }
  }
  // A free callback with a name of its own.
  void add(std::string key, Fn fn) { entries_.push_back({nullptr, std::move(key), std::move(fn)}); }
  void remove(const std::string& key) {
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
      if (it->target == nullptr && it->key == key) {
        entries_.erase(std::next(it).base());
        return;
      }
  }

  void invoke(Args... a) const {
    auto snapshot = entries_;
    for (auto& e : snapshot) e.fn(a...);
  }
  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  void clear() { entries_.clear(); }

 private:
  struct Entry {
    const void* target;
    std::string key;
    Fn fn;
  };
  template <class M>
  static std::string keyOf(M method) {
    std::string k(sizeof(M), '\0');
    std::memcpy(k.data(), &method, sizeof(M));
    return k;
  }
  std::vector<Entry> entries_;
};

}  // namespace engine
