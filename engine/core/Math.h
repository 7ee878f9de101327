#pragma once
// Vector, rotation and colour types shared by every layer. They are glm's, so game code
// gets well-tested maths without seeing any graphics or physics library.
#define GLM_FORCE_RADIANS
#define GLM_ENABLE_EXPERIMENTAL
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;
using Color = glm::vec4;  // r, g, b, a in 0..1

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;

// Rotation from Euler angles in degrees, applied z, then x, then y (yaw last), the usual
// order for vehicles: yaw about +y, pitch about +x, roll about +z.
Quat eulerDegrees(Vec3 degrees);
Quat eulerDegrees(float x, float y, float z);
Vec3 toEulerDegrees(const Quat& q);

inline Quat identityRotation() { return Quat(1, 0, 0, 0); }
inline float clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
inline float lerp(float a, float b, float t) { return a + (b - a) * t; }
inline float moveTowards(float current, float target, float maxDelta) {
  if (target - current > maxDelta) return current + maxDelta;
  if (current - target > maxDelta) return current - maxDelta;
  return target;
}

}  // namespace engine
