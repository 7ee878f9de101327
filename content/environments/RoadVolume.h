#pragma once
// A trigger volume across the road of a track at arc length s, tagged `tag`: wall to wall,
// `height` high and `depth` long, facing along the route.
#include <string>

#include "content/environments/Track.h"
#include "engine/core/World.h"

namespace content::environments {

engine::GameObject& roadVolume(engine::World& w, const std::string& name, engine::GameObject* parent, const Track& t,
                               float s, const char* tag, float depth, float height);

}  // namespace content::environments
