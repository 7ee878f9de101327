#pragma once
// The player-car templates the ride controller creates, one per car number 0..14.
//
// Each car's root object carries the car's catalog name, the tag "Player", its rigid body and
// vehicle controller (top speed from the top-speed table; mass, engine, grip and steering of
// its own), the player-car component, the nitrous flame and pickup spawner, and the car's
// entry in the race ranking. Its colliders sit on the children of a child named "Colliders";
// the drawn body (paint, cabin, wheels, and the nitrous flame "NOS") on other children. It also
// carries its water and explosion rules with its sound source and hidden explosion effect.
#include "engine/core/World.h"

namespace content::cars {

int playerCarCount();  // 15
// Car carNo 0..14; an unknown number writes an error line and gives car 0.
engine::Template playerCarTemplate(int carNo);
// A car's water and explosion rules (CollisionEx), its sound source (which the level framework
// takes from the car's object) and the hidden explosion effect, added to `root`.
void addWaterAndExplosion(engine::World& w, engine::GameObject& root);
// The nitrous pickup a car drops ahead of itself: a small trigger tagged "Nospicker".
engine::Template nitrousPickupTemplate();

}  // namespace content::cars
