#pragma once
// The race around a track, added to each environment:
// - the opponents: an AiLevel with five opponent sets, set k (levels 4k .. 4k+3) getting
//   faster and more numerous with k (2, 3, 4, 5, 5 cars), every car tagged "Enemy Car" with
//   its computer driver waiting for "Go", its place in the race ranking, its finish-crossing
//   counter, its driver's name (the i-th car of a set is rival i, content/opponents/Rivals.h)
//   and a minimap marker. The sets stand on the grid around the ride's car (placed
//   before the environment is created), whichever spawn point the ride chose, drift mode's
//   included; built without a ride on the track, set k stands at the environment's spawn
//   point k;
// - at the finish: the finish-order recorder, an opponents' lap line ("FinishLine") and, a
//   little further on, the line where opponents stop ("PlayerFinishLine");
// - on the coast road (environments 1 and 5) the finish is also a lap line: its counter
//   (RaceManager, one lap) passes the ride when the player completes the lap in the lead and
//   otherwise leaves the result to the "Cam" volume, where every environment's ride ends by
//   race position.
#include "engine/core/World.h"

namespace content::opponents {

inline constexpr int kSets = 5;
int carsInSet(int set);                  // 2, 3, 4, 5, 5
float opponentTopSpeed(int set, int i);  // km/h
bool isLapTrack(int environmentIndex);   // the coast road
engine::Color opponentPaint(int i);      // the paint of the i-th car (0..4) of every set (its rival's)

void addRaceField(engine::World& w, engine::GameObject& environmentRoot, int environmentIndex);

}  // namespace content::opponents
