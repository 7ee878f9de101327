/*
 * Finds looks by sprite name in one shared skin, giving null for unknown names.
 */
#include "engine/ui/UiSkin.h"

namespace engine {

const Look* UiSkin::find(const std::string& sprite) const {
  auto it = looks_.find(sprite);
  return it == looks_.end() ? nullptr : &it->second;
}

UiSkin& uiSkin() {
  static UiSkin skin;
  return skin;
}

}  // namespace engine
