#pragma once
// The player-car templates the ride controller creates, one per car number 0..14.
//
// Each car's root object carries the car's catalog name, the tag "Player", its rigid body and
// vehicle controller (top speed from the top-speed table; mass, engine, grip and steering of
// its own), the player-car component, the nitrous flame and pickup spawner, and the car's
// entry in the race ranking. Its colliders sit on the children of a child named "Colliders";
// the drawn body (paint, cabin, wheels, and the nitrous flame "NOS") on other children.
#include "engine/core/Object.h"

namespace content::cars {

int playerCarCount();  // 15
// Car carNo 0..14; an unknown number writes an error line and gives car 0.
engine::Template playerCarTemplate(int carNo);
// The nitrous pickup a car drops ahead of itself: a small trigger tagged "Nospicker".
engine::Template nitrousPickupTemplate();

}  // namespace content::cars
