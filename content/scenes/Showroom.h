#pragma once
// The moving parts of the two showrooms.
//
// Main menu: addMenuShowroom turns the display cars' stage like a turntable and lets the menu
// camera glide between the showroom poses of the tuning table. addSpinningWheels dresses a
// display car with four wheels that spin as if it were driving.
//
// "Zentra" (the showroom the garage opens, its hall of turntables built in Other.cpp):
// addShowroomOrbit hangs the hall's camera from a pivot at the point it looks at, so that
// holding the secondary pointer button and dragging turns the camera around the hall;
// addShowroomDressing adds the showroom's sky and a beacon turning over the hall.
#include "engine/core/Math.h"
#include "engine/core/World.h"

namespace content::scenes {

void addMenuShowroom(engine::World& w, engine::GameObject& stage, engine::GameObject& camera);
// bodySize: the car body's full size; the wheels sit at its four lower corners.
void addSpinningWheels(engine::World& w, engine::GameObject& car, engine::Vec3 bodySize);
void addShowroomOrbit(engine::World& w, engine::GameObject& camera, engine::Vec3 centre);
void addShowroomDressing(engine::World& w);

}  // namespace content::scenes
