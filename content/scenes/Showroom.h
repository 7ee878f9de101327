#pragma once
// The moving parts of the two showrooms.
//
// Main menu: addMenuShowroom turns the display cars' stage like a turntable and lets the menu
// camera glide between the showroom poses of the tuning table; addGarageCameraHold holds that
// camera on the garage's own pose while the garage page shows. addSpinningWheels makes a car
// on show's four wheels spin as if it were driving.
//
// "Zentra" (the showroom the garage opens, its hall of turntables built in Zentra.cpp):
// addShowroomOrbit hangs the hall's camera from a pivot at the point it looks at, so that
// holding the secondary pointer button and dragging turns the camera around the hall;
// addShowroomDressing adds the showroom's sky and a beacon turning over the hall.
#include "content/cars/CarBodies.h"
#include "engine/core/Math.h"
#include "engine/core/World.h"

namespace content::scenes {

void addMenuShowroom(engine::World& w, engine::GameObject& stage, engine::GameObject& camera);
void addGarageCameraHold(engine::World& w, engine::GameObject& garagePage, engine::GameObject& camera);
void addSpinningWheels(const cars::CarLook& look);
void addShowroomOrbit(engine::World& w, engine::GameObject& camera, engine::Vec3 centre);
void addShowroomDressing(engine::World& w);

}  // namespace content::scenes
