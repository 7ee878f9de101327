#pragma once
// The one-per-game component base. Instance finds the live instance of T, or the first T
// in the scene, or makes one on a new scene object; the first one created survives scene
// changes and any later duplicate destroys its whole scene object.
#include <string>

#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace game {

template <class T>
class PersistentSingleton : public engine::Component {
 public:
  static inline engine::Ref<T> _instance;

  static T* Instance() {
    if (_instance.live()) return _instance.get();
    auto& w = engine::world();
    if (T* found = w.findObjectOfType<T>()) {
      _instance = found;
      return found;
    }
    auto& go = w.createObject(std::string(T::kSingletonName));
    T& t = go.template addComponent<T>();
    // Built as part of a scene, the new component wakes later: register it now all the same.
    if (!_instance.live()) {
      _instance = &t;
      w.dontDestroyOnLoad(go);
    }
    return &t;
  }

  void awake() override {
    if (!_instance.live() || _instance.get() == this) {
      _instance = static_cast<T*>(this);
      world().dontDestroyOnLoad(gameObject());
    } else {
      world().destroy(&gameObject());
    }
  }
};

}  // namespace game
