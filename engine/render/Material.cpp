/*
 * Looks properties up in three separate maps, one per kind, so one name can hold a number, a
 * colour and a texture at once, and a missing name gives a fixed fallback.
 */
#include "engine/render/Material.h"

namespace engine {

float Material::getFloat(std::string_view prop) const {
  auto it = floats_.find(prop);
  return it == floats_.end() ? 0.0f : it->second;
}

Color Material::getColor(std::string_view prop) const {
  auto it = colors_.find(prop);
  return it == colors_.end() ? Color(1, 1, 1, 1) : it->second;
}

std::string Material::getTexture(std::string_view prop) const {
  auto it = textures_.find(prop);
  return it == textures_.end() ? std::string() : it->second;
}

bool Material::hasProperty(std::string_view prop) const {
  return floats_.count(prop) || colors_.count(prop) || textures_.count(prop);
}

}  // namespace engine
