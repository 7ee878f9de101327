#pragma once
// Engine-internal: what the simulation keeps per collider and per rigid body it knows. A
// record lives exactly while its component is registered: a collider's or body's record goes
// when the component is disabled, hidden or destroyed (the world tells every system of a
// destruction before it frees the component), so the component pointers in here never dangle.
// Pairs and events name colliders by id or hold them by reference count, never by record.
#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/detail/MeshRays.h"

namespace engine {
class Collider;
class Component;
class RigidBody;
}  // namespace engine

namespace engine::detail {

enum class ColliderKind { None, Static, Child, Trigger };

// The values a collider's shape is built from, kept to notice edits (see Shapes.h).
using ShapeParams = std::array<float, 10>;

struct BodyRec;

struct ColliderRec {
  std::uint32_t id = 0;
  Collider* collider = nullptr;
  std::weak_ptr<Component> weak;
  ColliderKind kind = ColliderKind::None;
  BodyRec* body = nullptr;  // the body it moves with (children; triggers on a body)
  int childIndex = -1;
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btTriangleIndexVertexArray> meshArrays;
  std::vector<btScalar> meshVertices;
  std::vector<int> meshIndices;
  std::unique_ptr<MeshRayGrid> rayGrid;             // meshes: the wheel rays' grid over the triangles (may be null)
  std::unique_ptr<btCollisionObject> object;        // static colliders and triggers
  btTransform offset = btTransform::getIdentity();  // shape in the collider object's frame
  btTransform local = btTransform::getIdentity();   // children: shape in the body's frame
  std::uint64_t version = ~0ull;
  ShapeParams params{};
  Vec3 scale{1, 1, 1};
  float minExtent = 0;
  bool moved = false;  // static collider or trigger moved by code since the last step
  // Static colliders and triggers that kept still for a while have their object watched for
  // moves (Transform::watchMoves): until a watched object moves, sync() skips their version.
  bool watched = false;
  std::uint16_t stillSteps = 0;
  bool isMesh = false;
  btVector3 aabbMin{0, 0, 0}, aabbMax{0, 0, 0};  // static colliders and triggers: world bounds
  btDbvtNode* leaf = nullptr;                    // static colliders and triggers: their leaf in Bodies' trees
};

struct BodyRec {
  RigidBody* rb = nullptr;
  std::uint64_t serial = 0;  // unique per simulation body ever made
  std::weak_ptr<Component> weak;
  std::unique_ptr<btRigidBody> body;
  std::unique_ptr<btCompoundShape> compound;
  std::vector<ColliderRec*> children;  // solid colliders, in id order = compound child order
  std::uint64_t version = ~0ull;
  btTransform prevTransform = btTransform::getIdentity();
  btVector3 preVelocity{0, 0, 0};
  bool shapeDirty = true;
  bool propsDirty = true;
  bool inWorld = false;
  bool wasKinematic = false;
};

}  // namespace engine::detail
