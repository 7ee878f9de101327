#pragma once
// Colliders: the shapes the physics sees. A collider takes part in the simulation as part of
// the nearest rigid body among its object and the object's parents (a car's colliders sit
// on a child object named "Colliders"); a collider without a rigid body above it is static.
// A trigger collider never pushes anything: it reports what enters and leaves it.
//
// A bare Collider has no shape: it exists so that code can hand a collider around (the
// scenario runner builds temporary ones to deliver simulated contacts); it never reaches
// the physics world.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class RigidBody;
class PhysicsSystem;
namespace detail {
struct ColliderRec;
struct Bodies;
}  // namespace detail

class Collider : public Component {
 public:
  bool isTrigger = false;

  // The rigid body this collider moves with: the nearest one on its object or a parent.
  RigidBody* attachedRigidbody() const;
  // A stable number the physics gives every collider it knows (0 for one it does not).
  std::uint32_t physicsId() const;

  void onEnable() override;
  void onDisable() override;
  ~Collider() override;

  // The values its shape is built from, the last one the kind of shape (1 box, 2 sphere,
  // 3 capsule, 4 mesh, 0 none): the physics compares them every step to notice edits.
  using ShapeValues = std::array<float, 10>;
  virtual int shapeValues(ShapeValues& v) const {
    v = {};
    return 0;
  }

 protected:
  // True for the colliders that have a shape (every subclass but the 2D edge loop).
  virtual bool hasShape() const { return false; }

 private:
  friend class PhysicsSystem;
  friend struct detail::Bodies;
  detail::ColliderRec* rec_ = nullptr;
};

// An axis-aligned box in the object's space (size is the full extent).
class BoxCollider : public Collider {
 public:
  Vec3 center{0, 0, 0};
  Vec3 size{1, 1, 1};
  int shapeValues(ShapeValues& v) const override {
    v = {center.x, center.y, center.z, size.x, size.y, size.z, 0, 0, 0, 1};
    return 1;
  }

 protected:
  bool hasShape() const override { return true; }
};

class SphereCollider : public Collider {
 public:
  Vec3 center{0, 0, 0};
  float radius = 0.5f;
  int shapeValues(ShapeValues& v) const override {
    v = {center.x, center.y, center.z, radius, 0, 0, 0, 0, 0, 2};
    return 2;
  }

 protected:
  bool hasShape() const override { return true; }
};

// A capsule along one of the object's axes (0 = x, 1 = y, 2 = z); height includes the caps.
class CapsuleCollider : public Collider {
 public:
  Vec3 center{0, 0, 0};
  float radius = 0.5f;
  float height = 2.0f;
  int direction = 1;
  int shapeValues(ShapeValues& v) const override {
    v = {center.x, center.y, center.z, radius, height, float(direction), 0, 0, 0, 3};
    return 3;
  }

 protected:
  bool hasShape() const override { return true; }
};

// A triangle mesh in the object's space: track surfaces, walls, terrain. Static only (on a
// rigid body it is ignored with an error line). Call meshChanged() after editing the data
// of a mesh that is already in use.
class MeshCollider : public Collider {
 public:
  std::vector<Vec3> vertices;
  std::vector<std::uint32_t> indices;  // three per triangle

  void meshChanged() { ++meshVersion_; }
  std::uint32_t meshVersion() const { return meshVersion_; }
  int shapeValues(ShapeValues& v) const override {
    v = {float(vertices.size()), float(indices.size()), float(meshVersion_), 0, 0, 0, 0, 0, 0, 4};
    return 4;
  }

 protected:
  bool hasShape() const override { return true; }

 private:
  std::uint32_t meshVersion_ = 0;
};

// A closed loop of 2D points (in the object's x/y plane): a data collider for 2D layouts
// (the world-map paths). It does not collide with 3D bodies; it answers where the loop is.
class EdgeCollider2D : public Collider {
 public:
  std::vector<Vec2> points;
  Vec2 offset{0, 0};

  // The nearest point on the loop (object space), and whether p lies inside the loop.
  Vec2 closestPoint(Vec2 p) const;
  bool contains(Vec2 p) const;
  float distance(Vec2 p) const;
};

}  // namespace engine
