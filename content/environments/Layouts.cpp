// The four track layouts. Corners are in metres (x east, z north), in driving order.
//
// Route lengths (spawn point to finish) grow with the spawn point's number, and each fits the
// time limit of the levels that start there, with the slowest car under the computer driver
// and the countdown's five seconds taken off: level 0 is a sprint down one straight, the last
// levels run most of a lap of 3 to 3.6 km. The canyon's first two points also serve the drift
// mode's short levels (levels 1, 3 and 5 start from its second point), so both are short.
#include <array>

#include "content/environments/Track.h"
#include "engine/core/Log.h"

namespace content::environments {
namespace {

using engine::Vec2;

TrackLayout harbourCity() {
  // City blocks: right-angled corners round the blocks, long avenues, the finish on the
  // harbour front (the southern avenue, driven westward).
  TrackLayout t;
  t.name = "HarbourCity";
  t.width = 14;
  t.corners = {{{0, 0}, 30},     {{0, 700}, 35},   {{300, 700}, 30}, {{300, 500}, 30},
               {{600, 500}, 30}, {{600, 800}, 35}, {{900, 800}, 35}, {{900, 0}, 35}};
  t.finishNear = {300, 0};
  t.routes = {350, 1300, 2340, 2900, 3300};
  return t;
}

TrackLayout coastRoad() {
  // A flowing seaside loop: long sweeping bends, the sea to the south, the finish on the
  // beach straight.
  TrackLayout t;
  t.name = "CoastRoad";
  t.width = 14;
  t.corners = {{{0, 0}, 90},     {{600, -50}, 120}, {{980, 130}, 100}, {{1060, 520}, 90}, {{760, 780}, 110},
               {{340, 740}, 80}, {{130, 880}, 70},  {{-220, 620}, 90}, {{-260, 240}, 100}};
  t.hills = {{3.0f, 2, 0.0f}};
  t.finishNear = {450, -38};
  t.routes = {600, 1500, 2300, 2800, 3250};
  return t;
}

TrackLayout redCanyon() {
  // Desert hills: a rolling road through the canyon with tighter bends, good for drifting.
  TrackLayout t;
  t.name = "RedCanyon";
  t.width = 15;
  const float k = 1.1f;
  t.corners = {{Vec2(0, 0) * k, 50},     {Vec2(560, 0) * k, 45},   {Vec2(700, 250) * k, 40}, {Vec2(520, 480) * k, 45},
               {Vec2(750, 700) * k, 50}, {Vec2(450, 950) * k, 40}, {Vec2(100, 820) * k, 45}, {Vec2(250, 520) * k, 40},
               {Vec2(-50, 330) * k, 45}, {Vec2(-200, 120) * k, 50}};
  t.hills = {{10.0f, 4, 0.0f}, {4.0f, 9, 2.0f}};
  t.finishNear = Vec2(540, 0) * k;
  t.routes = {400, 650, 2000, 2700, 3200};
  return t;
}

TrackLayout pineForest() {
  // A twisty, narrower road through the pines, gently up and down.
  TrackLayout t;
  t.name = "PineForest";
  t.width = 12;
  t.corners = {{{0, 0}, 40},     {{380, -40}, 35},  {{560, 160}, 30},  {{820, 60}, 35},  {{1000, 300}, 40},
               {{860, 560}, 35}, {{1040, 800}, 35}, {{760, 1000}, 40}, {{480, 860}, 30}, {{300, 1040}, 35},
               {{20, 900}, 35},  {{120, 600}, 30},  {{-120, 420}, 35}, {{-80, 150}, 35}};
  t.hills = {{4.0f, 5, 0.5f}};
  t.finishNear = {250, -26};
  t.routes = {1300, 2100, 2600, 3100, 3500};
  return t;
}

}  // namespace

const Track& track(int layout) {
  static const std::array<Track, 4> tracks = {Track(harbourCity()), Track(coastRoad()), Track(redCanyon()),
                                              Track(pineForest())};
  if (layout < 0 || layout >= 4) {
    engine::log::error(engine::cat("No track layout ", layout, "; using layout 0"));
    return tracks[0];
  }
  return tracks[static_cast<std::size_t>(layout)];
}

}  // namespace content::environments
