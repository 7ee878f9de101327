// The low-poly models: each fills its unit box, faces outward, and the cars have their lamps.
#include <gtest/gtest.h>

#include <cmath>

#include "client/Models.h"

namespace client {
namespace {

using engine::Vec3;

class EveryModel : public ::testing::TestWithParam<int> {};

TEST_P(EveryModel, FillsTheUnitBoxWithUnitNormals) {
  const auto kind = static_cast<ModelKind>(GetParam());
  const ModelMesh m = buildModel(kind);
  ASSERT_FALSE(m.vertices.empty()) << modelName(kind);
  ASSERT_EQ(m.vertices.size() % 3, 0u);
  Vec3 lo(1e9f), hi(-1e9f);
  for (const ModelVertex& v : m.vertices) {
    lo = glm::min(lo, v.position);
    hi = glm::max(hi, v.position);
    EXPECT_NEAR(glm::length(v.normal), 1, 1e-3) << modelName(kind);
  }
  for (int a = 0; a < 3; ++a) {
    EXPECT_NEAR(lo[a], -0.5f, 1e-4) << modelName(kind) << " axis " << a;
    EXPECT_NEAR(hi[a], 0.5f, 1e-4) << modelName(kind) << " axis " << a;
  }
}

INSTANTIATE_TEST_SUITE_P(Models, EveryModel, ::testing::Range(0, static_cast<int>(ModelKind::Count)));

// A face's normal points away from the body's middle: wound the right way round, so it is lit
// on its outside (a face wound backwards shows dark in the light and lit in the shade).
TEST(CarBodies, FacesPointOutwardAndCarryPaintGlassAndLamps) {
  for (int k = static_cast<int>(ModelKind::CarHatch); k <= static_cast<int>(ModelKind::CarSuper); ++k) {
    const auto kind = static_cast<ModelKind>(k);
    const ModelMesh m = buildModel(kind);
    int outward = 0, faces = 0, paint = 0, glass = 0, lamps = 0;
    for (std::size_t i = 0; i < m.vertices.size(); i += 3) {
      const Vec3 centre = (m.vertices[i].position + m.vertices[i + 1].position + m.vertices[i + 2].position) / 3.0f;
      // The large painted panels make the outer skin (glass can be two-sided, a cockpit faces
      // in, and a mirror's small faces look every way).
      const float area = 0.5f * glm::length(glm::cross(m.vertices[i + 1].position - m.vertices[i].position,
                                                       m.vertices[i + 2].position - m.vertices[i].position));
      if (static_cast<Finish>(m.vertices[i].color[3]) == Finish::Paint && area > 0.005f) {
        ++faces;
        if (glm::dot(m.vertices[i].normal, centre - Vec3(0, -0.1f, 0)) > 0) ++outward;
      }
      switch (static_cast<Finish>(m.vertices[i].color[3])) {
        case Finish::Paint:
          ++paint;
          break;
        case Finish::Glass:
          ++glass;
          break;
        case Finish::Lamp:
          ++lamps;
          break;
        default:
          break;
      }
    }
    EXPECT_GT(outward, faces * 9 / 10) << modelName(kind);
    EXPECT_GT(paint, 20) << modelName(kind);
    EXPECT_GT(glass, 2) << modelName(kind) << ": windows";
    EXPECT_GE(lamps, 8) << modelName(kind) << ": two headlights and two tail lights";
  }
}

TEST(CarBodies, EachStyleHasItsOwnShape) {
  const ModelMesh hatch = buildModel(ModelKind::CarHatch), super = buildModel(ModelKind::CarSuper);
  auto roofLength = [](const ModelMesh& m) {
    float lo = 1, hi = -1;
    for (const ModelVertex& v : m.vertices)
      if (v.position.y > 0.49f) lo = std::min(lo, v.position.z), hi = std::max(hi, v.position.z);
    return hi - lo;
  };
  EXPECT_GT(roofLength(hatch), roofLength(super) + 0.1f) << "a hatchback's roof runs far back";
}

TEST(Models, TheCarBodiesAreTheCarKinds) {
  EXPECT_TRUE(isCarBody(ModelKind::CarRoadster));
  EXPECT_FALSE(isCarBody(ModelKind::Wheel));
}

}  // namespace
}  // namespace client
