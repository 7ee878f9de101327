// The eight environment templates and the twenty spawn points: what each environment holds,
// that the track geometry is sound, and that every spawn point stands on its own road.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "content/environments/Environments.h"
#include "content/environments/Track.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/Renderer.h"
#include "engine/vehicles/WaypointContainer.h"
#include "game/gameplay/PlayerPosition.h"
#include "game/gameplay/gameplayController.h"

using namespace engine;
namespace env = content::environments;

namespace {

std::vector<GameObject*> tagged(GameObject& root, const std::string& tag) {
  std::vector<GameObject*> out;
  std::vector<GameObject*> todo{&root};
  while (!todo.empty()) {
    GameObject* o = todo.back();
    todo.pop_back();
    if (o->compareTag(tag)) out.push_back(o);
    for (auto* c : o->children()) todo.push_back(c);
  }
  return out;
}

BoxCollider* triggerBox(GameObject& o) {
  auto* b = o.getComponent<BoxCollider>();
  return b && b->isTrigger ? b : nullptr;
}

class Environment : public ::testing::TestWithParam<int> {};

TEST_P(Environment, HoldsTheTrackTheRideNeeds) {
  const int index = GetParam();
  const env::Track& t = env::track(env::layoutOf(index));
  World w;
  GameObject& root = w.instantiate(env::environmentTemplate(index));
  EXPECT_EQ(root.name(), env::environmentName(index));

  // A road mesh of a few thousand triangles, with barriers, on a ground plane.
  GameObject* road = root.findChild("Road");
  ASSERT_NE(road, nullptr);
  auto* mesh = road->getComponent<MeshCollider>();
  ASSERT_NE(mesh, nullptr);
  EXPECT_GE(mesh->indices.size() / 3, 2000u);
  EXPECT_LE(mesh->indices.size() / 3, 20000u);
  for (auto i : mesh->indices) ASSERT_LT(i, mesh->vertices.size());
  GameObject* barriers = root.findChild("Barriers");
  ASSERT_NE(barriers, nullptr);
  ASSERT_NE(barriers->getComponent<MeshCollider>(), nullptr);
  EXPECT_GE(barriers->getComponent<MeshCollider>()->indices.size() / 3, 1000u);
  GameObject* ground = root.findChild("Ground");
  ASSERT_NE(ground, nullptr);
  ASSERT_NE(ground->getComponent<BoxCollider>(), nullptr);
  EXPECT_FALSE(ground->getComponent<BoxCollider>()->isTrigger);

  // The waypoint container, the ranking on the same object, a "position" volume on every waypoint.
  auto* wc = root.getComponentInChildren<WaypointContainer>();
  ASSERT_NE(wc, nullptr);
  EXPECT_NE(wc->gameObject().getComponent<game::PlayerPosition>(), nullptr);
  auto wps = wc->waypointObjects();
  EXPECT_GE(wps.size(), 60u);
  EXPECT_EQ(wps.size(), t.waypointS().size());
  for (auto* wp : wps) {
    EXPECT_EQ(wp->tag(), "position") << wp->name();
    auto* b = triggerBox(*wp);
    ASSERT_NE(b, nullptr) << wp->name();
    EXPECT_GE(b->size.x, 2 * t.wallOffset()) << "the volume spans the road";
  }
  // Waypoints follow the road in order: each the next along it, never far apart.
  for (std::size_t i = 0; i + 1 < wps.size(); ++i) {
    Vec3 a = wps[i]->transform().position(), b = wps[i + 1]->transform().position();
    float d = glm::length(Vec3(a.x - b.x, 0, a.z - b.z));
    EXPECT_GT(d, 1.0f);
    EXPECT_LE(d, 35.0f);
    float sa = 0, sb = 0;
    t.distanceToCentre(a, &sa);
    t.distanceToCentre(b, &sb);
    EXPECT_GT(t.wrap(sb - sa), 0.5f);
    EXPECT_LT(t.wrap(sb - sa), 36.0f) << "waypoint " << i + 1 << " comes right after waypoint " << i;
  }

  // The finish volume across the road, between the last waypoint and the first.
  auto fins = tagged(root, "Cam");
  ASSERT_EQ(fins.size(), 1u);
  auto* fb = triggerBox(*fins[0]);
  ASSERT_NE(fb, nullptr);
  EXPECT_GE(fb->size.x, 2 * t.wallOffset());
  float sf = 0;
  EXPECT_LT(t.distanceToCentre(fins[0]->transform().position(), &sf), 0.5f);
  float sFirst = 0, sLast = 0;
  t.distanceToCentre(wps.front()->transform().position(), &sFirst);
  t.distanceToCentre(wps.back()->transform().position(), &sLast);
  EXPECT_LT(t.wrap(sf - sLast), 30.0f);
  EXPECT_LT(t.wrap(sFirst - sf), 30.0f);
  EXPECT_GT(t.wrap(sFirst - sLast), t.wrap(sf - sLast)) << "the finish lies between the last and the first waypoint";

  // Respawn volumes along the way, on the road and facing along it.
  auto res = tagged(root, "respawn");
  EXPECT_GE(res.size(), std::size_t(t.length() / 300));
  for (auto* r : res) {
    EXPECT_NE(triggerBox(*r), nullptr) << r->name();
    float s = 0;
    EXPECT_LT(t.distanceToCentre(r->transform().position(), &s), 0.5f);
    EXPECT_GT(glm::dot(r->transform().forward(), t.directionAt(s)), 0.99f) << "a reset faces the car along the route";
  }

  // Something to look at besides the road.
  GameObject* props = root.findChild("Props");
  ASSERT_NE(props, nullptr);
  EXPECT_GE(props->getComponentsInChildren<Renderer>().size(), 30u);
  // No prop stands on the road.
  for (auto* r : props->getComponentsInChildren<Renderer>()) {
    Vec3 p = r->gameObject().transform().position();
    EXPECT_GT(t.distanceToCentre(p), t.wallOffset() + env::Track::kWallThickness) << r->gameObject().name();
  }
}

INSTANTIATE_TEST_SUITE_P(All, Environment, ::testing::Range(0, 8));

TEST(Environments, SnowVersionsShareTheLayoutInWinterColours) {
  for (int e = 0; e < 4; ++e) {
    World w;
    GameObject& plain = w.instantiate(env::environmentTemplate(e));
    GameObject& snow = w.instantiate(env::environmentTemplate(e + 4));
    auto* a = plain.findChild("Road")->getComponent<MeshCollider>();
    auto* b = snow.findChild("Road")->getComponent<MeshCollider>();
    EXPECT_EQ(a->vertices, b->vertices);
    EXPECT_EQ(a->indices, b->indices);
    EXPECT_EQ(plain.getComponentInChildren<WaypointContainer>()->positions(),
              snow.getComponentInChildren<WaypointContainer>()->positions());
    Color g = snow.findChild("Ground")->getComponent<Renderer>()->material->color();
    EXPECT_GT(std::min({g.r, g.g, g.b}), 0.9f) << "snow lies white";
    Color p = plain.findChild("Ground")->getComponent<Renderer>()->material->color();
    EXPECT_LT(std::min({p.r, p.g, p.b}), 0.6f);
  }
}

TEST(Environments, EachHasItsOwnCharacter) {
  std::set<std::vector<float>> grounds, roads;
  std::set<int> lengths;
  for (int e = 0; e < 4; ++e) {
    World w;
    GameObject& root = w.instantiate(env::environmentTemplate(e));
    Color g = root.findChild("Ground")->getComponent<Renderer>()->material->color();
    grounds.insert({g.r, g.g, g.b});
    lengths.insert(int(env::track(e).length()));
    std::set<std::string> kinds;
    for (auto* c : root.findChild("Props")->children()) kinds.insert(c->name().substr(0, c->name().find('_')));
    roads.insert({float(kinds.size()), env::track(e).width()});
    EXPECT_GE(kinds.size(), 3u) << env::environmentName(e);
  }
  EXPECT_EQ(grounds.size(), 4u);
  EXPECT_EQ(lengths.size(), 4u);
}

TEST(Environments, AnIndexOutsideTheRangeGivesTheFirstWithAnError) {
  World w;
  log::clear();
  EXPECT_EQ(w.instantiate(env::environmentTemplate(8)).name(), env::environmentName(0));
  EXPECT_TRUE(log::contains("No environment 8"));
  log::clear();
  EXPECT_EQ(w.instantiate(env::environmentTemplate(-3)).name(), env::environmentName(0));
  EXPECT_TRUE(log::contains("No environment -3"));
}

// ---------------- the track geometry ----------------

class Layout : public ::testing::TestWithParam<int> {};

TEST_P(Layout, TheRoadNeverRunsIntoItself) {
  const env::Track& t = env::track(GetParam());
  // Parts of the loop that are far apart along the road are far apart on the ground too, so
  // roads, walls and embankments never overlap and a driver never picks up the wrong stretch.
  const auto& smp = t.samples();
  const float clearance = 2 * (t.wallOffset() + env::Track::kWallThickness) + 20;
  float closest = 1e9f;
  for (std::size_t i = 0; i < smp.size(); i += 4)
    for (std::size_t j = i + 1; j < smp.size(); j += 4) {
      float along = std::min(smp[j].s - smp[i].s, t.length() - (smp[j].s - smp[i].s));
      if (along < 150) continue;
      Vec3 d = smp[i].at - smp[j].at;
      closest = std::min(closest, std::sqrt(d.x * d.x + d.z * d.z));
    }
  EXPECT_GT(closest, clearance);
}

TEST_P(Layout, RoutesGrowWithTheSpawnNumberAndFitOnTheLoop) {
  const env::Track& t = env::track(GetParam());
  const auto& routes = t.layout().routes;
  for (std::size_t k = 1; k < routes.size(); ++k) EXPECT_GT(routes[k], routes[k - 1]);
  EXPECT_LT(routes.back(), t.length() - 100) << "the last spawn point is well clear of the finish";
  EXPECT_GE(routes.back(), 2000.0f);
  EXPECT_LE(routes.back(), 4000.0f);
  EXPECT_GT(t.length(), 3000.0f);
  // The loop closes smoothly: no kinks in heading anywhere.
  const auto& smp = t.samples();
  for (std::size_t i = 0; i < smp.size(); ++i) {
    const auto& a = smp[i];
    const auto& b = smp[(i + 1) % smp.size()];
    EXPECT_GT(glm::dot(a.dir, b.dir), std::cos(5 * kDeg2Rad)) << "at " << a.s << " m";
    EXPECT_LT(glm::length(a.at - b.at), 1.5f) << "at " << a.s << " m";
  }
  // Slopes a car climbs at full speed.
  for (std::size_t i = 0; i + 1 < smp.size(); ++i) {
    float rise = smp[i + 1].at.y - smp[i].at.y, run = smp[i + 1].s - smp[i].s;
    EXPECT_LT(std::abs(rise / run), 0.1f) << "at " << smp[i].s << " m";
  }
}

INSTANTIATE_TEST_SUITE_P(All, Layout, ::testing::Range(0, 4));

// ---------------- spawn points ----------------

TEST(SpawnPoints, EachStandsOnItsOwnEnvironmentsRoadFacingAlongTheRoute) {
  const auto& sp = env::spawnPoints();
  for (int e = 0; e < 4; ++e) {
    World w;
    GameObject& root = w.instantiate(env::environmentTemplate(e));
    GameObject* road = root.findChild("Road");
    w.step(1.0 / 60);
    const env::Track& t = env::track(e);
    for (int k = 0; k < 5; ++k) {
      const auto& p = sp[std::size_t(5 * e + k)];
      // The first solid thing straight below (the volumes on the road are triggers).
      RaycastHit hit;
      bool found = false;
      for (const RaycastHit& h : physics::sphereCastAll(p.position, 0.05f, Vec3(0, -1, 0), 5))
        if (h.collider.live() && !h.collider->isTrigger) {
          hit = h;
          found = true;
          break;
        }
      ASSERT_TRUE(found) << "spawn point " << 5 * e + k;
      EXPECT_EQ(hit.gameObject.get(), road) << "spawn point " << 5 * e + k << " hit " << hit.gameObject->name();
      EXPECT_GT(hit.distance, 0.3f);
      EXPECT_LT(hit.distance, 1.5f) << "a little above the surface";
      EXPECT_NEAR(hit.normal.y, 1, 0.01f);
      float s = 0;
      EXPECT_LT(t.distanceToCentre(p.position, &s), 0.5f);
      Vec3 fwd = p.rotation * Vec3(0, 0, 1);
      EXPECT_GT(glm::dot(fwd, t.directionAt(s)), 0.99f);
      EXPECT_NEAR(fwd.y, 0, 1e-4f) << "level: the car settles onto the slope itself";
      // The route from here to the finish has the length the layout promises.
      EXPECT_NEAR(t.wrap(t.finishS() - s), t.layout().routes[std::size_t(k)], 1.0f);
    }
  }
}

TEST(SpawnPoints, EveryLevelOfEveryModeStartsOnTheRoadOfTheEnvironmentItLoads) {
  // The ride controller's table picks environment and point; the point must be on that
  // environment's layout (the snow versions share their plain version's layout).
  for (int level = 0; level < 20; ++level)
    for (bool drift : {false, true})
      for (bool snow : {false, true}) {
        game::RidePlacement pl = game::placementFor(level, drift, snow);
        ASSERT_GE(pl.spawnPoint, 0);
        ASSERT_LT(pl.spawnPoint, 20);
        EXPECT_EQ(pl.spawnPoint / 5, env::layoutOf(pl.environment)) << "level " << level;
        const auto& p = env::spawnPoints()[std::size_t(pl.spawnPoint)];
        EXPECT_LT(env::track(env::layoutOf(pl.environment)).distanceToCentre(p.position), 1.0f) << "level " << level;
      }
}

}  // namespace
