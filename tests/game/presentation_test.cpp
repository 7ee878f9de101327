// Cameras, moving props and the visual and interface helpers: orbit-look wraps and the frame-rate
// target, the follower and the heading marker, the showroom camera's timing and its wrap, the
// spinners (the turntable among them), the back key as a control, the blinker, the finishing-order board, the tween
// restart, the world bend, rain and sky, the frame-time overlay and its switch, the screen-edge collider, the
// screenshot key.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/RainEffect.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/WorldBendController.h"
#include "engine/services/DeveloperMode.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ImmediateGui.h"
#include "engine/ui/ScreenCapture.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiPointer.h"
#include "engine/ui/UiRect.h"
#include "game/gameplay/CarPosition.h"
#include "game/gameplay/FinishCounters.h"
#include "game/gameplay/LevelController.h"
#include "game/gameplay/PlayerPosition.h"
#include "game/presentation/BackKeyButton.h"
#include "game/presentation/ButtonsTweening.h"
#include "game/presentation/CameraRotation.h"
#include "game/presentation/DeveloperOverlay.h"
#include "game/presentation/FPSDisplay.h"
#include "game/presentation/FollowRotation.h"
#include "game/presentation/GlidexPlayAnimation.h"
#include "game/presentation/MakeRain.h"
#include "game/presentation/RandomCurve.h"
#include "game/presentation/Rotate.h"
#include "game/presentation/RotateObject.h"
#include "game/presentation/SaveNotice.h"
#include "game/presentation/ScreenEdgeCollider.h"
#include "game/presentation/SkyBoxChange.h"
#include "game/presentation/TakingScreenShots.h"
#include "game/presentation/carAnimator.h"
#include "game/presentation/car_rotation.h"
#include "game/presentation/enableDisableScript.h"
#include "game/presentation/followPosition.h"
#include "game/presentation/wheelRotaion.h"
#include "support/CountingStore.h"
#include "support/TempDir.h"

using namespace game;
using engine::Vec3;
using engine::World;

namespace {

// Length of one simulated frame in seconds. Tests that turn a rate into a per-frame amount
// multiply by it, so the expected values and the steps given to the world must use this same
// constant.
constexpr double kFrame = 1.0 / 60;

// The tolerance is an absolute distance, not a share of the length. A component that is not a
// number makes the comparison false, so a broken vector fails instead of slipping through.
bool near(Vec3 a, Vec3 b, float eps = 1e-3f) { return glm::length(a - b) < eps; }
// Two rotations turn every direction alike (q and -q are the same rotation).
bool sameRotation(engine::Quat a, engine::Quat b) { return std::abs(glm::dot(a, b)) > 0.9999f; }

// GoogleTest constructs the fixture anew for each test, so the world starts empty. The log, the
// screen size and the render settings live outside the world and carry over, which is why the log
// is cleared here and why tests that change the others have to put them back.
struct Scene : ::testing::Test {
  World w;
  void SetUp() override { engine::log::clear(); }
  // The duration is rounded to a whole number of steps: 0.1 s at a sixtieth is 6 steps, 1.95 s is
  // 117. Less than half a step runs nothing. Counting steps up front keeps a floating-point sum
  // from adding or dropping a frame.
  void run(double seconds, double dt = kFrame) {
    for (long i = std::lround(seconds / dt); i > 0; --i) w.step(dt);
  }
  // Creates an object holding one component, inside a build, and hands back the component. The
  // world keeps ownership, so the reference must not outlive the fixture's world or the object.
  template <class T>
  T& make(const char* name) {
    T* c = nullptr;
    w.build([&] { c = &w.createObject(name).addComponent<T>(); });
    return *c;
  }
};

// ---- CameraRotation ----

struct WrapCase {
  // An angle in degrees before and after one call of the wrap.
  float in, out;
};
// No world is needed here, since wrapOnce is called without an instance.
class CameraWrap : public ::testing::TestWithParam<WrapCase> {};

TEST_P(CameraWrap, OneWrapAFrame) { EXPECT_FLOAT_EQ(CameraRotation::wrapOnce(GetParam().in), GetParam().out); }

// Just past a full turn, either way, comes back by 360. At 725 a single turn is taken off and 365
// remains, so this is not a modulo. Exactly 360 and -360 stay as they are, because the limit
// itself does not count as past it.
INSTANTIATE_TEST_SUITE_P(Angles, CameraWrap,
                         ::testing::Values(WrapCase{361, 1}, WrapCase{-361, -1}, WrapCase{725, 365}, WrapCase{360, 360},
                                           WrapCase{-360, -360}, WrapCase{-725, -365}, WrapCase{45, 45}));

TEST_F(Scene, CameraRotationSetsSixtyFramesASecondAndTurnsOnlyWhileTheButtonIsHeld) {
  // Starting from another value proves that the 60 read below was set by the component.
  engine::render::setTargetFrameRate(-1);
  auto& cam = make<CameraRotation>("Pivot");
  cam.transform().setLocalEulerAngles(Vec3(10, 20, 0));
  // The first frame takes the object's own angles into v3; from then on v3 is the state that the
  // drag changes and the transform is written from.
  w.step(kFrame);
  EXPECT_EQ(engine::render::targetFrameRate(), 60);
  EXPECT_TRUE(near(cam.v3, Vec3(10, 20, 0)));

  w.input().pointerDelta(6, 3);  // button released: no change
  w.step(kFrame);
  EXPECT_TRUE(near(cam.v3, Vec3(10, 20, 0)));

  w.input().pointerButton(1, true);
  w.input().pointerDelta(6, 3);
  w.step(kFrame);
  // Degrees turned per unit of pointer movement in one frame. The axes cross over: the vertical
  // delta of 3 lowers the pitch in x, and the horizontal delta of 6 raises the heading in y.
  const float step = cam.speed * static_cast<float>(kFrame);
  EXPECT_TRUE(near(cam.v3, Vec3(10 - 3 * step, 20 + 6 * step, 0), 1e-2f));
  w.input().pointerButton(1, false);

  // The angles are written every frame: a turn made by someone else is put back.
  Vec3 held = cam.v3;
  cam.transform().setLocalEulerAngles(Vec3(0, 90, 0));
  w.step(kFrame);
  EXPECT_TRUE(sameRotation(cam.transform().localRotation(), engine::eulerDegrees(held)));
  // The target frame rate is global, so it is put back for the tests that follow in the same
  // process.
  engine::render::setTargetFrameRate(-1);
}

// A finger dragged over the open view turns it as the secondary button's drag does; one that
// went down on a control (here a button in the bottom-left corner) turns nothing, and the
// finger that leads once the first lifts starts from where it is.
TEST_F(Scene, CameraRotationTurnsWithAFingerOverTheViewAndNotWithOneOnAControl) {
  // The touch points below are pixels, so the screen size is fixed before anything is laid out.
  engine::screen::setSize(1280, 720);
  auto& cam = make<CameraRotation>("Pivot");
  auto& button = w.createObject("Button");
  auto& r = button.addComponent<engine::UiRect>();
  // With anchors and pivot all in the bottom-left corner, the button covers x from 0 to 300 and y
  // from 0 to 200. The touch at (100, 100) is on it, while (700, 400) and (900, 200) are off it.
  r.anchorMin = r.anchorMax = r.pivot = engine::Vec2(0, 0);
  r.anchoredPosition = engine::Vec2(0, 0);
  r.sizeDelta = engine::Vec2(300, 200);
  button.addComponent<engine::Image>();
  button.addComponent<engine::Button>();
  w.step(kFrame);
  auto& pointer = engine::UiPointer::of(w);
  const float step = cam.speed * static_cast<float>(kFrame);

  pointer.touch(1, engine::TouchPhase::Down, {100, 100});  // on the button
  w.step(kFrame);
  pointer.touch(1, engine::TouchPhase::Move, {160, 130});
  w.step(kFrame);
  EXPECT_TRUE(near(cam.v3, Vec3(0, 0, 0))) << "a finger on a control";

  pointer.touch(2, engine::TouchPhase::Down, {700, 400});  // on the open view
  w.step(kFrame);
  EXPECT_TRUE(near(cam.v3, Vec3(0, 0, 0))) << "a finger coming down turns nothing";
  // Both fingers move in the same frame, but only the one on the open view counts: its (6, 3)
  // gives -3 and +6 steps, and the (40, 50) of the finger on the button adds nothing.
  pointer.touch(2, engine::TouchPhase::Move, {706, 403});
  pointer.touch(1, engine::TouchPhase::Move, {200, 180});
  w.step(kFrame);
  EXPECT_TRUE(near(cam.v3, Vec3(-3 * step, 6 * step, 0), 1e-2f));

  // One finger lifts and another lands within the same frame. Had the old finger's position been
  // kept as the reference, the jump from (706, 403) to (900, 200) would turn the view. Only the
  // later move of -10 may count, taking the heading from 6 steps to 6 - 10 = -4.
  pointer.touch(2, engine::TouchPhase::Up, {706, 403});
  pointer.touch(3, engine::TouchPhase::Down, {900, 200});
  w.step(kFrame);
  pointer.touch(3, engine::TouchPhase::Move, {890, 200});
  w.step(kFrame);
  EXPECT_TRUE(near(cam.v3, Vec3(-3 * step, -4 * step, 0), 1e-2f)) << "the new finger from where it came down";
}

TEST_F(Scene, CameraRotationWrapsItsAnglesOnceAFrame) {
  auto& cam = make<CameraRotation>("Pivot");
  w.step(kFrame);
  // Writing v3 directly stands in for a long drag. No button is held, so the wrap has to run on
  // idle frames too: 725 needs two frames to reach 5 by way of 365, -361 is done after one, and 7
  // is never touched.
  cam.v3 = Vec3(725, -361, 7);
  w.step(kFrame);
  EXPECT_TRUE(near(cam.v3, Vec3(365, -1, 7)));
  w.step(kFrame);
  EXPECT_TRUE(near(cam.v3, Vec3(5, -1, 7)));
  engine::render::setTargetFrameRate(-1);
}

// ---- followers ----

struct CarScene : Scene {
  // Stays null until addCar() runs, which lets a test step some frames before there is a car to
  // follow.
  engine::GameObject* car = nullptr;
  void addCar() {
    w.build([&] {
      car = &w.createObject("PlayerCar");
      car->addComponent<LevelController>();
    });
  }
};

TEST_F(CarScene, FollowPositionKeepsItsOffsetInWorldAxesAndLooksAtTheCar) {
  addCar();
  auto& follower = make<followPosition>("MapCamera");
  follower.offset = Vec3(0, 5, -10);
  // The expected place is the same for all three headings: (40, 1, -7) plus (0, 5, -10) is (40, 6,
  // -17). An offset that turned with the car would already miss it at 90 degrees.
  for (float heading : {0.0f, 90.0f, 217.0f}) {
    car->transform().setPositionAndRotation(Vec3(40, 1, -7), engine::eulerDegrees(0, heading, 0));
    w.step(kFrame);
    EXPECT_TRUE(near(follower.transform().position(), Vec3(40, 6, -17))) << "heading " << heading;
    Vec3 toCar = glm::normalize(car->transform().position() - follower.transform().position());
    EXPECT_TRUE(near(follower.transform().forward(), toCar)) << "heading " << heading;
  }
  EXPECT_EQ(follower.player.get(), car);
}

TEST_F(CarScene, FollowersFindACarThatComesLater) {
  auto& follower = make<followPosition>("MapCamera");
  auto& marker = make<FollowRotation>("Marker");
  // A frame without a car must pass quietly and leave the reference empty. The search has to be
  // repeated later, because the car is added only after both followers have run.
  w.step(kFrame);
  EXPECT_FALSE(follower.player.live());
  addCar();
  car->transform().setRotation(engine::eulerDegrees(0, 30, 0));
  w.step(kFrame);
  EXPECT_EQ(follower.player.get(), car);
  EXPECT_TRUE(sameRotation(marker.transform().rotation(), engine::eulerDegrees(0, 0, 30)));
}

TEST_F(CarScene, FollowRotationTurnsWithTheCarsHeadingAboutZOnly) {
  addCar();
  auto& marker = make<FollowRotation>("Marker");
  car->transform().setRotation(engine::eulerDegrees(12, 75, 5));  // pitch and roll are not followed
  w.step(kFrame);
  // The car's yaw is read back from its rotation and compared with the marker's z, so both sides
  // go through the same conversion to Euler angles.
  Vec3 e = marker.transform().eulerAngles();
  EXPECT_NEAR(e.x, 0, 1e-3);
  EXPECT_NEAR(e.y, 0, 1e-3);
  EXPECT_NEAR(e.z, car->transform().eulerAngles().y, 1e-2);
}

// ---- carAnimator ----

struct ShowroomCamera : Scene {
  carAnimator* anim = nullptr;
  engine::GameObject* camera = nullptr;
  // World positions of the three views. They lie far apart, so a camera gliding to the wrong one
  // would miss the distance check.
  std::vector<Vec3> poses = {Vec3(0, 2, -5), Vec3(-6, 2, 0), Vec3(0, 8, 0)};
  // Builds one parent object per view, with a marker child carrying the actual position and
  // rotation. CarAngles lists the parents, and the camera aims at a parent's first child. The
  // markers are turned by 0, 40 and 80 degrees, so a rotation tells which view is in use.
  void SetUp() override {
    Scene::SetUp();
    w.build([&] {
      camera = &w.createObject("Camera");
      anim = &camera->addComponent<carAnimator>();
      anim->cam = camera;
      for (std::size_t i = 0; i < poses.size(); ++i) {
        auto& pose = w.createObject("Pose" + std::to_string(i));
        auto& marker = w.createObject("Marker", &pose);
        marker.transform().setPosition(poses[i]);
        marker.transform().setRotation(engine::eulerDegrees(0, 40.0f * static_cast<float>(i), 0));
        anim->CarAngles.emplace_back(&pose);
      }
    });
  }
};

TEST_F(ShowroomCamera, FirstChangeAtTwoSecondsThenEveryFive) {
  // This extra frame counts toward the timer, so the checks fall at about 1.97, 2.07, 6.97 and
  // 7.07 s. Each pair brackets a change at 2 s or 7 s by a few frames, and rounding cannot decide
  // the result.
  w.step(kFrame);
  run(1.95);
  EXPECT_EQ(anim->i, 0);
  run(0.1);
  EXPECT_EQ(anim->i, 1);
  run(4.9);  // 6.95 s
  EXPECT_EQ(anim->i, 1);
  run(0.1);
  EXPECT_EQ(anim->i, 2);
}

TEST_F(ShowroomCamera, PastTheLastPoseItStartsOver) {
  w.step(kFrame);
  // Changes fall at 2, 7 and 12 s, and this ends just after the last of them. The index goes 1, 2
  // and then back to 0, since 3 would be past the end of the list.
  run(2.05 + 5 + 5);  // three changes with three poses
  EXPECT_EQ(anim->i, 0);
  run(5);
  EXPECT_EQ(anim->i, 1);
}

TEST_F(ShowroomCamera, GlidesTowardThePoseAndTakesItsRotationAtOnce) {
  camera->transform().setPosition(Vec3(0, 0, 0));
  w.step(kFrame);
  // One frame: a step of frame time x 2.25 of the way.
  Vec3 expected = glm::mix(Vec3(0, 0, 0), poses[0], static_cast<float>(kFrame) * 2.25f);
  // The weight is 2.25 / 60 = 0.0375, so from the origin toward (0, 2, -5) the camera reaches (0,
  // 0.075, -0.1875).
  EXPECT_TRUE(near(camera->transform().position(), expected, 1e-3f));
  // The glide closes a share of the remaining distance per frame and so never quite arrives. After
  // 115 frames about 0.9625^115, or 1.2 percent, of the 5.4 units is left, roughly 0.07, hence the
  // wide tolerance of 0.1.
  run(1.9);
  EXPECT_TRUE(near(camera->transform().position(), poses[0], 0.1f));
  // Crosses the change at 2 s by a few frames. The rotation must already be the new marker's full
  // 40 degrees, although the position is still on its way.
  run(0.2);  // pose 1
  EXPECT_TRUE(sameRotation(camera->transform().rotation(), engine::eulerDegrees(0, 40, 0)));
  EXPECT_EQ(anim->Temp.get(), anim->CarAngles[1]->children().front());
}

// ---- spinners ----

TEST_F(Scene, WheelRotaionTurnsAtFiveHundredWhateverTheSceneSet) {
  auto& wheel = make<wheelRotaion>("Wheel");
  // A value that differs from 500, so the check after the first frame shows that the component
  // overwrites it.
  wheel.speed = 90;
  w.step(kFrame);
  EXPECT_FLOAT_EQ(wheel.speed, 500);
  // The first frame has already turned the wheel. Resetting it leaves just the next six frames to
  // measure: 500 x 0.1 = 50 degrees.
  wheel.transform().setLocalRotation(engine::identityRotation());
  run(0.1);  // 50 degrees about its own right axis
  EXPECT_TRUE(sameRotation(wheel.transform().localRotation(), glm::angleAxis(50 * engine::kDeg2Rad, Vec3(1, 0, 0))));
}

TEST_F(Scene, RotateTurnsTheWorldHeadingAtAHundredASecond) {
  auto& r = make<Rotate>("Sign");
  r.transform().setEulerAngles(Vec3(0, 30, 0));
  w.step(kFrame);
  run(1.2);
  // The single step before the run turns as well, so the time is 1.2 s plus one frame: 30 + 121.67
  // = 151.67 degrees. The modulo keeps the expected value within one turn, as the angle read back
  // is.
  EXPECT_NEAR(r.transform().eulerAngles().y, std::fmod(30 + 100 * (1.2 + kFrame), 360.0), 0.2);
}

TEST_F(Scene, RotateObjectSkipsItsTurnWhileNoCameraSeesIt) {
  RotateObject* spin = nullptr;
  engine::GameObject* cam = nullptr;
  w.build([&] {
    auto& prop = w.createObject("Prop");
    // The prop lies ahead on +z of a camera at the origin, so turning the camera by 180 degrees is
    // enough to put it out of view.
    prop.transform().setPosition(Vec3(0, 0, 10));
    prop.addComponent<engine::Renderer>();
    spin = &prop.addComponent<RotateObject>();
    spin->RotationSpeedY = 90;
    cam = &w.createObject("Camera");
    cam->addComponent<engine::Camera>();
    cam->transform().setRotation(engine::eulerDegrees(0, 180, 0));  // looking away
  });
  run(0.5);
  EXPECT_TRUE(sameRotation(spin->transform().localRotation(), engine::identityRotation())) << "unseen: no turn";
  cam->transform().setRotation(engine::identityRotation());  // now it looks at the prop
  w.step(kFrame);
  // The reference is taken after one frame in view, so the test does not depend on whether that
  // first frame already turned the prop.
  engine::Quat seenAt = spin->transform().localRotation();
  run(1);
  // Multiplying on the right applies the turn about the prop's own y axis: 90 degrees a second for
  // one second.
  engine::Quat expected = seenAt * glm::angleAxis(90 * engine::kDeg2Rad, Vec3(0, 1, 0));
  EXPECT_TRUE(sameRotation(spin->transform().localRotation(), expected));
  EXPECT_EQ(spin->MyTransform.get(), &spin->gameObject());
}

TEST_F(Scene, RotateObjectWithoutARendererAlwaysTurns) {
  auto& spin = make<RotateObject>("Bare");
  // With no renderer there is no visibility to ask about, and the turn goes on regardless: 45
  // degrees a second for 2 s gives 90 about z.
  spin.RotationSpeedZ = 45;
  w.step(kFrame);
  engine::Quat start = spin.transform().localRotation();
  run(2);
  EXPECT_TRUE(
      sameRotation(spin.transform().localRotation(), start * glm::angleAxis(90 * engine::kDeg2Rad, Vec3(0, 0, 1))));
}

// ---- visual and interface helpers ----

TEST_F(Scene, BlinkerShowsTheFirstChildAtFourHidesAtSixShowsAtTen) {
  engine::GameObject* child = nullptr;
  w.build([&] {
    auto& o = w.createObject("Hint");
    child = &w.createObject("Badge", &o);
    // The child starts hidden, so its appearance at 4 s can come only from the blinker.
    child->setActive(false);
    w.createObject("Other", &o);
    o.addComponent<enableDisableScript>();
  });
  w.step(kFrame);
  // A moment in seconds since the first frame of the world, with the state expected then.
  struct At {
    double t;
    bool shown;
  };
  // One frame has already run, so the clock starts there and the first run covers 3.9 s less that
  // frame.
  double now = kFrame;
  // Each switch is checked 0.1 s, or six frames, before and after it: on at 4, off at 6, on at 10,
  // off at 12. The second round shows that the pattern of 4 s hidden and 2 s shown repeats.
  for (At a : {At{3.9, false}, At{4.1, true}, At{5.9, true}, At{6.1, false}, At{9.9, false}, At{10.1, true},
               At{11.9, true}, At{12.1, false}}) {
    run(a.t - now);
    now = a.t;
    EXPECT_EQ(child->activeSelf(), a.shown) << "at " << a.t << " s";
  }
}

TEST_F(Scene, BlinkerFollowsScaledTime) {
  engine::GameObject* child = nullptr;
  w.build([&] {
    auto& o = w.createObject("Hint");
    child = &w.createObject("Badge", &o);
    child->setActive(false);
    o.addComponent<enableDisableScript>();
  });
  w.step(kFrame);
  // At half speed the two checks come at about 3 and 4.1 s of game time, on either side of the
  // first switch. By real time the second check would be near 8.2 s, in the hidden stretch from 6
  // to 10, so an unscaled timer would fail it.
  w.setTimeScale(0.5);
  run(6);  // 3 s of scaled time
  EXPECT_FALSE(child->activeSelf());
  run(2.2);
  EXPECT_TRUE(child->activeSelf());
}

// A car of the race as the ranking sees it: its finish (0: not over the line yet), its
// distance to the ranking's target, and whether it is the player's.
struct RaceCar {
  // Used as the object's name, and it has to match the entry in the recorded finishing order for
  // the two to be joined on one line.
  std::string name;
  int finishOrder;
  float distance;
  bool player = false;
};

// Holds its own world and no test base class, so the table test can create a new rig per case
// while the Board fixture inherits the same helpers.
struct BoardRig {
  World w;
  ButtonsTweening* board = nullptr;
  std::vector<engine::Text*> lines;
  // finishers: the recorded finishing order; cars: the race's ranking (none: no ranking).
  void build(std::vector<std::string> finishers, bool withCalculator = true, std::vector<RaceCar> cars = {}) {
    w.build([&] {
      if (withCalculator) {
        auto& calc = w.createObject("Finish").addComponent<PositionCalculator>();
        calc.CarPositions = finishers;
      }
      // An empty list leaves out the ranking component as well as the cars, which is the case of a
      // board without a race ranking.
      if (!cars.empty()) {
        w.createObject("Track").addComponent<PlayerPosition>();
        for (const RaceCar& c : cars) {
          auto& object = w.createObject(c.name);
          // This component marks the player's car: with it the board writes YOU, without it the
          // object's name.
          if (c.player) object.addComponent<LevelController>();
          auto& car = object.addComponent<CarPosition>();
          car.finishOrder = c.finishOrder;
          car.carDistance = c.distance;
        }
      }
      auto& o = w.createObject("Board");
      board = &o.addComponent<ButtonsTweening>();
      // Pointers to the six separate fields, so the loop can fill them by index. The order here is
      // the order of places on the board.
      std::vector<engine::Ref<engine::GameObject>*> slots = {&board->Txt1, &board->Txt2, &board->Txt3,
                                                             &board->Txt4, &board->Txt5, &board->Txt6};
      for (std::size_t k = 0; k < slots.size(); ++k) {
        auto& line = w.createObject("Line" + std::to_string(k), &o);
        auto& t = line.addComponent<engine::Text>();
        // Leftover text that the board must replace or clear; a line it forgot would still read
        // "old".
        t.text = "old";
        lines.push_back(&t);
        *slots[k] = &line;
      }
    });
    // One frame is run before the lines are read.
    w.step(kFrame);
  }
  // The shown lines' texts, first place first; a hidden line ends the board.
  std::vector<std::string> shown() {
    std::vector<std::string> out;
    for (auto* t : lines) {
      if (!t->gameObject().activeSelf()) break;
      out.push_back(t->text);
    }
    // Past the first hidden line, the remaining ones must be hidden and cleared too. Stopping at
    // the first gap alone would miss a line shown further down.
    for (std::size_t k = out.size(); k < lines.size(); ++k) {
      EXPECT_FALSE(lines[k]->gameObject().activeSelf()) << "line " << k + 1 << " shown after a hidden one";
      EXPECT_EQ(lines[k]->text, "") << "hidden line " << k + 1;
    }
    return out;
  }
};
struct Board : ::testing::Test, BoardRig {};

TEST_F(Board, ShowsTheFinishingOrderFirstPlaceFirst) {
  build({"Car_Swift", "Opponent2", "Opponent1", "Opponent4", "Opponent3", "Opponent5"});
  EXPECT_EQ(shown(),
            (std::vector<std::string>{"Car_Swift", "Opponent2", "Opponent1", "Opponent4", "Opponent3", "Opponent5"}));
}

// The finishers as recorded, then the cars still racing in the ranking's order, marked; as many
// lines as the race has cars.
struct BoardCase {
  const char* what;
  std::vector<std::string> finishers;
  std::vector<RaceCar> cars;
  std::vector<std::string> want;
};

TEST_F(Board, ListsEveryCarOfTheRaceTheFinishersFirst) {
  // The suffix put after the name of a car without a finish. Taken from the class, so the expected
  // texts follow a change of its wording.
  const std::string racing(ButtonsTweening::kStillRacing);
  // Blank entries of the finishing order take no line. Cars still racing are sorted by rising
  // distance, so 10, 40, 70 puts Opponent4 before Opponent5 and Opponent2. A car that has finished
  // outranks a nearer one still racing, even when the recorded list lacks it: Opponent2 at 8 comes
  // before Opponent3 at 2. The player is shown as YOU and never gets the racing mark.
  const BoardCase cases[] = {
      {"won, two still racing: the nearer to the target first",
       {"Car_Swift", "", ""},
       {{"Car_Swift", 1, 900, true}, {"Opponent1", 0, 50}, {"Opponent2", 0, 20}},
       {"YOU", "Opponent2" + racing, "Opponent1" + racing}},
      {"lost in third of six",
       {"Opponent3", "Opponent1", "Car_Swift", "", "", ""},
       {{"Opponent1", 2, 5},
        {"Opponent2", 0, 70},
        {"Car_Swift", 3, 1, true},
        {"Opponent3", 1, 9},
        {"Opponent4", 0, 10},
        {"Opponent5", 0, 40}},
       {"Opponent3", "Opponent1", "YOU", "Opponent4" + racing, "Opponent5" + racing, "Opponent2" + racing}},
      {"the player's ride over before the line: placed by the ranking, not marked",
       {"", ""},
       {{"Car_Swift", 0, 30, true}, {"Opponent1", 0, 10}},
       {"Opponent1" + racing, "YOU"}},
      {"a ride without opponents", {}, {{"Car_Swift", 0, 30, true}}, {"YOU"}},
      {"over the line but past the end of the recorded list: not marked",
       {"Opponent1"},
       {{"Opponent1", 1, 3}, {"Opponent3", 0, 2}, {"Opponent2", 2, 8}},
       {"Opponent1", "Opponent2", "Opponent3" + racing}},
      {"more than six cars: the first six",
       {"A"},
       {{"A", 1, 0}, {"B", 0, 1}, {"C", 0, 2}, {"D", 0, 3}, {"E", 0, 4}, {"F", 0, 5}, {"G", 0, 6}},
       {"A", "B" + racing, "C" + racing, "D" + racing, "E" + racing, "F" + racing}},
  };
  for (const BoardCase& c : cases) {
    SCOPED_TRACE(c.what);
    // A new world per case, so no cars or lines from the previous case can reach the next board.
    BoardRig b;
    b.build(c.finishers, true, c.cars);
    EXPECT_EQ(b.shown(), c.want);
  }
}

TEST_F(Board, WithoutARankingOnlyTheRecordedFinishersHaveLines) {
  // Six lines exist but three names are recorded, so the other three must end up hidden. With no
  // car objects there is nothing to tell the player by, and Car_Swift keeps its name.
  build({"Car_Swift", "Opponent2", "Opponent1"});
  EXPECT_EQ(shown(), (std::vector<std::string>{"Car_Swift", "Opponent2", "Opponent1"}));
}

TEST_F(Board, WithoutAFinishingOrderTheRankingAloneFillsTheBoard) {
  // The smaller distance leads, 2 before 4. Neither car is flagged as the player's here, so both
  // show their names, and both carry the racing mark.
  build({}, false, {{"Car_Swift", 0, 4}, {"Opponent1", 0, 2}});
  const std::string racing(ButtonsTweening::kStillRacing);
  EXPECT_EQ(shown(), (std::vector<std::string>{"Opponent1" + racing, "Car_Swift" + racing}));
}

TEST_F(Board, WithNeitherTheBoardIsEmpty) {
  build({}, false);
  EXPECT_EQ(shown(), std::vector<std::string>{});
}

TEST_F(Scene, GlidexRestartsItsTweenEachTimeItIsEnabled) {
  engine::GameObject* panel = nullptr;
  w.build([&] {
    panel = &w.createObject("Panel");
    auto& a = panel->addComponent<engine::TweenAnimation>();
    // RestartId below must equal this id; it is how the component finds the tween to restart.
    a.id = "open";
    a.from = Vec3(0, -60, 0);
    a.to = Vec3(0, 0, 0);
    a.duration = 0.3f;
    // With autoplay off, the movement seen below has to come from the restart on enabling.
    a.autoplay = false;
    panel->addComponent<GlidexPlayAnimation>().RestartId = "open";
    panel->setActive(false);
  });
  w.step(kFrame);
  // The second round matters: the tween has then run to its end and must go back to its start
  // instead of resting at the target.
  for (int opening = 0; opening < 2; ++opening) {
    panel->setActive(true);
    // Checked before any frame runs, so the panel must jump to the start position while it is
    // being enabled. Otherwise it would show for a moment at the place where the last opening
    // ended.
    EXPECT_TRUE(near(panel->transform().localPosition(), Vec3(0, -60, 0))) << "opening " << opening;
    // Longer than the tween's 0.3 s, so it has reached its end.
    run(0.4);
    EXPECT_TRUE(near(panel->transform().localPosition(), Vec3(0, 0, 0))) << "opening " << opening;
    panel->setActive(false);
    w.step(kFrame);
  }
}

struct CurveCase {
  // The same start value goes to both bends; expected is the result for the vertical one.
  float start, target, factor, expected;
};
// Joins the world fixture with the parameter interface, so the cases can use Scene's helpers.
class Curve : public Scene, public ::testing::WithParamInterface<CurveCase> {};

TEST_P(Curve, BendsOnceTowardTheTargetWithTheFactorClamped) {
  const CurveCase& c = GetParam();
  engine::WorldBendController* bend = nullptr;
  RandomCurve* curve = nullptr;
  w.build([&] {
    auto& o = w.createObject("Environment");
    bend = &o.addComponent<engine::WorldBendController>();
    bend->verticalBend = c.start;
    bend->sidewaysBend = c.start;
    curve = &o.addComponent<RandomCurve>();
    curve->MaxUp = c.target;
    // Twice the vertical target, so that mixing up the two axes would show.
    curve->MaxRight = 2 * c.target;
    curve->LertpTime = c.factor;
  });
  // Three frames show that the bend is applied once. Repeating it with a factor of 0.5 from 0
  // toward 10 would give 5, 7.5 and 8.75 instead of staying at 5.
  w.frames(3);
  EXPECT_FLOAT_EQ(bend->verticalBend, c.expected);
  // The start value is kept aside and does not follow the bend.
  EXPECT_FLOAT_EQ(curve->tempup, c.start);
  EXPECT_FLOAT_EQ(bend->sidewaysBend, c.start + (2 * c.target - c.start) * std::clamp(c.factor, 0.0f, 1.0f));
}

// A factor of 2 is cut to 1 and lands on the target, and -1 is cut to 0 and leaves the start.
// Starting at 4, half the way to 10 is 7, which shows that the mix begins at the current bend and
// not at zero.
INSTANTIATE_TEST_SUITE_P(Factors, Curve,
                         ::testing::Values(CurveCase{0, 10, 0.5f, 5}, CurveCase{0, 10, 2, 10}, CurveCase{0, 10, -1, 0},
                                           CurveCase{4, 10, 0.5f, 7}));

TEST_F(Scene, RandomCurveWithAFactorThatIsNotANumberChangesNothing) {
  engine::WorldBendController* bend = nullptr;
  w.build([&] {
    auto& o = w.createObject("Environment");
    bend = &o.addComponent<engine::WorldBendController>();
    bend->verticalBend = 3;
    auto& curve = o.addComponent<RandomCurve>();
    curve.MaxUp = 10;
    // Clamping would not catch this: comparisons with NaN are false, so std::clamp returns it
    // unchanged and it would spread into the bend. It needs a check of its own.
    curve.LertpTime = std::nanf("");
  });
  w.step(kFrame);
  EXPECT_FLOAT_EQ(bend->verticalBend, 3);
  EXPECT_TRUE(engine::log::contains("is not a number"));
}

TEST_F(Scene, MakeRainTurnsTheRainFullOn) {
  engine::RainEffect* rain = nullptr;
  w.build([&] {
    auto& o = w.createObject("Rain");
    rain = &o.addComponent<engine::RainEffect>();
    // Begins below full, so the 1 read afterwards is the component's doing.
    rain->setIntensity(0.3f);
    o.addComponent<MakeRain>();
  });
  w.step(kFrame);
  EXPECT_FLOAT_EQ(rain->intensity(), 1);
}

TEST_F(Scene, SkyBoxChangeSetsTheSceneSky) {
  auto sky = engine::Material::create("sky_test");
  w.build([&] { w.createObject("Sky").addComponent<SkyBoxChange>().SkyBoxMaterial = sky; });
  w.step(kFrame);
  EXPECT_EQ(engine::render::skybox(), sky);
}

TEST_F(Scene, FpsDisplayReadsTwentyMillisecondsAtFiftyFramesASecond) {
  auto& fps = make<FPSDisplay>("Overlay");
  // The smoothed time starts at zero and closes a tenth of the gap per frame. After 150 frames
  // 0.9^150, about a ten-millionth, of the gap is left, so the rounded text reads exactly 20.0.
  run(3, 0.02);
  EXPECT_EQ(fps.text(), "20.0 ms (50 fps)");
  const auto& shown = engine::gui::labels();
  // One label after 150 frames shows that the list holds the current frame's labels and does not
  // pile up.
  ASSERT_EQ(shown.size(), 1u);
  // The sizes are computed in whole numbers before any conversion, and the order matters: a height
  // of 720 gives a box of 2 x 720 / 50 = 28 and a font of 6 x 720 / 100 = 43, both cut down.
  const int h = engine::screen::height();
  EXPECT_EQ(shown[0].text, "20.0 ms (50 fps)");
  EXPECT_EQ(shown[0].rect,
            (engine::Rect{0, 0, static_cast<float>(engine::screen::width()), static_cast<float>(2 * h / 50)}));
  EXPECT_EQ(shown[0].style.fontSize, 6 * h / 100);
  EXPECT_EQ(shown[0].style.anchor, engine::TextAnchor::UpperLeft);
  EXPECT_TRUE(near(Vec3(shown[0].style.color), Vec3(0, 0, 0.5f)));
}

TEST_F(Scene, FpsDisplaySmoothsByATenthAndReadsRealFrameTime) {
  auto& fps = make<FPSDisplay>("Overlay");
  w.step(0.02);
  // From zero, the first frame adds a tenth of 0.02. The second adds a tenth of what is still
  // missing, giving 0.0038.
  EXPECT_NEAR(fps.deltaTime, 0.002, 1e-6);
  w.step(0.02);
  EXPECT_NEAR(fps.deltaTime, 0.002 + (0.02 - 0.002) * 0.1, 1e-6);
  w.setTimeScale(0.01);  // slow motion does not change how long a frame takes
  run(3, 0.02);
  EXPECT_EQ(fps.text(), "20.0 ms (50 fps)");
}

TEST_F(Scene, TheOverlaySwitchShowsAndHidesTheFrameTime) {
  FPSDisplay* fps = nullptr;
  w.build([&] {
    auto& o = w.createObject("DeveloperTools");
    fps = &o.addComponent<FPSDisplay>();
    // Switched off before the first frame, so no label may appear until the key is pressed.
    fps->setEnabled(false);
    o.addComponent<DeveloperOverlay>().toggleKey = "tab";
  });
  w.step(kFrame);
  EXPECT_TRUE(engine::gui::labels().empty());
  w.input().keyPress(engine::Key::Tab);
  // Two frames give the key time to be read and the overlay time to draw its label.
  w.frames(2);
  EXPECT_TRUE(fps->enabled());
  EXPECT_EQ(engine::gui::labels().size(), 1u);
  w.input().keyPress(engine::Key::Tab);
  w.frames(2);
  EXPECT_FALSE(fps->enabled());
  EXPECT_TRUE(engine::gui::labels().empty());
}

// ---- SaveNotice ----

// A store whose saving the test breaks and mends.
struct BreakingStore : testing_support::CountingStore {
  // The text handed out by saveProblem(). The test changes it between frames, and the notice has
  // to follow without being told.
  std::string problem;
  std::string saveProblem() const override { return problem; }
};

TEST_F(Scene, TheSaveNoticeIsOnScreenWhileTheStoreCannotSave) {
  auto owned = std::make_unique<BreakingStore>();
  // Taken before the move: the world owns the store afterwards, and this reference is the way to
  // keep changing it. It is valid as long as the world keeps that store.
  BreakingStore& store = *owned;
  w.setStore(std::move(owned));
  auto& notice = make<SaveNotice>("GameManager");
  w.frames(2);
  EXPECT_FALSE(notice.shown());
  EXPECT_TRUE(engine::gui::labels().empty());

  store.problem = "cannot commit: database or disk is full (code 13)";
  w.frames(2);
  EXPECT_TRUE(notice.shown());
  ASSERT_EQ(engine::gui::labels().size(), 1u);
  const engine::gui::Label& l = engine::gui::labels()[0];
  EXPECT_EQ(l.text, "PROGRESS CANNOT BE SAVED");
  EXPECT_GT(l.style.plate.a, 0.5f) << "on a plate of its own, readable over anything";
  // The label must lie wholly on the screen and end within its upper third. Bounds are checked
  // instead of exact numbers, so the layout may change within them.
  const float w0 = static_cast<float>(engine::screen::width()), h0 = static_cast<float>(engine::screen::height());
  EXPECT_GE(l.rect.x, 0);
  EXPECT_LE(l.rect.x + l.rect.width, w0);
  EXPECT_GE(l.rect.y, 0);
  EXPECT_LE(l.rect.y + l.rect.height, h0 / 3) << "near the top";
  // The log line carries the store's own reason as well as the text on the screen, so the cause
  // can be found afterwards.
  EXPECT_TRUE(engine::log::contains("SaveNotice: on screen, \"PROGRESS CANNOT BE SAVED\" (cannot commit: database"));

  store.problem.clear();  // a commit works again
  w.frames(2);
  EXPECT_FALSE(notice.shown());
  EXPECT_TRUE(engine::gui::labels().empty());
  EXPECT_TRUE(engine::log::contains("SaveNotice: gone, the progress is saved again"));
}

TEST_F(Scene, ScreenEdgeColliderErrorLines) {
  // The collider is built before any camera exists. The error is expected straight after the
  // build, with no frame stepped.
  w.build([&] { w.createObject("Edges").addComponent<ScreenEdgeCollider>(); });
  EXPECT_TRUE(engine::log::contains("ScreenEdgeCollider: the main camera is missing; no edge colliders were made"));
  // Clears the first error, so the next check can be met only by a new line.
  engine::log::clear();
  w.build([&] {
    auto& cam = w.createObject("Main Camera");
    cam.setTag("MainCamera");
    cam.addComponent<engine::Camera>();
  });
  engine::GameObject* edges = nullptr;
  w.build([&] {
    edges = &w.createObject("Edges2");
    edges->addComponent<ScreenEdgeCollider>();
  });
  EXPECT_TRUE(
      engine::log::contains("ScreenEdgeCollider: the main camera is not orthographic; no edge colliders were made"));
  // A refusal must leave the object without an edge collider, not with an empty one.
  EXPECT_EQ(edges->getComponent<engine::EdgeCollider2D>(), nullptr);
}

TEST_F(Scene, ScreenEdgeColliderLaysAClosedLoopOfFivePoints) {
  engine::Camera* cam = nullptr;
  // The camera gets a build of its own, ahead of the collider's, because the collider looks for
  // the main camera while it is being built.
  w.build([&] {
    auto& o = w.createObject("Main Camera");
    o.setTag("MainCamera");
    // Away from the origin, so a loop laid around (0, 0) instead of around the camera would fail.
    o.transform().setPosition(Vec3(3, -2, -10));
    cam = &o.addComponent<engine::Camera>();
    cam->orthographic = true;
    cam->orthographicSize = 5;
  });
  engine::GameObject* edges = nullptr;
  w.build([&] {
    edges = &w.createObject("Edges");
    edges->addComponent<ScreenEdgeCollider>();
  });
  auto* edge = edges->getComponent<engine::EdgeCollider2D>();
  ASSERT_NE(edge, nullptr);
  ASSERT_EQ(edge->points.size(), 5u);
  // The orthographic size is half the height of the view; the half width follows from the aspect,
  // about 8.89 at 16:9.
  const float halfH = 5, halfW = 5 * cam->aspect();
  const engine::Vec2 bl(3 - halfW, -2 - halfH), tl(3 - halfW, -2 + halfH), tr(3 + halfW, -2 + halfH),
      br(3 + halfW, -2 - halfH);
  // Clockwise from the bottom left. The first corner is repeated as the fifth point, which closes
  // the loop; four points would leave the bottom edge open.
  const engine::Vec2 expected[5] = {bl, tl, tr, br, bl};
  for (int i = 0; i < 5; ++i)
    EXPECT_LT(glm::length(edge->points[static_cast<std::size_t>(i)] - expected[i]), 1e-3f) << "point " << i;
  EXPECT_TRUE(edge->contains(engine::Vec2(3, -2)));
}

// Points the capture at a temporary folder and turns developer mode on, without which no picture
// is saved. Folder, screen size and mode are all global.
struct Screenshots : Scene {
  testing_support::TempDir dir;
  void SetUp() override {
    Scene::SetUp();
    engine::screencapture::setFolder(dir.path());
    engine::screen::setSize(16, 9);  // a small screen keeps the six-times picture small
    engine::app::setDeveloperMode(true);
  }
  // Undoes the three global settings, so later tests do not write into a folder that is gone or
  // run with a tiny screen.
  void TearDown() override {
    engine::app::setDeveloperMode(false);
    engine::screencapture::setFolder({});
    engine::screen::setSize(1280, 720);
  }
  // Sorted because a directory is listed in no particular order, and the tests compare whole
  // lists.
  std::vector<std::string> files() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST_F(Screenshots, TheKeypadEnterKeySavesNumberedPicturesAtSixTimesTheScreen) {
  auto& shots = make<TakingScreenShots>("DeveloperTools");
  shots.fileStem = "Shot_";
  // The number in the file name comes from the counter, which goes up by one per saved picture:
  // Shot_0, Shot_1, then current is 2.
  for (int k = 0; k < 2; ++k) {
    w.input().keyPress(engine::Key::KeypadEnter);
    w.frames(2);
  }
  EXPECT_EQ(shots.current, 2);
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "Shot_0.png"));
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "Shot_1.png"));
  EXPECT_EQ(std::filesystem::file_size(dir.path() / "Shot_0.png") > 0, true);
  w.input().keyPress(engine::Key::Return);  // another key saves nothing
  w.frames(2);
  EXPECT_EQ(shots.current, 2);
}

TEST_F(Screenshots, ANameWithAFolderInItIsRefusedAndNothingCounts) {
  auto& shots = make<TakingScreenShots>("DeveloperTools");
  // Joined to the folder, this stem would lead to the parent directory. The name is refused as a
  // whole, the counter stays at 0, and the last check looks in the parent to be sure nothing
  // landed there.
  shots.fileStem = "../escape_";
  w.input().keyPress(engine::Key::KeypadEnter);
  w.frames(2);
  EXPECT_EQ(shots.current, 0);
  EXPECT_TRUE(engine::log::contains("is not a plain file name"));
  EXPECT_FALSE(std::filesystem::exists(dir.path().parent_path() / "escape_0.png"));
}

TEST_F(Screenshots, OutsideDeveloperModeNeitherTheKeyNorTheOperationSavesAPicture) {
  engine::app::setDeveloperMode(false);
  auto& shots = make<TakingScreenShots>("DeveloperTools");
  w.input().keyPress(engine::Key::KeypadEnter);
  w.frames(2);
  // Called directly, past the key, so the developer-mode check has to sit in the operation itself
  // and not just in the key handling.
  shots.TakeScreenshot();
  EXPECT_EQ(shots.current, 0);
  EXPECT_EQ(files(), std::vector<std::string>{});
  EXPECT_TRUE(engine::log::contains("screenshots are taken in developer mode only"));
}

TEST_F(Screenshots, AnEarlierPictureIsNeverReplaced) {
  auto& shots = make<TakingScreenShots>("DeveloperTools");
  shots.fileStem = "Shot_";
  // The temporary stream is closed at the end of this statement, so the file is complete on disk
  // before the first picture is taken.
  std::ofstream(dir.path() / "Shot_0.png") << "from an earlier run";
  for (int k = 0; k < 2; ++k) {
    w.input().keyPress(engine::Key::KeypadEnter);
    w.frames(2);
  }
  EXPECT_EQ(files(), (std::vector<std::string>{"Shot_0.png", "Shot_1.png", "Shot_2.png"}));
  // The old file still has the length of its text. The first press finds number 0 taken and moves
  // on to 1, the second saves 2, and the counter ends at 3.
  EXPECT_EQ(std::filesystem::file_size(dir.path() / "Shot_0.png"), std::string("from an earlier run").size());
  EXPECT_EQ(shots.current, 3);
}

// The size factor keeps to 1..8, written as a scenario's `set` writes it: a value outside is
// refused with an error line and changes nothing.
TEST_F(Screenshots, TheSizeFactorKeepsToItsRange) {
  auto& shots = make<TakingScreenShots>("DeveloperTools");
  // The value is set through the type's field table, the way a scenario reaches it, so the range
  // check has to be part of the field's setter.
  const engine::FieldInfo* field = shots.typeInfo()->findField("superSize");
  ASSERT_TRUE(field && field->set);
  struct Case {
    std::int64_t value;
    // The size in force after the attempt: the new value if accepted, else the one from the case
    // before.
    int kept;
  };
  // The cases build on one another and their order matters. After 8 the size is set to 1, so each
  // refused value must leave 1, where a clamp would turn 9 or 30 into 8. The closing 6 shows that
  // refusals do not block a later valid value.
  const Case cases[] = {{8, 8}, {1, 1}, {0, 1}, {9, 1}, {30, 1}, {2000000000, 1}, {-3, 1}, {6, 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    engine::log::clear();
    field->set(shots, engine::Value(c.value));
    EXPECT_EQ(shots.superSize(), c.kept);
    // An error line is expected exactly when the value was refused. This works because no refused
    // value in the table equals the size kept.
    EXPECT_EQ(engine::log::contains("super size"), c.value != c.kept);
  }
}

// ---- the turntable and the back key as a control ----

TEST(Turntable, TurnsAboutItsOwnUpAxisAtItsRate) {
  World w;
  auto& table = w.createObject("table");
  table.transform().setLocalEulerAngles(engine::Vec3(0, 0, 90));  // its own up axis lies along the world's -x
  auto& spin = table.addComponent<game::car_rotation>();
  EXPECT_FLOAT_EQ(spin.rotationSpeed, 50) << "the default rate";
  spin.rotationSpeed = 30;
  const engine::Vec3 up = table.transform().up();
  const engine::Vec3 fwd = table.transform().forward();
  // Sixty frames make one second, so a rate of 30 gives 30 degrees.
  w.frames(60);
  EXPECT_LT(glm::distance(table.transform().up(), up), 1e-4f) << "the up axis stays put";
  // The angle between the old and new forward directions. It carries no sign, so the test fixes
  // how far the table turns and not which way round.
  EXPECT_NEAR(glm::degrees(std::acos(glm::dot(table.transform().forward(), fwd))), 30.0f, 0.05f);
  // With time stopped, thirty more frames must not move the table.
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
  // The press has to pass through the button's own listeners, so whatever a pointer click would
  // start, the key starts too.
  w.input().keyPress(engine::Key::Escape);
  // Enough frames for the key to go down and come up again. The count must still be 1, so holding
  // the key does not press again.
  w.frames(3);
  EXPECT_EQ(presses, 1) << "once, on the release";
  b.setInteractable(false);
  w.input().keyPress(engine::Key::Escape);
  w.frames(3);
  EXPECT_EQ(presses, 1) << "a control that cannot be pressed is not pressed by the key either";
}

}  // namespace
