// The intro film: a picture for every moment of it, fading in and out, cars on the move.
#include <gtest/gtest.h>

#include "client/IntroFilm.h"

namespace client {
namespace {

TEST(IntroFilm, FadesInAndOutAroundItsTitleSequence) {
  EXPECT_FLOAT_EQ(film::brightness(0), 0);
  EXPECT_FLOAT_EQ(film::brightness(10), 1);
  EXPECT_LT(film::brightness(film::kLength - 0.2), 0.2f);
  EXPECT_FLOAT_EQ(film::brightness(film::kLength + 10), film::brightness(10)) << "past its end it starts again";
}

TEST(IntroFilm, EveryFrameHasACameraAndCarsThatMove) {
  for (double t : {0.5, 5.0, 9.0, 16.0, 25.0}) {
    DrawList d = film::scene(t);
    EXPECT_TRUE(d.hasCamera) << t;
    int bodies = 0;
    for (const DrawItem& it : d.items) bodies += !it.mesh && isCarBody(it.model) ? 1 : 0;
    EXPECT_EQ(bodies, 4) << t;
  }
  auto leader = [](const DrawList& d) {
    for (const DrawItem& it : d.items)
      if (!it.mesh && isCarBody(it.model)) return it.world[3].z;
    return 0.0f;
  };
  EXPECT_GT(leader(film::scene(9)) - leader(film::scene(8)), 30) << "racing speed, tens of metres a second";
  // The camera follows the race: the leader stays within reach of it.
  DrawList d = film::scene(12);
  EXPECT_LT(std::abs(leader(d) - d.eye.z), 20);
}

}  // namespace
}  // namespace client
