#pragma once
// The parking challenge's yard and its car, for the scene "Parking".
//
// The yard of the stored level L: a straight lane along +Z from the start, lined on both
// sides with parked cars ("Body": touching one fails the level), with gates ("Close") across
// it, enough that driving in through all of them and backing out again reaches the level's
// target; coin pickups ("Coins") and a nitrous pickup ("NOS") on the way; past the last gate a
// turning bay ("Fix": inside it the car may turn, leaving it locks its heading again). Walls
// run behind the parked cars and round the bay, which its far wall closes: a car driven on
// past the last gate stops there, and the lane's gates are the only way back, so driving in
// alone never reaches the target. Parked cars close the lane behind the start. Only the apron
// round the start has open edges, with a pit ("respawn") under them that puts a car that goes
// off back at its start, facing down the lane and at rest.
//
// The car: a player car body with the parking rules (ReverseParkCheck), its nitrous and
// pickups (`audios`, switched on 3 s into the ride; the HUD's nitrous button boosts it), its
// water and explosion rules, the yaw lock around "Fix" zones, and the start it is put back
// at, at rest.
#include <functional>

#include "content/environments/Environments.h"
#include "engine/core/World.h"

namespace game {
class ReverseParkCheck;
}

namespace content::environments {

engine::Template parkingYardTemplate();
SpawnPoint parkingStart();

// Car carNo 0..14 for the parking challenge; `link` is called on its parking rules while the
// car is built, so the scene can hand it its popups and controls.
engine::Template parkingCarTemplate(int carNo, std::function<void(game::ReverseParkCheck&)> link);

}  // namespace content::environments
