#pragma once
// A rigid body: makes its object (and the colliders on it and its children) move under
// forces, gravity and contacts. The physics writes the body's pose back to the object's
// transform after every step; code that moves the object's transform (or calls
// movePosition / moveRotation) teleports the body there before the next step.
#include <cstdint>

#include "engine/core/Object.h"

namespace engine {

class PhysicsSystem;
class RigidBody;
namespace detail {
struct BodyRec;
std::uint64_t bodySerial(RigidBody& b);
std::uint64_t currentBodySerial(const RigidBody& b);
struct Bodies;
}  // namespace detail

// How addForce / addTorque apply their vector.
enum class ForceMode {
  Force,          // continuous, over the step, divided by the mass
  Acceleration,   // continuous, over the step, independent of the mass
  Impulse,        // at once, divided by the mass
  VelocityChange  // at once, independent of the mass
};

// Per-axis freezes of position and rotation (world axes); combine with |.
enum class RigidbodyConstraints : int {
  None = 0,
  FreezePositionX = 1 << 1,
  FreezePositionY = 1 << 2,
  FreezePositionZ = 1 << 3,
  FreezeRotationX = 1 << 4,
  FreezeRotationY = 1 << 5,
  FreezeRotationZ = 1 << 6,
  FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
  FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
  FreezeAll = FreezePosition | FreezeRotation,
};
inline RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
inline bool hasFlag(RigidbodyConstraints set, RigidbodyConstraints f) {
  return (static_cast<int>(set) & static_cast<int>(f)) == static_cast<int>(f);
}

class RigidBody : public Component {
 public:
  float mass() const { return mass_; }
  void setMass(float m);
  float drag() const { return drag_; }
  void setDrag(float d);
  float angularDrag() const { return angularDrag_; }
  void setAngularDrag(float d);
  bool useGravity() const { return useGravity_; }
  void setUseGravity(bool on);
  bool isKinematic() const { return kinematic_; }
  void setIsKinematic(bool on);
  RigidbodyConstraints constraints() const { return constraints_; }
  void setConstraints(RigidbodyConstraints c);
  // The centre of mass in the object's space (a low one keeps cars on their wheels).
  Vec3 centerOfMass() const { return centerOfMass_; }
  void setCenterOfMass(Vec3 c);

  Vec3 velocity() const;
  void setVelocity(Vec3 v);
  Vec3 angularVelocity() const;  // radians per second, world axes
  void setAngularVelocity(Vec3 w);

  void addForce(Vec3 f, ForceMode mode = ForceMode::Force);
  void addRelativeForce(Vec3 f, ForceMode mode = ForceMode::Force);  // in the object's axes
  void addTorque(Vec3 t, ForceMode mode = ForceMode::Force);
  void addForceAtPosition(Vec3 f, Vec3 worldPoint, ForceMode mode = ForceMode::Force);
  // Teleports the body (a kinematic body is moved there for the next step).
  void movePosition(Vec3 p);
  void moveRotation(Quat q);
  Vec3 position() const;
  Quat rotation() const;
  bool isSleeping() const;
  void wakeUp();

  // Registered forms (Value has no quaternion or enum-flag form of its own).
  void AddForce(Vec3 f) { addForce(f); }
  void AddImpulse(Vec3 f) { addForce(f, ForceMode::Impulse); }

  void onEnable() override;
  void onDisable() override;
  ~RigidBody() override;

 private:
  friend class PhysicsSystem;
  friend struct detail::Bodies;
  friend std::uint64_t detail::bodySerial(RigidBody&);
  friend std::uint64_t detail::currentBodySerial(const RigidBody&);
  detail::BodyRec* rec_ = nullptr;
  float mass_ = 1.0f;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  bool useGravity_ = true;
  bool kinematic_ = false;
  RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
  Vec3 centerOfMass_{0, 0, 0};
  // Before the body reaches the physics world: what it will start with.
  Vec3 velocity_{0, 0, 0};
  Vec3 angularVelocity_{0, 0, 0};
  Vec3 pendingForce_{0, 0, 0};
  Vec3 pendingTorque_{0, 0, 0};
};

}  // namespace engine
