/*
 * Fits the waypoints' x and z bounds into the unit square, then puts car positions through the
 * same origin and scale every frame. A positive scale_ marks the course as read, so update() keeps
 * calling readCourse() until it succeeds and never again after that; waypoints moved later do not
 * change the line.
 */
#include "game/presentation/MiniMap.h"

#include <algorithm>
#include <limits>

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/MapView.h"
#include "engine/vehicles/WaypointContainer.h"
#include "game/gameplay/CarPosition.h"

namespace game {

void MiniMap::readCourse() {
  auto* map = getComponent<engine::MapView>();
  auto* container = world().findObjectOfType<engine::WaypointContainer>();
  if (!map || !container) return;
  const std::vector<engine::Vec3> points = container->positions();
  if (points.size() < 2) return;
  float x0 = std::numeric_limits<float>::max(), z0 = x0, x1 = -x0, z1 = -x0;
  for (const auto& p : points) {
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
    z0 = std::min(z0, p.z), z1 = std::max(z1, p.z);
  }
  // The floor of 1 keeps the division finite when the points coincide. The margin must stay below
  // 0.5, or scale_ is not positive and hasCourse() stays false.
  const float span = std::max({x1 - x0, z1 - z0, 1.0f});
  // With margin 0.08 and a span of 420, scale_ is 0.84 / 420 = 0.002. A course centred on x = 100
  // then gets origin x = 100 - 250 = -150, and mapPoint() puts that centre at 250 * 0.002 = 0.5.
  scale_ = (1 - 2 * margin) / span;
  // Centred both ways: the shorter side gets the rest of the margin.
  origin_ = engine::Vec2((x0 + x1) / 2 - 0.5f / scale_, (z0 + z1) / 2 - 0.5f / scale_);
  map->line.clear();
  for (const auto& p : points) map->line.push_back(mapPoint(p));
}

engine::Vec2 MiniMap::mapPoint(engine::Vec3 p) const {
  return engine::Vec2((p.x - origin_.x) * scale_, (p.z - origin_.y) * scale_);
}

void MiniMap::update() {
  if (!hasCourse()) readCourse();
  auto* map = getComponent<engine::MapView>();
  if (!map || !hasCourse()) return;
  map->dots.clear();
  engine::MapView::Dot player;
  bool havePlayer = false;
  for (CarPosition* car : world().findObjectsOfType<CarPosition>()) {
    engine::MapView::Dot d;
    // A car outside the mapped square is held at its edge instead of being drawn off the widget.
    d.at = glm::clamp(mapPoint(car->transform().position()), engine::Vec2(0, 0), engine::Vec2(1, 1));
    if (car->gameObject().compareTag("Player")) {
      d.color = playerColor;
      d.size = playerDot;
      player = d;
      havePlayer = true;
    } else {
      d.color = rivalColor;
      d.size = rivalDot;
      map->dots.push_back(d);
    }
  }
  if (havePlayer) map->dots.push_back(player);
}

KESTREL_REGISTER(MiniMap) {
  r.field(MEMBER(playerColor))
      .field(MEMBER(rivalColor))
      .field(MEMBER(playerDot))
      .field(MEMBER(rivalDot))
      .field(MEMBER(margin));
}

}  // namespace game
