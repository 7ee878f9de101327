#pragma once
// Weak references to scene objects and components. A reference reads empty ("not live")
// once the engine has destroyed what it points at; it never dangles.
//
// Beside the weak pointer it keeps the plain address, handed out while the weak pointer has not
// expired: reading a reference is then one load of the owner's count, where locking the weak
// pointer took two atomic updates of it (the world's components read references every frame).
// What the engine owns is freed only on the main thread at the end of a frame, never between the
// check and the use.
#include <memory>

namespace engine {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(const std::shared_ptr<T>& p) : p_(p), raw_(p.get()) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& o) : p_(o.weak()), raw_(o.get()) {}
  // From a live object the engine owns (components and scene objects).
  Ref(T* raw) {
    if (raw) p_ = std::static_pointer_cast<T>(raw->shared_from_this()), raw_ = raw;
  }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>>>
  Ref(U* raw) {
    if (raw) p_ = std::static_pointer_cast<T>(raw->shared_from_this()), raw_ = raw;
  }

  T* get() const { return p_.expired() ? nullptr : raw_; }
  bool live() const { return !p_.expired(); }
  explicit operator bool() const { return live(); }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  void reset() {
    p_.reset();
    raw_ = nullptr;
  }
  const std::weak_ptr<T>& weak() const { return p_; }

  template <class U>
  Ref<U> as() const {
    return Ref<U>(std::dynamic_pointer_cast<U>(p_.lock()));
  }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* o) const { return get() == o; }

 private:
  std::weak_ptr<T> p_;
  T* raw_ = nullptr;  // what p_ points at, read only while p_ has not expired
};

// True when r refers to something the engine still holds.
template <class T>
bool live(const Ref<T>& r) {
  return r.live();
}

}  // namespace engine
