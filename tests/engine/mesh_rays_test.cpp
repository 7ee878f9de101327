// The wheel rays' grid over a mesh's triangles against the walk of the mesh's tree: the same
// triangles reported in the same order, so the same nearest hit to the bit.
#include <gtest/gtest.h>

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "engine/physics/detail/MeshRays.h"

using engine::detail::MeshRayGrid;

namespace {

// Every hit reported, in order; the nearest one so far bounds the next (as a closest-hit query).
struct Hits : btTriangleRaycastCallback {
  struct Hit {
    btScalar fraction;
    btVector3 normal;
    int part, triangle;
    bool operator==(const Hit& o) const {
      return std::memcmp(&fraction, &o.fraction, sizeof fraction) == 0 && normal.x() == o.normal.x() &&
             normal.y() == o.normal.y() && normal.z() == o.normal.z() && part == o.part && triangle == o.triangle;
    }
  };
  std::vector<Hit> hits;
  Hits(const btVector3& from, const btVector3& to) : btTriangleRaycastCallback(from, to) {}
  btScalar reportHit(const btVector3& normal, btScalar fraction, int part, int triangle) override {
    hits.push_back({fraction, normal, part, triangle});
    return fraction;
  }
};

// A rolling ground of 2 m squares (shared edges and corners: rays through them meet two or
// more triangles at once), walls standing on it, and a few long thin triangles across.
struct Track {
  std::vector<btScalar> vertices;
  std::vector<int> indices;
  std::unique_ptr<btTriangleIndexVertexArray> arrays;
  std::unique_ptr<btBvhTriangleMeshShape> shape;
  int vertex(float x, float y, float z) {
    vertices.insert(vertices.end(), {x, y, z});
    return int(vertices.size() / 3 - 1);
  }
  void triangle(int a, int b, int c) { indices.insert(indices.end(), {a, b, c}); }
  Track() {
    const int n = 60;
    for (int i = 0; i <= n; ++i)
      for (int j = 0; j <= n; ++j)
        vertex(float(i) * 2 - 60, std::sin(float(i) * 0.3f) * std::cos(float(j) * 0.2f) * 1.5f, float(j) * 2 - 60);
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j) {
        int a = i * (n + 1) + j, b = a + 1, c = a + n + 1, d = c + 1;
        triangle(a, b, d);
        triangle(a, d, c);
      }
    for (int k = 0; k < 20; ++k) {  // walls along z
      float x = -50 + float(k) * 5, z0 = -40, z1 = -40 + float(k) * 4;
      int a = vertex(x, -1, z0), b = vertex(x, -1, z1), c = vertex(x, 3, z1), d = vertex(x, 3, z0);
      triangle(a, b, c);
      triangle(a, c, d);
    }
    for (int k = 0; k < 6; ++k) {  // long ramps over the ground
      float z = -30 + float(k) * 11;
      triangle(vertex(-55, 0.5f, z), vertex(55, 2.5f, z + 0.7f), vertex(55, 2.5f, z - 0.7f));
    }
    arrays = std::make_unique<btTriangleIndexVertexArray>(int(indices.size() / 3), indices.data(), int(3 * sizeof(int)),
                                                          int(vertices.size() / 3), vertices.data(),
                                                          int(3 * sizeof(btScalar)));
    shape = std::make_unique<btBvhTriangleMeshShape>(arrays.get(), true);
  }
};

std::vector<Hits::Hit> walk(btBvhTriangleMeshShape& shape, const btVector3& from, const btVector3& to) {
  Hits h(from, to);
  shape.performRaycast(&h, from, to);
  return h.hits;
}

TEST(MeshRays, TheGridReportsWhatTheTreeWalkReports) {
  Track track;
  auto grid = MeshRayGrid::build(*track.shape);
  ASSERT_NE(grid, nullptr);
  EXPECT_GT(grid->cells(), 100u);
  std::mt19937 rng(7);
  // Rays of a wheel's length, from a little above or below the ground.
  std::uniform_real_distribution<float> across(-62, 62), up(-1.5f, 2.5f), tilt(-0.3f, 0.3f), length(0.5f, 1.5f);
  int hit = 0, several = 0, onEdges = 0;
  for (int i = 0; i < 40000; ++i) {
    btVector3 from(across(rng), up(rng), across(rng));
    if (i % 4 == 0)
      from = btVector3(std::round(from.x() / 2) * 2, from.y(), std::round(from.z() / 2) * 2);  // through corners
    if (i % 4 == 1) from.setX(std::round(from.x() / 2) * 2);                                   // along edges
    btVector3 to = from + btVector3(i % 4 < 2 ? 0 : tilt(rng), -length(rng), i % 4 < 2 ? 0 : tilt(rng));
    if (i % 9 == 0) to = from + btVector3(tilt(rng), length(rng), tilt(rng));  // upward, as an upturned car's
    if (i % 9 == 1) to = from + btVector3(length(rng), tilt(rng), tilt(rng));  // sideways, into the walls
    Hits h(from, to);
    if (!grid->raycast(h, from, to)) {
      ADD_FAILURE() << "a short ray left to the walk";
      break;
    }
    std::vector<Hits::Hit> want = walk(*track.shape, from, to);
    ASSERT_EQ(h.hits.size(), want.size()) << "ray " << i;
    for (std::size_t k = 0; k < want.size(); ++k) ASSERT_TRUE(h.hits[k] == want[k]) << "ray " << i << " hit " << k;
    hit += !want.empty();
    several += want.size() > 1;
    onEdges += !want.empty() && i % 4 < 2;
  }
  EXPECT_GT(hit, 6000);
  EXPECT_GT(onEdges, 3000) << "rays down shared edges and corners, where the first triangle met wins";
  EXPECT_GT(several, 1000) << "rays meeting more than one triangle (shared edges, walls) were tried";
}

TEST(MeshRays, ALongRayIsLeftToTheWalk) {
  Track track;
  auto grid = MeshRayGrid::build(*track.shape);
  ASSERT_NE(grid, nullptr);
  Hits h(btVector3(-60, 1, 0), btVector3(60, 1, 0));
  EXPECT_FALSE(grid->raycast(h, btVector3(-60, 1, 0), btVector3(60, 1, 0)));
  EXPECT_TRUE(h.hits.empty());
}

TEST(MeshRays, ASmallMeshHasNoGrid) {
  btScalar v[] = {0, 0, 0, 1, 0, 0, 0, 0, 1};
  int idx[] = {0, 1, 2};
  btTriangleIndexVertexArray arrays(1, idx, int(3 * sizeof(int)), 3, v, int(3 * sizeof(btScalar)));
  btBvhTriangleMeshShape shape(&arrays, true);
  EXPECT_EQ(MeshRayGrid::build(shape), nullptr);
}

}  // namespace
