/*
 * Reduces a world's state to one 64-bit number, so two runs can be compared frame by frame.
 * stateHash feeds a Hasher the time, the active scene, the live objects with their components, and
 * the store, in a fixed order; value() then folds the lanes together. Floating-point values go in
 * as raw bits, so even 0.0 and -0.0 count as different.
 */
#include "engine/automation/StateHash.h"

#include <cstdio>
#include <cstring>

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/RigidBody.h"
#include "engine/store/KeyValueStore.h"

namespace engine::automation {

// Takes eight bytes at a time, then one tail word even when nothing is left: 11 bytes give one
// full word and a tail of 3, 8 bytes give one word and a zero.
void Hasher::bytes(const void* data, std::size_t n) {
  const auto* p = static_cast<const unsigned char*>(data);
  std::size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    std::uint64_t w;
    std::memcpy(&w, p + i, 8);
    word(w);
  }
  std::uint64_t tail = 0;
  for (std::size_t k = 0; i < n; ++i, ++k) tail |= std::uint64_t(p[i]) << (8 * k);
  word(tail);
}

void Hasher::real(double d) {
  std::uint64_t w;
  std::memcpy(&w, &d, sizeof w);
  word(w);
}

void Hasher::reals(float a, float b) {
  std::uint32_t x, y;
  std::memcpy(&x, &a, sizeof x);
  std::memcpy(&y, &b, sizeof y);
  word(std::uint64_t(x) | std::uint64_t(y) << 32);
}

std::uint64_t Hasher::value() const {
  std::uint64_t h = n_;
  for (std::uint64_t lane : lanes_) {
    h = (h ^ lane) * 0xff51afd7ed558ccdull;
    h ^= h >> 33;
  }
  h *= 0xc4ceb9fe1a85ec53ull;
  h ^= h >> 33;
  return h;
}

namespace {
void vec(Hasher& h, Vec3 v) {
  h.reals(v.x, v.y);
  h.reals(v.z, 0);
}
void quat(Hasher& h, Quat q) {
  h.reals(q.w, q.x);
  h.reals(q.y, q.z);
}
}  // namespace

std::uint64_t stateHash(const World& world) {
  static const TypeInfo* const rigidBody = types::find("RigidBody");
  Hasher h;
  const Time& t = world.time();
  h.word(static_cast<std::uint64_t>(t.frameCount));
  h.real(t.time);
  h.real(t.unscaledTime);
  h.real(t.timeScale);
  h.real(t.fixedTime);
  h.word(static_cast<std::uint64_t>(world.activeSceneIndex()));

  for (const auto& o : world.objects()) {
    if (o->destroyed()) continue;
    h.text(o->name());
    h.word(o->activeSelf());
    const Transform& tr = o->transform();
    vec(h, tr.localPosition());
    quat(h, tr.localRotation());
    vec(h, tr.localScale());
    std::uint64_t enabled = 0;
    int bit = 0;
    for (const auto& c : o->components()) {
      if (c->destroyed()) continue;
      if (c->enabled()) enabled |= std::uint64_t(1) << (bit % 64);
      ++bit;
      if (c->typeInfo() == rigidBody) {
        const auto* body = static_cast<const RigidBody*>(c.get());
        vec(h, body->position());
        quat(h, body->rotation());
        vec(h, body->velocity());
        vec(h, body->angularVelocity());
      }
    }
    h.word(enabled);
    // The count tells apart masks that look alike: one enabled component, and an enabled one
    // followed by a disabled one, both give mask 1, with counts 1 and 2.
    h.word(static_cast<std::uint64_t>(bit));
  }

  for (const StoreEntry& e : world.store().entries()) {
    h.text(e.key);
    h.word(e.isString);
    if (e.isString)
      h.text(e.sval);
    else
      h.word(static_cast<std::uint32_t>(e.ival));
  }
  return h.value();
}

std::string hashHex(std::uint64_t v) {
  // Room for 16 digits and the terminator; zero padding keeps the length fixed, so 255 becomes 14
  // zeros and ff.
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
  return buf;
}

}  // namespace engine::automation
