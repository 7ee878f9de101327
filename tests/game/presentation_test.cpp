// Small presentation helpers: the turntable and the back key as a control.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "game/presentation/BackKeyButton.h"
#include "game/presentation/car_rotation.h"

using engine::World;

namespace {

constexpr double kDt = 1.0 / 60.0;

TEST(Turntable, TurnsAboutItsOwnUpAxisAtItsRate) {
  World w;
  auto& table = w.createObject("table");
  table.transform().setLocalEulerAngles(engine::Vec3(0, 0, 90));  // its own up axis lies along the world's -x
  auto& spin = table.addComponent<game::car_rotation>();
  EXPECT_FLOAT_EQ(spin.rotationSpeed, 50) << "the default rate";
  spin.rotationSpeed = 30;
  const engine::Vec3 up = table.transform().up();
  const engine::Vec3 fwd = table.transform().forward();
  w.frames(60);
  EXPECT_LT(glm::distance(table.transform().up(), up), 1e-4f) << "the up axis stays put";
  EXPECT_NEAR(glm::degrees(std::acos(glm::dot(table.transform().forward(), fwd))), 30.0f, 0.05f);
  w.setTimeScale(0);
  const engine::Vec3 still = table.transform().forward();
  w.frames(30);
  EXPECT_LT(glm::distance(table.transform().forward(), still), 1e-5f) << "scaled time";
}

TEST(BackKeyButton, TheBackKeyPressesTheButtonWhenItCanBePressed) {
  World w;
  auto& o = w.createObject("Back");
  auto& b = o.addComponent<engine::Button>();
  o.addComponent<game::BackKeyButton>();
  int presses = 0;
  b.onClickListeners.add("count", [&] { ++presses; });
  w.input().keyPress(engine::Key::Escape);
  w.frames(3);
  EXPECT_EQ(presses, 1) << "once, on the release";
  b.setInteractable(false);
  w.input().keyPress(engine::Key::Escape);
  w.frames(3);
  EXPECT_EQ(presses, 1) << "a control that cannot be pressed is not pressed by the key either";
}

}  // namespace
