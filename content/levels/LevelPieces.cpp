/*
 * Dresses the course with coloured boxes, grouped under three root objects so that a whole group
 * can be shown or hidden at once. Almost everything is placed by road coordinates: metres along
 * the centre line and metres to its left, dropped to ground level and then raised by half the
 * box's height. Positions therefore follow the track if its shape changes, but the distances are
 * fixed numbers chosen for one course. The boxes get a renderer and no collider.
 */
#include "content/levels/LevelPieces.h"

#include <cmath>
#include <string>

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace content::levels {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec3;
using engine::World;
using environments::Track;

// Indexed modulo 4 by the containers and the boat cabins, so a shorter list would be read past its
// end and a fifth colour would go unused.
const Color kContainerColours[] = {
    {0.75f, 0.15f, 0.12f, 1}, {0.1f, 0.3f, 0.65f, 1}, {0.15f, 0.5f, 0.25f, 1}, {0.9f, 0.55f, 0.1f, 1}};
const Color kCraneYellow{0.95f, 0.78f, 0.1f, 1};
const Color kConcrete{0.62f, 0.62f, 0.6f, 1};
const Color kOlive{0.33f, 0.38f, 0.2f, 1};
const Color kDarkOlive{0.24f, 0.28f, 0.15f, 1};
const Color kSteel{0.5f, 0.52f, 0.55f, 1};
const Color kWhite{0.95f, 0.95f, 0.95f, 1};
const Color kTimber{0.5f, 0.35f, 0.2f, 1};

// The angle in radians that turns a box's z axis along the road: 0 for a road running towards +z,
// a quarter turn for +x. Sizes below thus read as across, up, along.
float yawAt(const Track& t, float s) {
  Vec3 d = t.directionAt(s);
  return std::atan2(d.x, d.z);
}

// A point `side` metres to the driver's left of the road at s (negative: to the right), on the ground.
Vec3 beside(const Track& t, float s, float side) {
  Vec3 p = t.pointAt(s) + t.leftAt(s) * side;
  // Drops the road's own height, so scenery stays on the ground where the road is raised.
  p.y = 0;
  return p;
}

void buildPort(World& w, GameObject& port, const Track& t) {
  // Container stacks between the road and the sea, one to three high.
  int n = 0;
  // Thirteen stacks, at 160 to 640 m, with heights cycling 1, 2, 3.
  for (float s = 160; s <= 640; s += 40, ++n) {
    float yaw = yawAt(t, s);
    int high = 1 + n % 3;
    for (int k = 0; k < high; ++k) {
      // Boxes are placed by their centres: at 2.6 m high, the layers sit at 1.3, 3.9 and 6.5 m.
      // Adding k to the colour index keeps touching layers different.
      Vec3 at = beside(t, s, -22) + Vec3(0, 1.3f + 2.6f * float(k), 0);
      drawnBox(w, "Container_" + std::to_string(n) + "_" + std::to_string(k), &port, at, {2.5f, 2.6f, 12},
               kContainerColours[(n + k) % 4], yaw);
    }
  }
  // Gantry cranes over the quay edge.
  for (float s : {250.0f, 420.0f, 590.0f}) {
    float yaw = yawAt(t, s);
    std::string c = "Crane_" + std::to_string(int(s));
    for (float side : {-30.0f, -42.0f})
      drawnBox(w, c + "_Leg" + std::to_string(int(-side)), &port, beside(t, s, side) + Vec3(0, 12, 0), {1.2f, 24, 1.2f},
               kCraneYellow, yaw);
    // The extra quarter turn lays the 40 m beam across the road's direction. Centred 40 m to the
    // right, it spans 20 to 60 m out, over both legs, and its underside at 23.75 m overlaps their
    // 24 m tops.
    drawnBox(w, c + "_Beam", &port, beside(t, s, -40) + Vec3(0, 24.5f, 0), {1.5f, 1.5f, 40}, kCraneYellow,
             yaw + 1.5708f);
  }
  // The warehouse on the land side.
  drawnBox(w, "Warehouse", &port, beside(t, 380, 34) + Vec3(0, 5, 0), {30, 10, 20}, kConcrete, yawAt(t, 380));
}

void buildMilitary(World& w, GameObject& base, const Track& t) {
  // The base lies inside the loop, to the driver's left along the north side.
  for (float s = 1950; s <= 2650; s += 25)
    drawnBox(w, "Fence_" + std::to_string(int(s)), &base, beside(t, s, 18) + Vec3(0, 1.25f, 0), {0.3f, 2.5f, 25},
             kSteel, yawAt(t, s));
  int i = 0;
  for (float s : {2000.0f, 2150.0f, 2300.0f, 2450.0f}) {
    drawnBox(w, "Barracks_" + std::to_string(i++), &base, beside(t, s, 45) + Vec3(0, 2.5f, 0), {20, 5, 8}, kOlive,
             yawAt(t, s));
  }
  i = 0;
  for (float s : {1960.0f, 2300.0f, 2640.0f}) {
    std::string name = "Watchtower_" + std::to_string(i++);
    // Mast and cabin overlap: the mast ends at 12 m and the cabin starts at 11.25 m.
    drawnBox(w, name, &base, beside(t, s, 22) + Vec3(0, 6, 0), {1.5f, 12, 1.5f}, kTimber, 0);
    drawnBox(w, name + "_Cabin", &base, beside(t, s, 22) + Vec3(0, 12.5f, 0), {3.5f, 2.5f, 3.5f}, kTimber, 0);
  }
  i = 0;
  for (float s : {2080.0f, 2220.0f, 2380.0f, 2520.0f}) {
    std::string name = "Tank_" + std::to_string(i++);
    // i has already been raised for the name, so the tanks are turned by 0.4, 0.8, 1.2 and 1.6
    // radians from the road, the first one included.
    float yaw = yawAt(t, s) + 0.4f * float(i);
    drawnBox(w, name, &base, beside(t, s, 30) + Vec3(0, 1.2f, 0), {3.5f, 2.4f, 7}, kDarkOlive, yaw);
    // The hull's top is at 2.4 m and the turret is 1 m high, so a centre at 2.9 m rests it exactly
    // on the hull.
    drawnBox(w, name + "_Turret", &base, beside(t, s, 30) + Vec3(0, 2.9f, 0), {2.2f, 1.0f, 2.6f}, kDarkOlive, yaw);
  }
  drawnBox(w, "RadarMast", &base, beside(t, 2550, 60) + Vec3(0, 9, 0), {1, 18, 1}, kSteel, 0);
  drawnBox(w, "RadarDish", &base, beside(t, 2550, 60) + Vec3(0, 18.5f, 0), {7, 3, 0.4f}, kWhite, 0.6f);
}

void buildWater(World& w, GameObject& water, const Track& t) {
  // The pier from the beach out into the sea, south of the beach straight.
  Vec3 root = beside(t, 330, -30);
  // The pier runs along the world's z axis, not square to the road: shifting its centre by half
  // its 120 m length puts the near end at `root` and the far end towards -z.
  drawnBox(w, "Pier", &water, root + Vec3(0, 0.8f, -60), {5, 0.6f, 120}, kTimber, 0);
  // Boats moored off the beach, and a line of buoys nearer the shore.
  int i = 0;
  for (float s : {180.0f, 290.0f, 400.0f, 520.0f, 620.0f}) {
    // Three distances in turn, 90, 125 and 160 m to the right, so neighbouring boats don't form a
    // line.
    Vec3 at = beside(t, s, -90 - 35 * float(i % 3));
    std::string name = "Boat_" + std::to_string(i);
    drawnBox(w, name, &water, at + Vec3(0, 1, 0), {4, 2, 12}, kWhite, 0.3f * float(i));
    drawnBox(w, name + "_Cabin", &water, at + Vec3(0, 2.8f, 0), {3, 1.6f, 4}, kContainerColours[i % 4],
             0.3f * float(i));
    ++i;
  }
  for (int b = 0; b < 8; ++b) {
    Vec3 at = beside(t, 140 + 70 * float(b), -70);
    drawnBox(w, "Buoy_" + std::to_string(b), &water, at + Vec3(0, 0.6f, 0), {1, 1.2f, 1},
             b % 2 ? Color(0.95f, 0.8f, 0.1f, 1) : Color(0.9f, 0.15f, 0.1f, 1), 0);
  }
}

}  // namespace

// `at` is the centre of the box and `yaw` is in radians about the vertical. The size is halved
// because the renderer's bounds hold extents measured from the centre.
GameObject& drawnBox(World& w, const std::string& name, GameObject* parent, Vec3 at, Vec3 size, Color colour,
                     float yaw) {
  GameObject& o = w.createObject(name, parent);
  o.transform().setPosition(at);
  o.transform().setRotation(glm::angleAxis(yaw, Vec3(0, 1, 0)));
  auto& r = o.addComponent<engine::Renderer>();
  r.localBounds.extents = size * 0.5f;
  r.material = engine::Material::create(name);
  r.material->setColor(colour);
  return o;
}

// Each root is created before its boxes, which need it as their parent. All three groups are built
// whatever the level, and none is hidden here; that is left to the caller.
LevelPieces buildLevelPieces(World& w, const Track& course) {
  LevelPieces p;
  p.port = &w.createObject("Env_Port");
  buildPort(w, *p.port, course);
  p.military = &w.createObject("Env_Military");
  buildMilitary(w, *p.military, course);
  p.water = &w.createObject("Env_Water");
  buildWater(w, *p.water, course);
  return p;
}

}  // namespace content::levels
