/*
 * Converts between Euler angles in degrees and quaternions, in both directions.
 */
#include "engine/core/Math.h"

namespace engine {

Quat eulerDegrees(float x, float y, float z) {
  Quat qy = glm::angleAxis(y * kDeg2Rad, Vec3(0, 1, 0));
  Quat qx = glm::angleAxis(x * kDeg2Rad, Vec3(1, 0, 0));
  Quat qz = glm::angleAxis(z * kDeg2Rad, Vec3(0, 0, 1));
  return qy * qx * qz;
}

Quat eulerDegrees(Vec3 d) { return eulerDegrees(d.x, d.y, d.z); }

Vec3 toEulerDegrees(const Quat& q) {
  // Inverse of eulerDegrees (y * x * z).
  Mat4 m = glm::toMat4(q);
  float sx = -m[2][1];
  sx = sx > 1 ? 1 : (sx < -1 ? -1 : sx);
  float x = std::asin(sx);
  float y, z;
  if (std::abs(sx) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // With pitch near 90 or -90 degrees, yaw and roll turn about the same axis, so roll is set to
    // 0 and yaw carries both.
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0;
  }
  auto wrap = [](float deg) {
    // fmod keeps the sign, so -90 becomes 270 below.
    deg = std::fmod(deg, 360.0f);
    return deg < 0 ? deg + 360.0f : deg;
  };
  return Vec3(wrap(x * kRad2Deg), wrap(y * kRad2Deg), wrap(z * kRad2Deg));
}

}  // namespace engine
