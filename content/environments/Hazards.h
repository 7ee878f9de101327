#pragma once
// What a player meets on a track besides the race, added to each environment as it is built.
//
// Every ride: coins along the racing line (rows of "Coins" volumes on the centre line) and
// reset volumes ("Ball") at the environment's spawn points and respawn points, which the
// revive puts the car back to.
//
// Free rides (no opponents share the road) also get:
// - traffic by the menu's traffic choice (none, light, heavy): trucks ("Truck") and buses
//   ("Bus") with their life, driving the right-hand lane round the loop on their path
//   followers;
// - pedestrians with their "idle" and "walk" clips, walking the pavements beside the road and
//   crossing it on footbridges, stopping for trucks and buses (on a bridge: while one passes
//   under them);
// - roadworks on the left lane: a damage zone ("Damage", the revive offer), knockable cones
//   ("Blue") and a concrete block ("Damage") that ends the ride when hit;
// - a water ford across the road ("Water");
// - a gate across the road that opens from a trigger well before it, with its filling
//   picture on the HUD, and a stone trap whose stones appear on the left lane ahead;
// - the pass volume ("Pass") under the finish sign ("Pan") just past the finish line: the
//   finish decides the ride first, by position, with its slow motion; the pass volume ends a
//   ride whose finish did not (the results keep the first result, so it never pays twice).
// The free ride's hazards stand clear of the spawn points, so no ride starts inside one.
#include "content/environments/Track.h"
#include "engine/core/World.h"

namespace content::environments {

void addTrackHazards(engine::World& w, engine::GameObject& environmentRoot, int environmentIndex, const Track& t);

}  // namespace content::environments
