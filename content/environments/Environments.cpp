/*
 * Builds a ride's whole world from one environment index: ground, road, barriers, waypoints,
 * finish, respawn points and props. The index splits into a layout, which picks the track, and a
 * snow flag, which alters the colours, the fog and the props. environmentTemplate and
 * courseTemplate replace an out-of-range index with 0 and wrap buildEnvironment in a template; a
 * course leaves out the finish, the opponents and the hazards. Inside a build, one palette and one
 * material cache are handed down through the helpers, so parts that ask for the same material name
 * share it. Prop places and spawn points are worked out once, on first use, and kept in function
 * statics.
 */
#include "content/environments/Environments.h"
#include "content/environments/Hazards.h"
#include "content/environments/RoadVolume.h"
#include "content/opponents/RaceField.h"

#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "content/environments/Track.h"
#include "content/environments/TrackLook.h"
#include "content/tuning/Tune.h"
#include "engine/core/FixedSequence.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/render/Fog.h"
#include "engine/render/Renderer.h"
#include "engine/render/WorldBendController.h"
#include "engine/vehicles/WaypointContainer.h"
#include "game/gameplay/PlayerPosition.h"
#include "game/presentation/RandomCurve.h"

namespace content::environments {
namespace {

using engine::Color;
using engine::GameObject;
using engine::MaterialPtr;
using engine::ModelKind;
using engine::Quat;
using engine::Vec3;
using engine::World;

constexpr float kSpawnHeight = 0.9f;  // above the road surface: the car drops onto its wheels

// ---------------- looks ----------------

struct Palette {
  // palette() fills the first ten colours by position, from ground to top, so a colour added or
  // moved here shifts the values in its lists. The fields after top are left out of those lists
  // and take the defaults given below.
  Color ground, road, line, wall, finish, accent;
  Color propA, propB, propC;  // main, secondary and trim colours of the props
  Color top;                  // what covers roofs, crowns and rock tops
  float verticalBend = 0, sidewaysBend = 0;
  Color wallStripe{0, 0, 0, 0};  // the barriers' every other panel (none: plain panels)
  Color haze{0.7f, 0.78f, 0.86f, 1};
  float hazeDensity = 0.002f, hazeTint = 0.3f;
};

const Color kSnow{0.94f, 0.96f, 0.99f, 1};

// The layout's colours are set first and the snow changes are laid over them last. Assigning a
// list to p rewrites the whole struct, so a layout's own bends, stripes and haze must come after
// its list or they fall back to the defaults.
Palette palette(int layout, bool snow) {
  Palette p;
  switch (layout) {
    case 0:  // Harbour City: dark asphalt, concrete, brick and glass
      p = {{0.36f, 0.38f, 0.36f, 1}, {0.27f, 0.27f, 0.29f, 1}, {0.95f, 0.85f, 0.2f, 1},  {0.75f, 0.75f, 0.72f, 1},
           {0.95f, 0.95f, 0.95f, 1}, {0.85f, 0.15f, 0.12f, 1}, {0.62f, 0.33f, 0.25f, 1}, {0.45f, 0.55f, 0.65f, 1},
           {0.9f, 0.5f, 0.1f, 1},    {0.3f, 0.3f, 0.32f, 1}};
      break;
    case 1:  // Coast Road: sand, pale road, white walls, palms and blue sea
      p = {{0.86f, 0.78f, 0.55f, 1}, {0.32f, 0.32f, 0.34f, 1}, {1, 1, 1, 1},
           {0.96f, 0.96f, 0.92f, 1}, {0.1f, 0.45f, 0.85f, 1},  {0.1f, 0.4f, 0.75f, 1},
           {0.45f, 0.3f, 0.18f, 1},  {0.2f, 0.6f, 0.25f, 1},   {0.95f, 0.35f, 0.3f, 1},
           {0.2f, 0.6f, 0.25f, 1}};
      p.verticalBend = 0.0002f;
      p.wallStripe = {0.12f, 0.42f, 0.78f, 1};
      p.haze = {0.72f, 0.84f, 0.95f, 1};
      p.hazeDensity = 0.0015f;
      break;
    case 2:  // Red Canyon: red earth, dusty road, rock walls
      p = {{0.72f, 0.38f, 0.2f, 1}, {0.38f, 0.3f, 0.26f, 1}, {0.95f, 0.9f, 0.75f, 1},  {0.6f, 0.32f, 0.2f, 1},
           {0.95f, 0.75f, 0.1f, 1}, {0.9f, 0.6f, 0.1f, 1},   {0.55f, 0.25f, 0.15f, 1}, {0.25f, 0.5f, 0.2f, 1},
           {0.8f, 0.55f, 0.35f, 1}, {0.6f, 0.3f, 0.18f, 1}};
      p.verticalBend = 0.00025f;
      p.sidewaysBend = 0.0001f;
      // Replaces the wall colour the list above has just set; this pale tone is what alternates
      // with the red stripe.
      p.wall = {0.93f, 0.92f, 0.88f, 1};
      p.wallStripe = {0.82f, 0.2f, 0.12f, 1};
      p.haze = {0.96f, 0.74f, 0.52f, 1};
      p.hazeDensity = 0.0017f;
      p.hazeTint = 0.45f;
      break;
    default:  // Pine Forest: moss, dark road, timber rails, deep green pines
      p = {{0.22f, 0.38f, 0.16f, 1}, {0.27f, 0.27f, 0.28f, 1}, {0.9f, 0.9f, 0.9f, 1},    {0.45f, 0.3f, 0.18f, 1},
           {0.85f, 0.2f, 0.2f, 1},   {0.9f, 0.75f, 0.2f, 1},   {0.35f, 0.22f, 0.12f, 1}, {0.1f, 0.32f, 0.15f, 1},
           {0.55f, 0.4f, 0.25f, 1},  {0.1f, 0.32f, 0.15f, 1}};
      p.verticalBend = 0.00015f;
      p.haze = {0.68f, 0.8f, 0.76f, 1};
      p.hazeDensity = 0.003f;
      p.hazeTint = 0.35f;
      break;
  }
  // Must stay ahead of the snow block, which overwrites the haze colour but adds to the density:
  // snowy Harbour City ends at 0.0024 + 0.0015 = 0.0039.
  if (layout == 0) {
    p.haze = {0.68f, 0.72f, 0.8f, 1};
    p.hazeDensity = 0.0024f;
  }
  // Bends, barrier stripes and the three prop colours keep the layout's values. Density is raised
  // rather than set, so the layouts still differ in snow: the forest goes from 0.003 to 0.0045,
  // the coast from 0.0015 to 0.003.
  if (snow) {
    p.haze = {0.9f, 0.93f, 0.97f, 1};
    p.hazeDensity += 0.0015f;
    p.hazeTint = 0.5f;
    p.ground = kSnow;
    // Six parts of the layout's road to four of pale grey: a red value of 0.27 becomes 0.162 + 0.2
    // = 0.362. The next line sets alpha to exactly 1, whatever the blend left in it.
    p.road = p.road * 0.6f + Color(0.5f, 0.52f, 0.56f, 1) * 0.4f;
    p.road.a = 1;
    p.wall = Color(0.85f, 0.88f, 0.92f, 1);
    p.top = kSnow;
  }
  return p;
}

// ---------------- props ----------------

enum class PropKind { Building, Lamp, Cone, Palm, Hut, Rock, Lighthouse, Mesa, Cactus, Pine, Cabin, Log, Drift };

struct Prop {
  PropKind kind;
  Vec3 at;    // on the ground
  float yaw;  // radians
  Vec3 size;  // main part
};

// The props stand in the same places in every copy.
using Dice = engine::FixedSequence;

// count is the number of places tried, not a promised number of props. The offsets run from the
// outer face of the wall to the edge of the prop's bounding circle, and each axis of the size is
// drawn by itself between its two limits.
struct PropRule {
  PropKind kind;
  int count;
  float minOff, maxOff;  // beyond the wall, m
  Vec3 minSize, maxSize;
};

// All rules of an environment draw from one number sequence in this order, so changing a count or
// inserting a rule moves the props of the rules after it.
std::vector<PropRule> rules(int layout, bool snow) {
  std::vector<PropRule> r;
  switch (layout) {
    case 0:
      r = {{PropKind::Building, 70, 6, 40, {14, 10, 14}, {30, 60, 30}},
           {PropKind::Lamp, 14, 1, 2, {0.3f, 7, 0.3f}, {0.3f, 7, 0.3f}},
           {PropKind::Cone, 16, 0.5f, 1.5f, {0.5f, 0.8f, 0.5f}, {0.5f, 0.8f, 0.5f}}};
      break;
    case 1:
      r = {{PropKind::Palm, 90, 3, 30, {0.4f, 6, 0.4f}, {0.5f, 9, 0.5f}},
           {PropKind::Hut, 10, 8, 30, {5, 3, 4}, {8, 4, 6}},
           {PropKind::Rock, 10, 4, 40, {2, 1, 2}, {6, 3, 5}}};
      break;
    case 2:
      r = {{PropKind::Mesa, 14, 60, 160, {40, 25, 40}, {90, 70, 80}},
           {PropKind::Cactus, 60, 3, 35, {0.8f, 3, 0.8f}, {1, 5, 1}},
           {PropKind::Rock, 50, 3, 45, {2, 1, 2}, {8, 5, 7}}};
      break;
    default:
      r = {{PropKind::Pine, 260, 2, 45, {3, 7, 3}, {5, 13, 5}},
           {PropKind::Cabin, 6, 10, 30, {6, 4, 5}, {9, 5, 7}},
           {PropKind::Log, 10, 2, 15, {0.8f, 0.8f, 5}, {1, 1, 8}}};
      break;
  }
  if (snow) r.push_back({PropKind::Drift, 12, 0.3f, 3, {3, 0.6f, 6}, {6, 1.2f, 12}});
  return r;
}

// Spreads each rule's props along the track, throws each one to a random side and distance, and
// keeps it if it stands clear of the whole route. The result can be shorter than the sum of the
// counts. A prop's place in the list later becomes its number in buildProp.
std::vector<Prop> placeProps(const Track& t, int layout, bool snow) {
  std::vector<Prop> out;
  // The seed depends on the layout and on snow, so a snowy version has its own scatter and does
  // not repeat that of its dry twin.
  Dice dice{0x9e3779b9u ^ std::uint32_t(layout * 7919 + (snow ? 104729 : 0))};
  float wallOut = t.wallOffset() + Track::kWallThickness;
  for (const PropRule& rule : rules(layout, snow)) {
    for (int i = 0; i < rule.count; ++i) {
      // Up to six throws for one place. The first that fits is kept and ends the loop; if all six
      // fail, the place stays empty.
      for (int attempt = 0; attempt < 6; ++attempt) {
        // Each prop is thrown within its own equal share of the track, which prevents bunching:
        // with a count of 10, prop 3 lands between 30% and 40% of the length.
        float s = t.length() * (float(i) + dice.next()) / float(rule.count);
        float side = dice.next() < 0.5f ? -1.0f : 1.0f;
        Vec3 size(dice.in(rule.minSize.x, rule.maxSize.x), dice.in(rule.minSize.y, rule.maxSize.y),
                  dice.in(rule.minSize.z, rule.maxSize.z));
        // Half the diagonal of the footprint, so the circle covers the prop at whatever yaw it
        // gets. A hut of 8 by 6 m has a radius of 5 m.
        float radius = 0.5f * std::sqrt(size.x * size.x + size.z * size.z);
        // The embankment is allowed two metres of spread for each metre of road height: where the
        // road is 3 m up, props move out by 6 m.
        float off = wallOut + 2 * t.heightAt(s) + dice.in(rule.minOff, rule.maxOff) + radius;
        Vec3 at = t.pointAt(s) + t.leftAt(s) * (side * off);
        // Props stand on the ground slab, whose top is at 0, even beside a raised stretch of road.
        at.y = 0;
        float nearestS = 0;
        // The track can come back past this point, so the height that counts is the one at the
        // nearest stretch, not at s. The half-metre margin in the test also turns down a drift
        // thrown 0.3 m from the wall, although its rule allows that offset.
        float clear = t.distanceToCentre(at, &nearestS);
        // Clear of the road, its walls and its embankment everywhere, not only where it was put.
        if (clear < wallOut + 2 * t.heightAt(nearestS) + 0.5f + radius) continue;
        Vec3 d = t.directionAt(s);
        // A yaw of 0 faces +z and a quarter turn faces +x, matching yawRotation. Buildings and
        // huts stay in line with the road; the other props get a random turn on top.
        float yaw = std::atan2(d.x, d.z) +
                    (rule.kind == PropKind::Building || rule.kind == PropKind::Hut ? 0 : dice.in(0, 6.28f));
        out.push_back({rule.kind, at, yaw, size});
        break;
      }
    }
  }
  return out;
}

// ---------------- building blocks ----------------

// The environment's materials by name. `surface` names how the client shades it (see its
// draw list: "ground", "rock", "windows", "asphalt", "barrier", "water", "glow"); in a snow
// version everything but the road, the barriers and the water carries snow on its tops.
class Materials {
 public:
  explicit Materials(bool snow) : snow_(snow) {}
  // The name alone is the key: once a material exists, the colour and surface passed in later
  // calls are ignored. A different colour therefore needs a different name, as with "Facade0" to
  // "Facade4", and changing a returned material changes everything drawn with it in this build.
  MaterialPtr get(const std::string& name, Color c, const char* surface = nullptr) {
    auto it = cache_.find(name);
    if (it != cache_.end()) return it->second;
    auto m = engine::Material::create(name);
    m->setColor(c);
    // A std::string must not be made from a null pointer, so a missing surface becomes an empty
    // name, which sets no texture and still takes snow.
    const std::string look = surface ? surface : "";
    if (!look.empty()) m->setTexture("_MainTex", look);
    if (snow_ && look != "asphalt" && look != "barrier" && look != "water" && look != "glow") m->setFloat("_Snow", 1);
    cache_[name] = m;
    return m;
  }

 private:
  bool snow_;
  std::map<std::string, MaterialPtr> cache_;
};

// A drawn box: `size` is the full extent, centred on the object.
GameObject& box(World& w, const std::string& name, GameObject* parent, Vec3 localPos, Vec3 size, MaterialPtr m,
                Quat rot = Quat(1, 0, 0, 0), ModelKind model = ModelKind::Box) {
  // Adds a renderer and no collider, so what is built with this can be driven through; anything
  // solid needs a collider of its own, as the ground gets.
  GameObject& o = w.createObject(name, parent);
  o.transform().setLocalPosition(localPos);
  o.transform().setLocalRotation(rot);
  auto& r = o.addComponent<engine::Renderer>();
  // The bounds hold half sizes: a box 4 m wide has an extent of 2.
  r.localBounds.extents = size * 0.5f;
  r.material = std::move(m);
  r.model = model;
  return o;
}

// A drawn mesh of the content's own, in world space.
GameObject& meshLook(World& w, const std::string& name, GameObject* parent, const engine::MeshPtr& mesh,
                     MaterialPtr m) {
  GameObject& o = w.createObject(name, parent);
  auto& r = o.addComponent<engine::Renderer>();
  r.mesh = mesh;
  // The object stays at its parent's origin because the vertices already carry their places. The
  // mesh is read here, so it must not be null. The water surfaces are moved afterwards through the
  // returned reference.
  r.localBounds = mesh->bounds();
  r.material = std::move(m);
  return o;
}

Quat yawRotation(float yaw) { return glm::angleAxis(yaw, Vec3(0, 1, 0)); }

// Padded to three digits, so 7 gives "Pine_007" and names sort in number order up to 999; longer
// numbers are left as they are.
std::string numbered(const char* stem, int i) {
  std::string n = std::to_string(i);
  while (n.size() < 3) n = "0" + n;
  return std::string(stem) + "_" + n;
}

void buildProp(World& w, GameObject& parent, const Prop& p, int i, const Palette& pal, Materials& mats) {
  // Indexed by the value of PropKind, so this list must keep the order and length of the enum.
  const char* stems[] = {"Building", "Lamp",   "Cone", "Palm",  "Hut", "Rock",     "Lighthouse",
                         "Mesa",     "Cactus", "Pine", "Cabin", "Log", "SnowDrift"};
  // The parts stand directly in the props group (a flat tree is cheaper to keep current),
  // named after their prop: "Pine_012_Crown".
  const std::string stem = numbered(stems[int(p.kind)], i) + "_";
  const Quat rot = yawRotation(p.yaw);
  // Offsets are given in the prop's own axes, from its foot, and turned by its yaw: at a quarter
  // turn, an offset of 1.2 along z lands 1.2 m along +x. The tilt is applied before the yaw, so a
  // part leans or lies relative to its prop and not to the world.
  auto part = [&](const char* name, Vec3 offset, Vec3 size, MaterialPtr m, ModelKind model = ModelKind::Box,
                  Quat tilt = Quat(1, 0, 0, 0)) {
    box(w, stem + name, &parent, p.at + rot * offset, size, std::move(m), rot * tilt, model);
  };
  Vec3 s = p.size;
  switch (p.kind) {
    case PropKind::Building: {
      // Brick, concrete and glass blocks with rows of windows; flat roofs with their plant.
      static const Color kFacades[] = {{0.62f, 0.33f, 0.25f, 1},
                                       {0.72f, 0.7f, 0.66f, 1},
                                       {0.42f, 0.52f, 0.62f, 1},
                                       {0.55f, 0.42f, 0.35f, 1},
                                       {0.82f, 0.78f, 0.7f, 1}};
      // The prop's number picks the variant, so a building looks the same in each build. Number 7
      // gets facade 7 % 5 = 2 and, being odd, a water tank.
      const int look = i % 5;
      part("Walls", {0, s.y / 2, 0}, s, mats.get("Facade" + std::to_string(look), kFacades[look], "windows"));
      // Scaling a colour scales its alpha as well, so the added 0.2 brings the alpha back to 1.
      // The other darkened colours in these props are topped up in the same way.
      part("Roof", {0, s.y + 0.3f, 0}, {s.x * 0.96f, 0.6f, s.z * 0.96f},
           mats.get("Roof", pal.top * 0.8f + Color(0, 0, 0, 0.2f)));
      // Both rest on the roof, whose top is 0.6 m above the walls: the plant's underside is at 1.4
      // - 0.8 and the tank's at 1.8 - 1.2.
      if (i % 2 == 0)
        part("Plant", {s.x * 0.2f, s.y + 1.4f, -s.z * 0.15f}, {3, 1.6f, 2.5f},
             mats.get("RoofPlant", Color(0.55f, 0.56f, 0.58f, 1)));
      else
        part("Tank", {-s.x * 0.22f, s.y + 1.8f, s.z * 0.2f}, {2.4f, 2.4f, 2.4f},
             mats.get("WaterTank", Color(0.5f, 0.36f, 0.26f, 1)), ModelKind::Cylinder);
      break;
    }
    case PropKind::Lamp:
      part("Pole", {0, s.y / 2, 0}, {0.22f, s.y, 0.22f}, mats.get("Steel", Color(0.45f, 0.47f, 0.5f, 1)),
           ModelKind::Cylinder);
      part("Arm", {0, s.y - 0.1f, 0.6f}, {0.12f, 0.12f, 1.4f}, mats.get("Steel", Color(0.45f, 0.47f, 0.5f, 1)));
      part("Light", {0, s.y - 0.2f, 1.2f}, {0.5f, 0.18f, 0.7f},
           mats.get("LampLight", Color(1, 0.93f, 0.7f, 1), "glow"));
      break;
    case PropKind::Cone:
      part("Cone", {0, s.y / 2, 0}, s, mats.get("Cone", pal.propC), ModelKind::Cone);
      break;
    case PropKind::Palm: {
      // A leaning trunk and its crown of leaves at the top.
      const float lean = 0.12f;
      // The trunk's centre is turned by the same tilt as the trunk, which keeps its foot on the
      // prop's spot. The crown follows the leaning top: on a 9 m palm it sits about 1.1 m to the
      // side.
      const Quat tilt = glm::angleAxis(lean, Vec3(1, 0, 0));
      part("Trunk", tilt * Vec3(0, s.y / 2, 0), {s.x, s.y, s.z}, mats.get("PalmTrunk", pal.propA), ModelKind::Cylinder,
           tilt);
      part("Fronds", tilt * Vec3(0, s.y, 0) + Vec3(0, 0.2f, 0), {6.5f, 2.6f, 6.5f}, mats.get("Fronds", pal.top),
           ModelKind::PalmFronds);
      break;
    }
    case PropKind::Hut:
      part("Hut", {0, s.y / 2, 0}, s, mats.get("HutWalls", pal.propC));
      // The panel runs from 1 cm inside the wall to 5 cm outside it, so there is no gap behind it
      // and its face does not flicker against the wall's. The cabin's door and window use the same
      // offset.
      part("Door", {0, 0.9f, s.z / 2 + 0.02f}, {1, 1.8f, 0.06f}, mats.get("HutDoor", Color(0.35f, 0.22f, 0.14f, 1)));
      part("Roof", {0, s.y + 0.8f, 0}, {s.x + 0.8f, 1.6f, s.z + 0.8f},
           mats.get("HutRoof", Color(0.75f, 0.6f, 0.38f, 1)), ModelKind::GableRoof);
      break;
    case PropKind::Rock:
      part("Rock", {0, s.y / 2, 0}, s, mats.get("Rock", pal.propA * 0.8f + Color(0.1f, 0.1f, 0.1f, 0.2f), "rock"),
           ModelKind::Rock);
      break;
    case PropKind::Mesa:
      part("Mesa", {0, s.y / 2, 0}, s, mats.get("Mesa", pal.propA, "rock"), ModelKind::Mesa);
      break;
    case PropKind::Cactus:
      // Width and depth follow the height, so a 4 m cactus is drawn 2 m wide and 0.8 m deep. The x
      // and z of its rule count just for the spacing in placeProps.
      part("Stem", {0, s.y / 2, 0}, {s.y * 0.5f, s.y, s.y * 0.2f}, mats.get("Cactus", pal.propB), ModelKind::Cactus);
      break;
    case PropKind::Pine:
      // The drawn tree is 3 m taller than the size in its rule, so a 7 m entry gives a 10 m pine;
      // the centre is raised to match, keeping its foot on the ground.
      part("Tree", {0, (s.y + 3) / 2, 0}, {s.x, s.y + 3, s.z}, mats.get("PineCrown", pal.propB), ModelKind::Pine);
      break;
    case PropKind::Cabin:
      part("Cabin", {0, s.y / 2, 0}, s, mats.get("Timber", pal.propC));
      part("Door", {0, 1, s.z / 2 + 0.02f}, {1.1f, 2, 0.06f}, mats.get("CabinDoor", Color(0.3f, 0.2f, 0.12f, 1)));
      part("Window", {s.x * 0.28f, s.y * 0.55f, s.z / 2 + 0.02f}, {1.2f, 1, 0.06f},
           mats.get("CabinWindow", Color(1, 0.8f, 0.45f, 1), "glow"));
      part("Roof", {0, s.y + 1, 0}, {s.x + 1, 2, s.z + 1},
           mats.get("CabinRoof", pal.propA * 0.7f + Color(0, 0, 0, 0.3f)), ModelKind::GableRoof,
           glm::angleAxis(engine::kPi / 2, Vec3(0, 1, 0)));
      part("Chimney", {s.x * 0.25f, s.y + 1.6f, -s.z * 0.2f}, {0.7f, 2.2f, 0.7f},
           mats.get("Stone", Color(0.5f, 0.48f, 0.45f, 1)));
      break;
    case PropKind::Log:
      // The cylinder model stands along y, so the log's length goes into the y slot and the
      // quarter turn about x lays it down along z. Its centre at half its thickness puts it on the
      // ground.
      part("Log", {0, s.y / 2, 0}, {s.x, s.z, s.y}, mats.get("PineTrunk", pal.propA), ModelKind::Cylinder,
           glm::angleAxis(engine::kPi / 2, Vec3(1, 0, 0)));
      break;
    case PropKind::Drift:
      part("Snow", {0, s.y / 2, 0}, s, mats.get("SnowDrift", kSnow, "ground"), ModelKind::Rock);
      break;
    case PropKind::Lighthouse:
      part("Tower", {0, s.y / 2, 0}, s, mats.get("Lighthouse", Color(0.95f, 0.95f, 0.95f, 1)), ModelKind::Lighthouse);
      part("Lamp", {0, s.y * 0.89f, 0}, {s.x * 0.5f, 1.6f, s.z * 0.5f},
           mats.get("LighthouseLamp", Color(1, 0.9f, 0.55f, 1), "glow"));
      break;
  }
}

// A trigger box across the road at arc length s, standing on the surface and facing along
// the route.
GameObject& volume(World& w, const std::string& name, GameObject* parent, const Track& t, float s, const char* tag,
                   float depth, float height) {
  // Position and rotation are set in world space, after the parent is given. Objects hung under
  // the volume, such as the finish gantry, can then be placed in road axes: x across, y up, z
  // along.
  GameObject& o = w.createObject(name, parent);
  o.setTag(tag);
  o.transform().setPosition(t.pointAt(s));
  o.transform().setRotation(t.rotationAt(s));
  auto& c = o.addComponent<engine::BoxCollider>();
  c.isTrigger = true;
  // Reaches the outer faces of both walls, so a car between the barriers cannot get past it at the
  // side. The centre is raised by half the height to start the box at the road: a 6 m volume
  // covers 0 to 6 m.
  c.size = Vec3(2 * (t.wallOffset() + Track::kWallThickness), height, depth);
  c.center = Vec3(0, height / 2, 0);
  return o;
}

void buildRoadVisuals(World& w, GameObject& road, const Track& t, int layout, const Palette& pal, Materials& mats) {
  const TrackLook& look = trackLook(layout);
  auto asphalt = mats.get("Asphalt", pal.road, "asphalt");
  asphalt->setColor("_Color2", pal.line);       // the dashed centre line
  asphalt->setFloat("_Detail", t.halfWidth());  // the lane edges' lines, the kerbs beyond
  meshLook(w, "RoadSurface", &road, look.road, asphalt);
  auto wall = mats.get("Barrier", pal.wall, "barrier");
  // A stripe with zero alpha means plain panels; the coast and the canyon set a stripe, and it
  // stays in their snow versions.
  if (pal.wallStripe.a > 0) {
    wall->setColor("_Color2", pal.wallStripe);
    wall->setFloat("_Detail", 1);
  }
  meshLook(w, "Barriers", &road, look.barriers, wall);
  // The banks are the ground's colour darkened by 8%, with the alpha topped up to 1.
  meshLook(w, "Embankment", &road, look.embankment,
           mats.get("Bank", pal.ground * 0.92f + Color(0, 0, 0, 0.08f), "ground"));
}

// The harbour: the quay's edge, the water beyond it, containers stacked along it and the
// cranes over them, south of the harbour-front avenue.
void buildHarbour(World& w, GameObject& parent, const Track& t, bool snow, Materials& mats) {
  // The plan is two-dimensional: its y is the world's z, so lo.y is the southern edge of the
  // track.
  const engine::Vec2 lo = t.planMin(), hi = t.planMax();
  const float quay = lo.y - 90;
  GameObject& water =
      meshLook(w, "HarbourWater", &parent, flatGrid({hi.x - lo.x + 1600, 800}, 0.06f),
               mats.get("Sea", snow ? Color(0.35f, 0.45f, 0.52f, 1) : Color(0.12f, 0.28f, 0.38f, 1), "water"));
  // The sheet is 800 m deep, so centring it 400 m south of the quay puts its near edge on the quay
  // line. Its height of 0.06 m lifts it just over the ground slab, which runs on beneath it.
  water.transform().setLocalPosition({(lo.x + hi.x) / 2, 0, quay - 400});
  box(w, "QuayEdge", &parent, {(lo.x + hi.x) / 2, 0.3f, quay + 1}, {hi.x - lo.x + 1600, 0.6f, 2},
      mats.get("Quay", Color(0.55f, 0.55f, 0.53f, 1)));
  static const Color kBoxes[] = {{0.75f, 0.22f, 0.15f, 1},
                                 {0.15f, 0.4f, 0.65f, 1},
                                 {0.85f, 0.6f, 0.1f, 1},
                                 {0.2f, 0.55f, 0.35f, 1},
                                 {0.6f, 0.6f, 0.62f, 1}};
  // A sequence of its own, so changes to the prop rules leave the containers where they are.
  Dice dice{0x7a11b0u};
  int n = 0;
  // A step of 6.5 m leaves half a metre between containers 6 m long, and a low throw leaves a gap
  // in the row.
  for (float x = lo.x - 150; x < hi.x + 150; x += 6.5f) {
    if (dice.next() < 0.3f) continue;
    // The cast drops the fraction: a throw of 0.5 gives 1 + 1 = 2 containers.
    const int stack = 1 + static_cast<int>(dice.next() * 3);
    // n runs on across the stacks, which keeps the names unique and the colours cycling. Centres
    // at 1.3, 3.9 and 6.5 m set each container on the one below.
    for (int k = 0; k < stack; ++k, ++n)
      box(w, numbered("Container", n), &parent, {x, 1.3f + 2.6f * static_cast<float>(k), quay + 12 + dice.in(-1, 1)},
          {6, 2.6f, 2.5f}, mats.get("Container" + std::to_string(n % 5), kBoxes[n % 5], "barrier"));
  }
  auto steel = mats.get("Crane", Color(0.9f, 0.55f, 0.12f, 1));
  // Cranes stand a third of the track's width apart. The plan must have some width in x, since a
  // step of zero would not end the loop.
  for (float x = lo.x; x <= hi.x; x += (hi.x - lo.x) / 3) {
    for (float dz : {-4.0f, 4.0f}) box(w, "CraneLeg", &parent, {x, 14, quay + 8 + dz}, {1, 28, 1}, steel);
    box(w, "CraneDeck", &parent, {x, 28.5f, quay + 8}, {2, 2, 10}, steel);
    // The boom is 40 m long and centred 8 m past the quay, so it reaches 28 m over the water and
    // 12 m back over the land.
    box(w, "CraneBoom", &parent, {x, 29.5f, quay - 8}, {1.4f, 1.4f, 40}, steel);
    box(w, "CraneCab", &parent, {x + 1.5f, 26.5f, quay + 4}, {2, 2, 2.5f},
        mats.get("CraneCab", Color(0.85f, 0.85f, 0.82f, 1)));
  }
}

// The index must already be in range, because it also picks the prop list. Without race the same
// world is built, with its waypoints and respawn points, but with no finish, opponents or hazards.
GameObject& buildEnvironment(World& w, int index, bool race = true) {
  const int layout = layoutOf(index);
  // The snow versions follow the dry ones in the same order: index 5 is layout 1, the coast, with
  // snow.
  const bool snow = index >= kLayoutCount;
  const Track& t = track(layout);
  const Palette pal = palette(layout, snow);
  // A fresh cache for each build: dry and snowy versions use the same names, such as "Ground", for
  // different colours.
  Materials mats(snow);

  GameObject& root = w.createObject(environmentName(index));
  auto& bend = root.addComponent<engine::WorldBendController>();
  bend.verticalBend = pal.verticalBend;
  bend.sidewaysBend = pal.sidewaysBend;
  tuning::tune(root.addComponent<game::RandomCurve>());  // bends the world a little more at ride start
  auto& haze = root.addComponent<engine::Fog>();
  haze.color = pal.haze;
  haze.density = pal.hazeDensity;
  haze.tint = pal.hazeTint;

  // The ground under and around the whole track.
  {
    engine::Vec2 lo = t.planMin(), hi = t.planMax();
    // Centred half a metre down and 1 m thick, so the top lies at exactly 0, the level props are
    // placed on. It reaches 400 m beyond the track on each side.
    Vec3 centre((lo.x + hi.x) / 2, -0.5f, (lo.y + hi.y) / 2);
    Vec3 size(hi.x - lo.x + 800, 1, hi.y - lo.y + 800);
    GameObject& g = box(w, "Ground", &root, centre, size, mats.get("Ground", pal.ground, "ground"));
    if (auto* r = g.getComponent<engine::Renderer>()) {  // its top drawn in cells, so that it bends with the world
      r->mesh = flatGrid({size.x, size.z}, size.y / 2);
      // The bounds must follow the new mesh, since those set by box() describe the solid slab.
      r->localBounds = r->mesh->bounds();
    }
    g.setTag("Street");  // the road, its walls and the ground: a truck touching them takes no damage
    g.addComponent<engine::BoxCollider>().size = size;
    if (layout == 1) {
      // The sea along the southern shore (drawn only; the beach runs on under it).
      GameObject& sea =
          meshLook(w, "Sea", &g, flatGrid({size.x, 600}, 0.53f),
                   mats.get("Sea", snow ? Color(0.35f, 0.45f, 0.55f, 1) : Color(0.08f, 0.3f, 0.5f, 1), "water"));
      // The position is relative to the ground object. At 600 m deep, the sheet's near edge lies
      // 30 m south of the track, and 0.53 m above a centre at -0.5 puts the water 3 cm over the
      // ground.
      sea.transform().setLocalPosition({0, 0, lo.y - centre.z - 330});
    }
  }

  // The road surface and its barriers.
  GameObject& road = w.createObject("Road", &root);
  road.setTag("Street");
  {
    auto& mc = road.addComponent<engine::MeshCollider>();
    // Neither this object nor the root is moved, so the solid road coincides with the drawn one
    // and with the volumes set at the track's world positions. The barriers below depend on the
    // same thing.
    mc.vertices = t.roadMesh().vertices;
    mc.indices = t.roadMesh().indices;
  }
  // What the player sees of the road and its walls (drawn pieces; the meshes above are solid).
  GameObject& look = w.createObject("RoadLook", &root);
  buildRoadVisuals(w, look, t, layout, pal, mats);
  GameObject& barriers = w.createObject("Barriers", &root);
  barriers.setTag("Street");
  {
    auto& mc = barriers.addComponent<engine::MeshCollider>();
    mc.vertices = t.barrierMesh().vertices;
    mc.indices = t.barrierMesh().indices;
  }

  // The racing line: the waypoint container and, on the same object, the race ranking.
  GameObject& wps = w.createObject("Waypoints", &root);
  wps.addComponent<engine::WaypointContainer>();
  wps.addComponent<game::PlayerPosition>();
  const auto& ws = t.waypointS();
  // Children are made in the order of waypointS, so their numbers and their order under the
  // container follow that list.
  for (std::size_t i = 0; i < ws.size(); ++i) volume(w, numbered("Waypoint", int(i)), &wps, t, ws[i], "position", 2, 5);

  // The finish: the volume across the road, and the gantry over it.
  if (race) {
    GameObject& fin = volume(w, "FinishLine", &root, t, t.finishS(), "Cam", 4, 6);
    // Post centres stand 0.8 m outside the walls, which leaves 0.4 m between wall and post. The
    // banner's width of 2 * post + 0.8 reaches the outer faces of both.
    float post = t.wallOffset() + Track::kWallThickness + 0.8f;
    auto gantry = mats.get("Gantry", pal.finish);
    box(w, "PostLeft", &fin, {post, 3.5f, 0}, {0.8f, 7, 0.8f}, gantry);
    box(w, "PostRight", &fin, {-post, 3.5f, 0}, {0.8f, 7, 0.8f}, gantry);
    box(w, "Banner", &fin, {0, 6.5f, 0}, {2 * post + 0.8f, 1.2f, 0.4f}, mats.get("Banner", pal.accent));
    box(w, "Line", &fin, {0, 0.01f, 0}, {2 * t.wallOffset(), 0.02f, 1.0f}, mats.get("FinishLine", Color(1, 1, 1, 1)));
  }

  // Respawn points along the way (each used once by the car that passes it).
  GameObject& respawns = w.createObject("RespawnPoints", &root);
  const auto& rs = t.respawnS();
  for (std::size_t i = 0; i < rs.size(); ++i)
    volume(w, numbered("Respawn", int(i)), &respawns, t, rs[i], "respawn", 3, 4);

  // Props.
  static const auto kProps = [] {
    // Filled at the first build for all environments together, so that build needs all the tracks;
    // later builds just read their list.
    std::array<std::vector<Prop>, kEnvironmentCount> all;
    for (int e = 0; e < kEnvironmentCount; ++e)
      all[std::size_t(e)] = placeProps(track(layoutOf(e)), layoutOf(e), e >= kLayoutCount);
    return all;
  }();
  GameObject& props = w.createObject("Props", &root);
  const auto& list = kProps[std::size_t(index)];
  for (std::size_t i = 0; i < list.size(); ++i) buildProp(w, props, list[i], int(i), pal, mats);
  // Its fixed position belongs to this layout's track and skips the clearance test in placeProps,
  // so check it by hand if the route changes. Taking the list's size as its number avoids a clash
  // with the scattered props.
  if (layout == 1) {
    // The lighthouse on the point, seen from most of the loop.
    buildProp(w, props, {PropKind::Lighthouse, Vec3(1180, 0, 60), 0, Vec3(5, 24, 5)}, int(list.size()), pal, mats);
  }
  if (layout == 0) buildHarbour(w, props, t, snow, mats);

  if (!race) return root;  // a course: the road to itself
  // The race: the opponents of every level played here, and the counters at the finish.
  opponents::addRaceField(w, root, index);
  // Coins, reset volumes and, on free rides, traffic, pedestrians and the hazards.
  addTrackHazards(w, root, index, t);
  return root;
}

}  // namespace

// Gives callers outside this file the same volume helper, which is otherwise hidden in the unnamed
// namespace.
GameObject& roadVolume(World& w, const std::string& name, GameObject* parent, const Track& t, float s, const char* tag,
                       float depth, float height) {
  return volume(w, name, parent, t, s, tag, depth, height);
}

// The second remainder keeps negative numbers in range: with four layouts, -1 % 4 is -1, plus 4 is
// 3, the forest. Index 6 gives 2.
int layoutOf(int index) { return ((index % kLayoutCount) + kLayoutCount) % kLayoutCount; }

// The order must match the layouts, dry versions first and then snow, because buildEnvironment
// names its root from here. An index out of range gets the first name and is not wrapped.
const char* environmentName(int index) {
  static const char* names[kEnvironmentCount] = {"Env_HarbourCity",    "Env_CoastRoad",        "Env_RedCanyon",
                                                 "Env_PineForest",     "Env_HarbourCity_Snow", "Env_CoastRoad_Snow",
                                                 "Env_RedCanyon_Snow", "Env_PineForest_Snow"};
  if (index < 0 || index >= kEnvironmentCount) return names[0];
  return names[index];
}

// Snow versions share the title and icon of their layout. Unlike environmentName, this wraps any
// index: -1 gives PINE FOREST here but the harbour's name there.
EnvironmentLook environmentLook(int index) {
  static const EnvironmentLook looks[kLayoutCount] = {{"HARBOUR CITY", "icon_city"},
                                                      {"COAST ROAD", "icon_waves"},
                                                      {"RED CANYON", "icon_dunes"},
                                                      {"PINE FOREST", "icon_pine"}};
  return looks[layoutOf(index)];
}

// The index is corrected before the lambda copies it, so the build itself needs no check; nothing
// is created until the template is run.
engine::Template environmentTemplate(int index) {
  if (index < 0 || index >= kEnvironmentCount) {
    engine::log::error(engine::cat("No environment ", index, " (there are 0 to 7); using environment 0"));
    index = 0;
  }
  return engine::Template{environmentName(index),
                          [index](World& w) -> GameObject& { return buildEnvironment(w, index); }};
}

// The suffix is on the template's name alone: the root object it builds still carries the plain
// environment name.
engine::Template courseTemplate(int index) {
  if (index < 0 || index >= kEnvironmentCount) {
    engine::log::error(engine::cat("No environment ", index, " (there are 0 to 7); using environment 0"));
    index = 0;
  }
  return engine::Template{std::string(environmentName(index)) + "_Course",
                          [index](World& w) -> GameObject& { return buildEnvironment(w, index, false); }};
}

const std::array<SpawnPoint, kSpawnPointCount>& spawnPoints() {
  static const std::array<SpawnPoint, kSpawnPointCount> points = [] {
    std::array<SpawnPoint, kSpawnPointCount> p{};
    for (int e = 0; e < kLayoutCount; ++e) {
      const Track& t = track(e);
      for (int k = 0; k < 5; ++k) {
        float s = t.spawnS(k);
        // Five places per layout in one flat array: layout 2, place 3 is entry 13. The array must
        // hold at least five entries for each layout, and snow versions have none of their own.
        p[std::size_t(5 * e + k)] = {t.pointAt(s) + Vec3(0, kSpawnHeight, 0), t.rotationAt(s)};
      }
    }
    return p;
  }();
  return points;
}

}  // namespace content::environments
