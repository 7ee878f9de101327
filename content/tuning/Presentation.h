#pragma once
// Cameras and moving props where the player meets them: the menu's turntable and showroom
// camera, the showroom scene's orbit camera and beacon, spinning props, the ride's map camera
// and heading marker, the world's bend.
#include <array>

#include "engine/core/Math.h"

namespace content::tuning {

// ---- the main menu's showroom ----
inline constexpr float kMenuTurntableSpeed = 50;  // degrees a second
// The showroom camera's poses (position, and the point it looks at); it starts on the first,
// moves on 2 s after the menu opens and then every 5 s, and after the last starts over.
struct CameraPose {
  engine::Vec3 position;
  engine::Vec3 lookAt;
};
inline constexpr std::array<CameraPose, 4> kMenuCameraPoses = {{
    {{0.0f, 2.6f, -1.2f}, {0.0f, 0.6f, 6.8f}},  // close enough that the car on show fills the stage
    {{-6.5f, 2.8f, 2.5f}, {0.0f, 0.6f, 6.8f}},
    {{0.0f, 7.5f, 0.5f}, {0.0f, 0.4f, 6.8f}},
    {{6.0f, 1.9f, 2.0f}, {0.0f, 0.7f, 6.8f}},
}};
// The garage's one pose, held while the garage shows: its car on show (z 8) framed between the
// page's side panels, over the buy panel.
inline constexpr CameraPose kGarageCameraPose{{0.0f, 2.6f, -1.2f}, {0.0f, 0.6f, 6.8f}};

// ---- the showroom scene ----
inline constexpr float kShowroomTurntableSpeed = 30;      // degrees a second, each car's turntable
inline constexpr float kShowroomOrbitSpeed = 15;          // degrees a second per pixel of pointer drag
inline constexpr engine::Vec3 kShowroomBeacon{0, 9, 40};  // the beacon's sign, over the back of the hall

// ---- spinning props ----
inline constexpr engine::Vec3 kPickupSpin{0.0f, 120.0f, 0.0f};  // the nitrous pickup's canister

// ---- the ride ----
inline constexpr engine::Vec3 kMapCameraOffset{0.0f, 150.0f, -1.0f};  // over the car, world axes
inline constexpr float kMapCameraSize = 80;                           // half the map's height, in metres
// The world's bend at ride start: from the environment's own toward these, by the factor.
// Gentle enough that the road stays in view a few hundred metres ahead.
inline constexpr float kBendMaxUp = 0.0004f;
inline constexpr float kBendMaxRight = 0.0002f;
inline constexpr float kBendFactor = 0.5f;

}  // namespace content::tuning
