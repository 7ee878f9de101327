/*
 * Reads the simulation's contact manifolds and reports the pairs that have just started to touch.
 * detect() takes at most one touch from each manifold, sorts the touches by pair key, and makes an
 * event for each key missing from the previous call's list, which it then replaces. That list must
 * stay sorted, because the lookup is a binary search.
 */
#include "engine/physics/detail/Contacts.h"

#include <algorithm>

#include "engine/physics/RigidBody.h"
#include "engine/physics/detail/BulletBridge.h"

namespace engine::detail {

namespace {

constexpr float kTouchDistance = 0.01f;  // contact points closer than this count as touching

Vec3 preVelocityOf(const ColliderRec& r) { return r.body ? toVec(r.body->preVelocity) : Vec3(0, 0, 0); }

}  // namespace

void ContactPairs::detect(const Bodies& bodies, std::vector<ContactEvent>& out) {
  current_.clear();
  touches_.clear();
  btCollisionDispatcher& dispatcher = *bodies.sim.dispatcher;
  int n = dispatcher.getNumManifolds();
  for (int i = 0; i < n; ++i) {
    btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    int np = m->getNumContacts();
    for (int p = 0; p < np; ++p) {
      const btManifoldPoint& pt = m->getContactPoint(p);
      if (pt.getDistance() > kTouchDistance) continue;
      ColliderRec* a = bodies.colliderOf(m->getBody0(), pt.m_index0);
      ColliderRec* b = bodies.colliderOf(m->getBody1(), pt.m_index1);
      if (!a || !b || a == b) break;
      // The lower id goes in the high half, so ids 7 and 3 give the same key in either order; a
      // and b themselves keep the manifold's order, which the normal's direction depends on.
      std::uint64_t k = a->id < b->id ? pairKey(a->id, b->id) : pairKey(b->id, a->id);
      current_.push_back(k);
      touches_.push_back({k, a, b, pt.getPositionWorldOnB(), pt.m_normalWorldOnB});
      break;
    }
  }
  std::sort(current_.begin(), current_.end());
  current_.erase(std::unique(current_.begin(), current_.end()), current_.end());
  std::sort(touches_.begin(), touches_.end(), [](const Touch& x, const Touch& y) { return x.key < y.key; });
  std::uint64_t last = ~0ull;
  for (const Touch& t : touches_) {
    if (t.key == last) continue;
    last = t.key;
    if (std::binary_search(pairs_.begin(), pairs_.end(), t.key)) continue;
    ContactEvent e;
    e.key = t.key;
    e.a = t.a->weak.lock();
    e.b = t.b->weak.lock();
    if (t.a->body) e.aBody = Ref<GameObject>(&t.a->body->rb->gameObject());
    if (t.b->body) e.bBody = Ref<GameObject>(&t.b->body->rb->gameObject());
    e.relativeVelocity = preVelocityOf(*t.a) - preVelocityOf(*t.b);
    e.point = toVec(t.point);
    e.normal = toVec(t.normal);  // points from b towards a
    // A pair whose component is already gone makes no event, yet its key is in current_ and so
    // counts as touching from now on.
    if (e.a && e.b) out.push_back(std::move(e));
  }
  // Swapped only after the loop, which compares against the previous pairs.
  pairs_.swap(current_);
}

// Erasing keeps the remaining keys in order, as the binary search in detect() needs.
void ContactPairs::forget(std::uint32_t id) {
  std::erase_if(pairs_, [id](std::uint64_t k) { return keyHigh(k) == id || keyLow(k) == id; });
}

}  // namespace engine::detail
