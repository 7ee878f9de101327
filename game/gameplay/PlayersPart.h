#pragma once
// Whether the player had a part in a contact: the other side is the player's car (an object
// tagged "Player", or a part of one: its colliders sit on children), or the object that took
// the contact is the player's own vehicle (it carries the player car component). Traffic
// touching the gate, a wall or another vehicle on its own is none of the player's doing.
#include "engine/core/Object.h"

namespace game {

bool playerHadPart(const engine::GameObject& own, const engine::Collision& c);

}  // namespace game
