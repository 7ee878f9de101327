/*
 * Makes a material in the given colour; a null surface skips the texture step.
 */
#include "content/Materials.h"

namespace content {

engine::MaterialPtr material(const std::string& name, engine::Color c, const char* surface) {
  auto m = engine::Material::create(name);
  m->setColor(c);
  if (surface) m->setTexture("_MainTex", surface);
  return m;
}

}  // namespace content
