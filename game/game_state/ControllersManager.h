#pragma once
#include "engine/core/Object.h"

namespace game {

// A marker the level framework finds in the scene and caches; it holds nothing.
class ControllersManager : public engine::Component {
 public:
  static inline engine::Ref<ControllersManager> Instance;  // never filled
};

}  // namespace game
