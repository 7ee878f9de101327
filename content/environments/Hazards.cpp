/*
 * Furnishes a track with things to drive through, around or into, each placed by its arc length
 * along the loop and its offset to the driver's left. Coins and reset volumes go in first, and the
 * stored free-ride flag decides whether the rest follows. Small helpers make the named objects,
 * coloured boxes and trigger volumes, which the larger functions combine with tags and game
 * components. Hazards that must not surprise a starting car search forward from a fraction of the
 * lap for a stretch away from the spawn points. What is made hangs from the environment root,
 * except the gate's picture, which joins the HUD.
 */
#include "content/environments/Hazards.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/audio/Clips.h"
#include "content/environments/Environments.h"
#include "content/tuning/TrackHazards.h"
#include "content/tuning/Tune.h"
#include "content/ui/Widgets.h"
#include "engine/audio/Audio.h"
#include "engine/media/Media.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/store/KeyValueStore.h"
#include "engine/tween/MoveAndRotate.h"
#include "engine/ui/Image.h"
#include "engine/vehicles/PathFollowers.h"
#include "game/game_state/StoredKeys.h"
#include "game/gameplay/CollisionDetectionManager.h"
#include "game/gameplay/GameplayScript.h"
#include "game/gameplay/StoneTrigger.h"
#include "game/gameplay/_HumanManager.h"
#include "game/gameplay/gameplayController.h"
#include "game/gameplay/openGate.h"

namespace content::environments {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Quat;
using engine::Vec3;
using engine::World;
namespace tuning = content::tuning;

constexpr float kCarHeight = 0.9f;   // a car's origin above the road (where reset volumes put it)
constexpr float kDeckHeight = 6.0f;  // of the footbridges over the road

// Pads the number to at least three digits: "Coin" and 7 give "Coin_007", while 1234 stays
// "Coin_1234".
std::string numbered(const std::string& stem, int i) {
  std::string n = std::to_string(i);
  while (n.size() < 3) n = "0" + n;
  return stem + "_" + n;
}

// Makes a new material on each call, so code that wants several objects to share one calls this
// once and passes the pointer round, as the coins do.
engine::MaterialPtr material(const std::string& name, Color c) {
  auto m = engine::Material::create(name);
  m->setColor(c);
  return m;
}

// A box to be seen only: it gets no collider, so what the car feels has to be added separately and
// kept in step with the size given here. The position is relative to the parent.
GameObject& look(World& w, const std::string& name, GameObject* parent, Vec3 at, Vec3 size, engine::MaterialPtr m) {
  GameObject& o = w.createObject(name, parent);
  o.transform().setLocalPosition(at);
  auto& r = o.addComponent<engine::Renderer>();
  // Extents are half sizes: a box 3 m wide reaches 1.5 m to each side.
  r.localBounds.extents = size * 0.5f;
  r.material = std::move(m);
  return o;
}

// An object on the road at arc length s, `side` metres to the driver's left, facing along
// the route.
GameObject& onRoad(World& w, const std::string& name, GameObject* parent, const Track& t, float s, float side,
                   float lift = 0) {
  GameObject& o = w.createObject(name, parent);
  // The lift is straight up in world space, not along the road's normal. A negative side puts the
  // object to the driver's right.
  o.transform().setPositionAndRotation(t.pointAt(s) + t.leftAt(s) * side + Vec3(0, lift, 0), t.rotationAt(s));
  return o;
}

// The centre is relative to the object, which mostly stands on the road surface, so callers raise
// it by half the height to make the volume start at the road.
engine::BoxCollider& trigger(GameObject& o, Vec3 size, Vec3 centre) {
  auto& c = o.addComponent<engine::BoxCollider>();
  c.isTrigger = true;
  c.size = size;
  c.center = centre;
  return c;
}

// Measured between the outer faces of the two walls, so a volume this wide leaves no gap beside it
// for a car to slip through.
float wallToWall(const Track& t) { return 2 * (t.wallOffset() + Track::kWallThickness); }

// ---------------- every ride ----------------

void addCoins(World& w, GameObject& root, const Track& t) {
  GameObject& coins = w.createObject("Coins", &root);
  auto gold = material("Coin", Color(1.0f, 0.8f, 0.15f, 1));
  const auto& c = tuning::kCoins;
  int n = 0;
  // Rows sit in the middle of equal sections counted from the finish line, and a section that does
  // not fit whole gets none. With a row every 300 m on a 1000 m loop they start at 150, 450 and
  // 750; 1050 would need 1200 m.
  for (float row = c.rowEvery / 2; row + c.rowEvery / 2 <= t.length(); row += c.rowEvery) {
    for (int i = 0; i < c.perRow; ++i) {
      // The row grows forward from its start, and wrapping carries one that runs past the track's
      // zero point on to the beginning.
      float s = t.wrap(t.finishS() + row + c.spacing * float(i));
      GameObject& coin = onRoad(w, numbered("Coin", n++), &coins, t, s, 0, 1.0f);
      coin.setTag("Coins");
      auto& sphere = coin.addComponent<engine::SphereCollider>();
      sphere.isTrigger = true;
      sphere.radius = 1.0f;
      look(w, coin.name() + "_Look", &coin, Vec3(0, 0, 0), Vec3(0.9f, 0.9f, 0.15f), gold);
    }
  }
}

void addResetVolumes(World& w, GameObject& root, const Track& t, int layout) {
  GameObject& group = w.createObject("ResetVolumes", &root);
  // Respawn points come first in the list and the layout's five spawn points after them, so the
  // volumes are numbered in that order.
  std::vector<float> at(t.respawnS().begin(), t.respawnS().end());
  for (int k = 0; k < 5; ++k) at.push_back(t.spawnS(k));
  (void)layout;
  for (std::size_t i = 0; i < at.size(); ++i) {
    GameObject& v = onRoad(w, numbered("ResetVolume", int(i)), &group, t, at[i], 0, kCarHeight);
    v.setTag("Ball");
    // The object's origin is at car height because the car is put back there, so the box is
    // shifted to compensate: 0.9 + (2 - 0.9) = 2 m above the road, which makes its 4 m height
    // start at the surface.
    trigger(v, Vec3(wallToWall(t), 4, 3), Vec3(0, 2 - kCarHeight, 0));
  }
}

// ---------------- free rides ----------------

// Whether no spawn point lies within 40 m of the stretch [from, to] (in driving order).
bool clearOfSpawns(const Track& t, float from, float to) {
  constexpr float kMargin = 40;
  for (int k = 0; k < 5; ++k) {
    // Distance driven from 40 m before the stretch to the spawn point. For a stretch from 100 to
    // 160, a spawn at 70 gives 10, within 60 + 80 = 140, so the stretch is refused; one at 210
    // gives 150 and is no obstacle.
    float d = t.wrap(t.spawnS(k) - (from - kMargin));
    // Wrapping the difference keeps the length right when the stretch crosses the zero point: on a
    // 1000 m loop, 980 to 30 is 50 m.
    if (d <= t.wrap(to - from) + 2 * kMargin) return false;
  }
  return true;
}

// The first arc length from `start` on where [s, s + length] is clear of the spawn points.
float clearPlace(const Track& t, float start, float length) {
  // Tries places 10 m apart for one lap. For a 50 m stretch from 100 with a spawn at 120, the
  // places up to 160 are refused and 170 is taken, since the spawn is then more than 40 m behind.
  // If the whole lap has no clear place, the start is returned as it is, so the result is not a
  // guarantee.
  for (float d = 0; d < t.length(); d += 10) {
    float s = t.wrap(start + d);
    if (clearOfSpawns(t, s, t.wrap(s + length))) return s;
  }
  return start;
}

// A lane of points round the loop, `side` metres to the driver's left, from the waypoint
// after s onward.
std::vector<Vec3> lanePath(const Track& t, float s, float side) {
  const auto& ws = t.waypointS();
  std::vector<Vec3> pts;
  std::size_t first = 0;
  float best = 1e9f;
  for (std::size_t i = 0; i < ws.size(); ++i) {
    float ahead = t.wrap(ws[i] - s);
    // Picks the nearest waypoint ahead, skipping one within a metre so that a vehicle does not
    // begin by heading for the spot it stands on.
    if (ahead > 1 && ahead < best) best = ahead, first = i;
  }
  // Takes each waypoint once, in driving order from there. With waypoints at 0, 100, 200 and 300
  // on a 400 m loop and s = 150, the order is 200, 300, 0, 100.
  for (std::size_t k = 0; k < ws.size(); ++k) {
    float at = ws[(first + k) % ws.size()];
    pts.push_back(t.pointAt(at) + t.leftAt(at) * side);
  }
  return pts;
}

// The gate's trigger (from) and the gate itself (at), by arc length.
struct GatePlace {
  // Both are wrapped arc lengths, so the gate's can be the smaller number although it comes later
  // on the route.
  float from, at;
};
// Shared by the gate and the traffic, which must agree on where the gate stands. The searched
// stretch runs 20 m past the gate, so that no spawn point is close behind it either.
GatePlace gatePlace(const Track& t) {
  const auto& hz = tuning::kHazards;
  float from = clearPlace(t, t.finishS() + t.length() * 0.15f, hz.gateLead + 20);
  return {from, t.wrap(from + hz.gateLead)};
}

void addTraffic(World& w, GameObject& root, const Track& t, int level) {
  const auto& tr = tuning::kTraffic;
  // A stored level outside 0..2 is clamped to the nearest choice, which keeps the table index in
  // range.
  int count = tr.vehicles[static_cast<std::size_t>(std::clamp(level, 0, 2))];
  if (count <= 0) return;
  GameObject& group = w.createObject("Traffic", &root);
  audio::registerClips();  // the trucks' crash
  auto tyre = material("TruckTyre", Color(0.06f, 0.06f, 0.06f, 1));
  // Evenly round the loop, none starting across the closed gate or in the stretch before it
  // (it would wait there from the start): the whole file moves back far enough.
  const float gate = gatePlace(t).at;
  constexpr float kLongest = 11, kMargin = 10;
  // The distance a vehicle's middle must keep before the gate: half the longest vehicle, the gap
  // its follower holds, and a margin.
  const float clear = kLongest / 2 + tr.gap + kMargin;
  float back = 0;
  for (int i = 0; i < count; ++i) {
    float s = t.finishS() + t.length() * (float(i) + 0.5f) / float(count);
    // Adding half a lap before wrapping and taking it off after gives a signed distance, right
    // across the zero point too: on a 1000 m loop with the gate at 20 and a vehicle at 990,
    // wrapping -470 gives 530, so the gate is 30 m ahead.
    float ahead = t.wrap(gate - s + t.length() / 2) - t.length() / 2;  // past the gate: below 0
    // With a gap of 8, clear is 5.5 + 8 + 10 = 23.5. A vehicle 10 m short of the gate then sets
    // back to 13.5 and starts 23.5 m short of it. The same shift applies to every vehicle, which
    // keeps the spacing even.
    if (ahead > -kLongest / 2 - 1 && ahead < clear) back = clear - ahead;
  }
  for (int i = 0; i < count; ++i) {
    // Trucks and buses alternate, beginning with a truck, and share one run of numbers: Truck_000,
    // Bus_001, Truck_002.
    const bool bus = i % 2 == 1;
    const char* tag = bus ? "Bus" : "Truck";
    const Vec3 size = bus ? Vec3(2.5f, 3.2f, kLongest) : Vec3(2.5f, 3.4f, 8);
    float s = t.wrap(t.finishS() + t.length() * (float(i) + 0.5f) / float(count) - back);
    GameObject& v = onRoad(w, numbered(tag, i), &group, t, s, -tr.lane);
    v.setTag(tag);
    auto& rb = v.addComponent<engine::RigidBody>();
    rb.setMass(bus ? 11000 : 9000);
    rb.setIsKinematic(true);  // it keeps its lane; what runs into it bounces off
    // The collider sits on a child that carries the same tag as the body, so a tag check finds the
    // same answer on either object.
    GameObject& cols = w.createObject("Colliders", &v);
    cols.setTag(tag);
    auto& box = cols.addComponent<engine::BoxCollider>();
    box.size = size;
    // Leaves 0.4 m free under the body: a truck's box spans 0.4 to 3.8 m, which passes well below
    // the footbridge decks.
    box.center = Vec3(0, size.y / 2 + 0.4f, 0);
    auto& path = v.addComponent<engine::WaypointPathFollower>();
    // The path starts from the shifted s, so its first point lies ahead of where this vehicle
    // really stands.
    path.points = lanePath(t, s, -tr.lane);
    path.speed = bus ? tr.busSpeed : tr.truckSpeed;
    // The look-ahead is fitted to the body: half its width, the height of its middle, and starting
    // from its front end. A change to the size carries over to all three.
    path.lookRadius = size.x / 2;
    path.lookHeight = box.center.y;
    path.frontOffset = size.z / 2;
    path.keepDistance = tr.gap;
    auto& sound = v.addComponent<engine::AudioSource>();
    sound.playOnAwake = false;
    auto& life = v.addComponent<game::CollisionDetectionManager>();
    life._audioSource = &sound;
    life._collisionSound = engine::audio::findClip("truck_crash");
    tuning::tune(life);
    Color paint = bus ? Color(0.95f, 0.7f, 0.1f, 1) : Color(0.2f, 0.35f, 0.7f, 1);
    if (bus) {
      look(w, v.name() + "_Body", &v, Vec3(0, 2.0f, 0), size, material("BusBody", paint));
      // The band is 5 cm wider than the body, so the windows stand out from its sides instead of
      // lying in the same plane.
      look(w, v.name() + "_Windows", &v, Vec3(0, 2.9f, 0), Vec3(2.55f, 0.8f, 10.4f),
           material("BusWindows", Color(0.15f, 0.2f, 0.25f, 1)));
    } else {
      // Cab and box together fill the 8 m collider: the cab covers 1.6 to 4.0 m forward of the
      // middle and the box -4.0 to 1.6.
      look(w, v.name() + "_Cab", &v, Vec3(0, 1.7f, size.z / 2 - 1.2f), Vec3(2.5f, 2.6f, 2.4f),
           material("TruckCab", paint));
      look(w, v.name() + "_Box", &v, Vec3(0, 2.1f, -1.2f), Vec3(2.5f, 3.4f, 5.6f),
           material("TruckBox", Color(0.85f, 0.85f, 0.82f, 1)));
    }
    // Axles stand 1.5 m in from each end, at 2.5 m from the middle on a truck and 4.0 on a bus.
    for (float z : {size.z / 2 - 1.5f, -size.z / 2 + 1.5f})
      for (float x : {-1.1f, 1.1f}) look(w, v.name() + "_Wheel", &v, Vec3(x, 0.5f, z), Vec3(0.4f, 1.0f, 1.0f), tyre);
  }
}

// The path must hold at least one point, because the walker is placed on the first. That point is
// read before the path is moved into the follower.
GameObject& pedestrian(World& w, GameObject& group, const std::string& name, std::vector<Vec3> path, Color shirt) {
  GameObject& p = w.createObject(name, &group);
  p.transform().setPosition(path.front());
  auto& rb = p.addComponent<engine::RigidBody>();
  rb.setIsKinematic(true);
  auto& body = p.addComponent<engine::CapsuleCollider>();
  body.radius = 0.3f;
  body.height = 1.8f;
  // Half the capsule's height, so the object's origin is at the feet and path points are given at
  // the level walked on.
  body.center = Vec3(0, 0.9f, 0);
  auto& anim = p.addComponent<engine::Animation>();
  anim.addClip("walk", 1.0, true);
  anim.addClip("idle", 2.0, true);
  auto& follow = p.addComponent<engine::WaypointPathFollower>();
  follow.points = std::move(path);
  follow.speed = tuning::kWalkers.walkSpeed;
  auto& sound = p.addComponent<engine::AudioSource>();
  sound.playOnAwake = false;
  // Registered here as well, because a ride without traffic returns from addTraffic before it gets
  // to its own registration.
  audio::registerClips();
  sound.clip = engine::audio::findClip("civilian_hit");
  p.addComponent<game::_HumanManager>();
  look(w, name + "_Body", &p, Vec3(0, 1.0f, 0), Vec3(0.5f, 1.2f, 0.3f), material("Shirt", shirt));
  look(w, name + "_Head", &p, Vec3(0, 1.75f, 0), Vec3(0.3f, 0.3f, 0.3f),
       material("Skin", Color(0.85f, 0.65f, 0.5f, 1)));
  return p;
}

void addPedestrians(World& w, GameObject& root, const Track& t) {
  const auto& wk = tuning::kWalkers;
  GameObject& group = w.createObject("Pedestrians", &root);
  const Color shirts[] = {Color(0.8f, 0.2f, 0.2f, 1), Color(0.2f, 0.6f, 0.3f, 1), Color(0.3f, 0.3f, 0.8f, 1),
                          Color(0.9f, 0.9f, 0.9f, 1)};
  // The crossings are footbridges: the walkers cross over the road, stopping on the deck
  // while a truck or bus passes under them (their look-ahead reaches down to its roof), and
  // no car can run into them.
  auto bridgeLook = material("Footbridge", Color(0.55f, 0.55f, 0.6f, 1));
  // The deck reaches 1.5 m beyond the outer face of each wall, which puts the pillars outside the
  // road.
  const float span = 2 * (t.wallOffset() + Track::kWallThickness) + 3;
  for (int i = 0; i < wk.crossings; ++i) {
    // Crossings come at 0.3 and 0.7 of the lap after the finish line; a third would wrap round to
    // 0.1.
    float s = t.wrap(t.finishS() + t.length() * (0.3f + 0.4f * float(i)));
    GameObject& bridge = onRoad(w, numbered("Footbridge", i), &group, t, s, 0);
    // Centred half its thickness below the deck height, so that its top is exactly where the
    // walkers' feet go.
    look(w, "Deck", &bridge, Vec3(0, kDeckHeight - 0.15f, 0), Vec3(span, 0.3f, 2.5f), bridgeLook);
    for (float x : {-span / 2, span / 2})
      look(w, "Pillar", &bridge, Vec3(x, kDeckHeight / 2, 0), Vec3(0.6f, kDeckHeight, 0.6f), bridgeLook);
    const Vec3 up(0, kDeckHeight, 0);
    // The walk goes from left to right and stops 1 m short of each end of the deck.
    std::vector<Vec3> across = {t.pointAt(s) + t.leftAt(s) * (span / 2 - 1) + up,
                                t.pointAt(s) - t.leftAt(s) * (span / 2 - 1) + up};
    pedestrian(w, group, numbered("Crossing", i), across, shirts[i % 4]);
  }
  // Pavement walkers on the ground beside the road (clear of its embankment on the hills).
  auto pavementPoint = [&](float s, float sign) {
    // The offset grows by 2 m for each metre the road is raised: where it is 3 m up, the walker
    // keeps 6 m further out.
    float off = t.wallOffset() + Track::kWallThickness + 2 * t.heightAt(s) + 1.5f;
    Vec3 p = t.pointAt(s) + t.leftAt(s) * (sign * off);
    p.y = 0;
    return p;
  };
  for (int i = 0; i < wk.pavement; ++i) {
    // Walkers are spread evenly and change sides in turn: four of them start at 1/16, 5/16, 9/16
    // and 13/16 of the lap, the first on the left.
    float s = t.wrap(t.finishS() + t.length() * (float(i) + 0.25f) / float(wk.pavement));
    float sign = i % 2 == 0 ? 1.0f : -1.0f;
    pedestrian(w, group, numbered("Walker", i),
               {pavementPoint(s, sign), pavementPoint(t.wrap(s + wk.pavementRun), sign)}, shirts[(i + 1) % 4]);
  }
}

void addRoadworks(World& w, GameObject& root, const Track& t) {
  const auto& hz = tuning::kHazards;
  float s = clearPlace(t, t.finishS() + t.length() * 0.45f, hz.damageLength + 20);
  GameObject& works = w.createObject("Roadworks", &root);
  const float laneCentre = t.halfWidth() * 0.5f + 0.9f;  // the left lane, clear of the centre line
  // With the zone's centre at laneCentre + 0.4, the half widths cancel on the inner side: that
  // edge lies 2.1 m minus half the shoulder left of the centre line on a road of any width. A
  // wider road moves only the outer edge.
  const float zoneWidth = t.halfWidth() - 1.6f + Track::kShoulder;
  // A trigger extends both ways from its object, so the object stands at the middle for the zone
  // to run from s to s + damageLength.
  GameObject& zone = onRoad(w, "DamageZone", &works, t, t.wrap(s + hz.damageLength / 2), laneCentre + 0.4f);
  zone.setTag("Damage");
  trigger(zone, Vec3(zoneWidth, 3, hz.damageLength), Vec3(0, 1.5f, 0));
  look(w, "DamageZone_Surface", &zone, Vec3(0, 0.02f, 0), Vec3(zoneWidth, 0.02f, hz.damageLength),
       material("Gravel", Color(0.5f, 0.42f, 0.3f, 1)));
  // The block at the zone's far end.
  GameObject& block = onRoad(w, "ConcreteBlock", &works, t, t.wrap(s + hz.damageLength - 2), laneCentre + 1);
  // Shares the zone's tag but has a solid collider, and that difference is what tells a crash into
  // the block from driving over the gravel.
  block.setTag("Damage");
  auto& bc = block.addComponent<engine::BoxCollider>();
  bc.size = Vec3(3, 1.2f, 1);
  bc.center = Vec3(0, 0.6f, 0);
  look(w, "ConcreteBlock_Look", &block, Vec3(0, 0.6f, 0), Vec3(3, 1.2f, 1),
       material("Concrete", Color(0.7f, 0.7f, 0.68f, 1)));
  // Cones along the zone's edge: light bodies whose tagged colliders knock them away.
  auto orange = material("Cone", Color(1.0f, 0.45f, 0.05f, 1));
  for (int i = 0; i < 5; ++i) {
    // Cones stand every 4 m from the zone's start, lifted by half their height of 0.8 m so that
    // they rest on the road.
    GameObject& cone = onRoad(w, numbered("Cone", i), &works, t, t.wrap(s + 4.0f * float(i)), 2.6f, 0.4f);
    auto& rb = cone.addComponent<engine::RigidBody>();
    rb.setMass(4);
    GameObject& col = w.createObject(cone.name() + "_Collider", &cone);
    col.setTag("Blue");
    col.addComponent<engine::BoxCollider>().size = Vec3(0.5f, 0.8f, 0.5f);
    look(w, cone.name() + "_Look", &cone, Vec3(0, 0, 0), Vec3(0.5f, 0.8f, 0.5f), orange);
  }
}

void addFord(World& w, GameObject& root, const Track& t) {
  float s = clearPlace(t, t.finishS() + t.length() * 0.6f, tuning::kHazards.fordLength + 10);
  // Here s is the middle of the water, so half of it lies before the searched stretch. The 40 m
  // margin of the search covers that half: a 12 m ford still begins at least 34 m from a spawn
  // point behind it.
  GameObject& ford = onRoad(w, "WaterFord", &root, t, s, 0);
  ford.setTag("Water");
  auto& rb = ford.addComponent<engine::RigidBody>();
  // The only collider is a trigger, which nothing can hold up, so with gravity the ford would sink
  // through the road.
  rb.setUseGravity(false);
  trigger(ford, Vec3(wallToWall(t), 0.6f, tuning::kHazards.fordLength), Vec3(0, 0.3f, 0));
  look(w, "WaterFord_Surface", &ford, Vec3(0, 0.04f, 0), Vec3(2 * t.wallOffset(), 0.04f, tuning::kHazards.fordLength),
       material("Water", Color(0.2f, 0.45f, 0.8f, 0.8f)));
}

void addGate(World& w, GameObject& root, const Track& t) {
  const auto& hz = tuning::kHazards;
  const auto [from, at] = gatePlace(t);
  GameObject& gate = onRoad(w, "Gate", &root, t, at, 0);
  auto& rb = gate.addComponent<engine::RigidBody>();
  rb.setIsKinematic(true);
  // The bars fit between the walls, while the trigger further back reaches through them to their
  // outer faces.
  const float width = 2 * t.wallOffset();
  auto& bc = gate.addComponent<engine::BoxCollider>();
  bc.size = Vec3(width, 2.5f, 0.5f);
  bc.center = Vec3(0, 1.25f, 0);
  look(w, "Gate_Look", &gate, Vec3(0, 1.25f, 0), Vec3(width, 2.5f, 0.5f),
       material("GateBars", Color(0.85f, 0.1f, 0.1f, 1)));
  auto& mover = gate.addComponent<engine::MoveAndRotate>();
  // Straight up: the gate clears the road by rising, not by swinging or sliding aside.
  mover.velocity = Vec3(0, hz.gateRise, 0);

  GameObject& tv = onRoad(w, "GateTrigger", &root, t, from, 0);
  trigger(tv, Vec3(wallToWall(t), 4, 4), Vec3(0, 2, 0));
  auto& opener = tv.addComponent<game::openGate>();
  opener.Gate = &mover;
  // The filling picture on the HUD, as the scene links it.
  if (GameObject* hud = w.findIncludingInactive("HUD")) {
    // Made only when a HUD exists, hidden or not; without one the opener's two picture fields keep
    // their defaults. The picture is a child of the HUD, not of the environment root.
    GameObject& fill =
        ui::widget(w, "GateFill", hud, engine::Vec2(0.5f, 1), engine::Vec2(0, -190), engine::Vec2(260, 40));
    auto& img = fill.addComponent<engine::Image>();
    img.sprite = "gate_fill";
    img.color = Color(0.95f, 0.3f, 0.2f, 1);
    ui::label(w, "GateFillText", &fill, engine::Vec2(0.5f, 0.5f), engine::Vec2(0, 0), engine::Vec2(260, 40),
              "GATE OPENING", 24);
    opener.buttonFillImage = &img;
    opener.FillImage = &fill;
  }
}

void addStoneTrap(World& w, GameObject& root, const Track& t) {
  const auto& hz = tuning::kHazards;
  // The stretch covers the stones too: the last is centred 10 m past stoneLead and reaches 11 m,
  // inside the extra 20.
  float from = clearPlace(t, t.finishS() + t.length() * 0.75f, hz.stoneLead + 20);
  GameObject& tv = onRoad(w, "StoneTrap", &root, t, from, 0);
  trigger(tv, Vec3(wallToWall(t), 4, 4), Vec3(0, 2, 0));
  GameObject& stones = w.createObject("Stones", &root);
  auto rock = material("FallenRock", Color(0.45f, 0.4f, 0.36f, 1));
  for (int i = 0; i < 3; ++i) {
    float s = t.wrap(from + hz.stoneLead + 5.0f * float(i));
    GameObject& stone =
        onRoad(w, numbered("Stone", i), &stones, t, s, t.halfWidth() * 0.5f + 1.0f + 0.6f * float(i % 2));
    auto& bc = stone.addComponent<engine::BoxCollider>();
    bc.size = Vec3(2.2f, 1.6f, 2.0f);
    bc.center = Vec3(0, 0.8f, 0);
    look(w, stone.name() + "_Look", &stone, Vec3(0, 0.8f, 0), Vec3(2.2f, 1.6f, 2.0f), rock);
  }
  // The stones hang from one parent, so the trigger needs a single reference to reach all three.
  tv.addComponent<game::StoneTrigger>().Stones = &stones;
}

void addPassVolume(World& w, GameObject& root, const Track& t) {
  // Far enough past the line that the finish's slow-motion decision always comes first.
  float s = t.wrap(t.finishS() + 60);
  GameObject& pass = onRoad(w, "PassVolume", &root, t, s, 0);
  pass.setTag("Pass");
  trigger(pass, Vec3(wallToWall(t), 5, 3), Vec3(0, 2.5f, 0));
  // The sign over it, taken down when the ride is passed.
  GameObject& sign = onRoad(w, "FinishSign", &root, t, s, 0);
  look(w, "FinishSign_Board", &sign, Vec3(0, 5.5f, 0), Vec3(8, 1.5f, 0.3f),
       material("Sign", Color(0.1f, 0.5f, 0.2f, 1)));
  // The sign is handed to the script on the selected car, so the car has to be chosen before the
  // environment is built. If the controller, the car or the script is absent, the sign still
  // stands but nothing is linked to it.
  if (auto* ride = game::gameplayController::instance.get(); ride && ride->SelectedCar.live())
    if (auto* script = ride->SelectedCar->getComponent<game::GameplayScript>()) script->Pan = &sign;
}

}  // namespace

void addTrackHazards(World& w, GameObject& root, int index, const Track& t) {
  addCoins(w, root, t);
  addResetVolumes(w, root, t, layoutOf(index));
  // The flag and the traffic level are read once, while the environment is being built, so the
  // menu must have stored them by then. A flag never stored counts as 0 and leaves only coins and
  // reset volumes.
  if (engine::store().getInt(game::keys::kFreeRide, 0) == 0) return;
  addTraffic(w, root, t, engine::store().getInt(game::keys::kTraffic, 0));
  addPedestrians(w, root, t);
  addRoadworks(w, root, t);
  addFord(w, root, t);
  addGate(w, root, t);
  addStoneTrap(w, root, t);
  addPassVolume(w, root, t);
}

}  // namespace content::environments
