#pragma once
// The environment pieces of the level framework's course, which each level shows or hides by
// its kind (Level._environmentType): the port on the beach straight (container stacks, gantry
// cranes, a warehouse), the army base inside the loop on the north side (fences, barracks,
// watchtowers, tanks, a radar mast) and the water off the beach (a pier, moored boats, buoys).
// They are drawn only, clear of the road and its walls: nothing to crash into.
#include "content/environments/Track.h"
#include "engine/core/World.h"

namespace content::levels {

struct LevelPieces {
  engine::GameObject* port = nullptr;
  engine::GameObject* military = nullptr;
  engine::GameObject* water = nullptr;
};

LevelPieces buildLevelPieces(engine::World& w, const environments::Track& course);

// A drawn marker box, `size` its full extent (the checkpoints' gates use it too).
engine::GameObject& drawnBox(engine::World& w, const std::string& name, engine::GameObject* parent, engine::Vec3 at,
                             engine::Vec3 size, engine::Color colour, float yaw = 0);

}  // namespace content::levels
