#pragma once
// The plain materials the content builds its shapes from: one colour under a name, and a
// surface ("paint", "glow", ... as the renderer knows them) when one is named.
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Material.h"

namespace content {

engine::MaterialPtr material(const std::string& name, engine::Color c, const char* surface = nullptr);

}  // namespace content
