#pragma once
// The moving parts of the two showrooms.
//
// Main menu: addMenuShowroom turns the display cars' stage like a turntable and lets the menu
// camera glide between the showroom poses of the tuning table. addSpinningWheels dresses a
// display car with four wheels that spin as if it were driving.
//
// "Zentra" (the showroom the garage opens): addShowroomStage builds a turntable with the
// player's chosen car on it, an orbit camera (hold the secondary pointer button and drag), a
// spinning beacon and the showroom's sky.
#include "engine/core/Math.h"
#include "engine/core/World.h"

namespace content::scenes {

void addMenuShowroom(engine::World& w, engine::GameObject& stage, engine::GameObject& camera);
// bodySize: the car body's full size; the wheels sit at its four lower corners.
void addSpinningWheels(engine::World& w, engine::GameObject& car, engine::Vec3 bodySize);
void addShowroomStage(engine::World& w);

}  // namespace content::scenes
