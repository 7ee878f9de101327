// The game in a real window, as a new player meets it: the intro film, the menu, the garage,
// the ride setup, a short race in the chase view and its result. Every stop is saved as a
// screenshot in the test artefacts folder and checked as a person would look at it: the
// picture is not blank, the car on show in the garage is drawn (its pixels differ from the
// empty turntable's), and the player's car stands in the chase camera's view (hiding it
// changes the picture where the camera sees it, once the window draws it). A screenshot is
// the frame the player saw, not the world drawn again; the developers' key saves that frame
// enlarged.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "client/Window.h"
#include "content/Scenes.h"
#include "engine/automation/Scenario.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/services/DeveloperMode.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/ScreenCapture.h"
#include "game/game_state/StoredKeys.h"
#include "game/gameplay/LevelController.h"
#include "game/menu/PlayerSelection.h"
#include "game/presentation/CameraViews.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>
#pragma GCC diagnostic pop

namespace {

namespace fs = std::filesystem;

struct Picture {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;
  const unsigned char* at(int x, int y) const { return &rgb[(static_cast<std::size_t>(y) * width + x) * 3]; }
};

Picture load(const fs::path& file) {
  Picture p;
  int n = 0;
  unsigned char* data = stbi_load(file.string().c_str(), &p.width, &p.height, &n, 3);
  if (data) {
    p.rgb.assign(data, data + static_cast<std::size_t>(p.width) * p.height * 3);
    stbi_image_free(data);
  }
  return p;
}

// How much the picture varies: the spread of its brightness (0 for a blank frame).
double brightnessSpread(const Picture& p) {
  double sum = 0, sq = 0;
  const std::size_t n = static_cast<std::size_t>(p.width) * p.height;
  for (std::size_t i = 0; i < n; ++i) {
    double l = 0.3 * p.rgb[3 * i] + 0.59 * p.rgb[3 * i + 1] + 0.11 * p.rgb[3 * i + 2];
    sum += l;
    sq += l * l;
  }
  const double mean = sum / static_cast<double>(n);
  return std::sqrt(std::max(0.0, sq / static_cast<double>(n) - mean * mean));
}

// Pixels in the box (centre cx, cy from the top left, half sizes hx, hy) that differ clearly
// between two pictures of the same size.
int differingPixels(const Picture& a, const Picture& b, int cx, int cy, int hx, int hy) {
  int n = 0;
  for (int y = std::max(0, cy - hy); y < std::min(a.height, cy + hy); ++y)
    for (int x = std::max(0, cx - hx); x < std::min(a.width, cx + hx); ++x) {
      const unsigned char *p = a.at(x, y), *q = b.at(x, y);
      if (std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 40) ++n;
    }
  return n;
}

// Pixels on an edge whose colour lies between the two sides: its neighbours left and right (or
// above and below) differ clearly, and the pixel is neither of them but lies, channel by
// channel, between them. A jagged edge has almost none: each of its pixels is one side or
// the other. Counted in the box from x0, y0 to x1, y1 (from the top left).
int pixelsBetweenSides(const Picture& p, int x0, int y0, int x1, int y1) {
  auto between = [](const unsigned char* a, const unsigned char* c, const unsigned char* b) {
    int contrast = 0, toA = 0, toB = 0;
    for (int i = 0; i < 3; ++i) {
      if (c[i] + 4 < std::min(a[i], b[i]) || c[i] > std::max(a[i], b[i]) + 4) return false;
      contrast += std::abs(a[i] - b[i]);
      toA += std::abs(c[i] - a[i]);
      toB += std::abs(c[i] - b[i]);
    }
    return contrast > 90 && toA * 5 > contrast && toB * 5 > contrast;
  };
  int n = 0;
  for (int y = std::max(1, y0); y < std::min(p.height - 1, y1); ++y)
    for (int x = std::max(1, x0); x < std::min(p.width - 1, x1); ++x)
      if (between(p.at(x - 1, y), p.at(x, y), p.at(x + 1, y)) || between(p.at(x, y - 1), p.at(x, y), p.at(x, y + 1)))
        ++n;
  return n;
}

class WindowJourney : public ::testing::Test {
 protected:
  // One window for every test, as the game has: the interface's GL program is made once a
  // run, in the first window's context (client/UiRenderer.cpp).
  static void SetUpTestSuite() { window_ = client::Window::open(1280, 720, "Kestrel window test", why_); }
  static void TearDownTestSuite() { window_.reset(); }

  void SetUp() override {
    if (!window_) GTEST_SKIP() << "no display for a window (" << why_ << "): the window tests skip";
    fs::create_directories(kArtifacts);
    engine::screencapture::setFolder(kArtifacts);
    world_ = std::make_unique<engine::World>();
    world_->setFrameDelta(1.0 / 30);  // half the frames of a real ride: the same race, sooner
    world_->setStore(engine::openStore(":memory:"));
    content::installScenes(*world_);
    window_->attach(*world_, false);
    window_->readAntiAliasing(
        [](const engine::World& w) { return game::keys::get(w.store(), game::keys::kAntiAliasing); });
  }
  void TearDown() override {
    if (window_) window_->detach();
    world_.reset();
  }

  // Plays scenario lines in the window; false (with the runner's message) when one fails.
  ::testing::AssertionResult play(const std::string& lines) {
    engine::automation::RunOptions opts;
    opts.fileName = "window journey";
    opts.windowed = true;
    std::ostringstream err;
    if (engine::automation::runScenarioText(*world_, lines, opts, err) == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << err.str();
  }

  Picture shot(const std::string& name) {
    const fs::path saved = engine::screencapture::capture(name);
    EXPECT_FALSE(saved.empty()) << name;
    Picture p = load(saved);
    EXPECT_EQ(p.width, 1280) << name;
    EXPECT_EQ(p.height, 720) << name;
    EXPECT_GT(brightnessSpread(p), 12) << name << " looks blank";
    return p;
  }

  // Where the camera sees a world point, in picture pixels from the top left.
  static bool onScreen(engine::Vec3 world, int& x, int& y) {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return false;
    const engine::Vec3 s = cam->worldToScreenPoint(world);
    x = static_cast<int>(s.x);
    y = 720 - static_cast<int>(s.y);
    return s.z > 0 && x >= 0 && x < 1280 && y >= 0 && y < 720;
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) world_->step(world_->frameDelta());
  }

  const fs::path kArtifacts{KESTREL_ARTIFACTS};
  static inline std::unique_ptr<client::Window> window_;
  static inline std::string why_;
  std::unique_ptr<engine::World> world_;
};

TEST_F(WindowJourney, MenuGarageSetupRaceAndResult) {
  // The intro film, then the menu. No ad fills here: the pictures are the game's own.
  ASSERT_TRUE(play("ads A fill off\nads B fill off\nload 0\nwait 3\n"));
  shot("01_intro.png");
  ASSERT_TRUE(
      play("click SkipButton\nframes 2\nexpect-scene MyMenu\nset MyMenuScript.NameField.text \"Ann\"\n"
           "click NameOkButton\nframes 2\n"));
  shot("02_menu.png");

  // The garage: the car on show, then the same view with it taken off the turntable.
  ASSERT_TRUE(play("click GarageButton\nframes 20\n"));
  const Picture garage = shot("03_garage.png");
  auto* ps = world_->findObjectOfType<game::PlayerSelection>();
  ASSERT_NE(ps, nullptr);
  engine::GameObject* car = ps->_Player[static_cast<std::size_t>(ps->currentMaterial)].get();
  ASSERT_NE(car, nullptr);
  ASSERT_TRUE(car->activeInHierarchy());
  int cx = 0, cy = 0;
  ASSERT_TRUE(onScreen(car->transform().position() + engine::Vec3(0, 0.7f, 0), cx, cy)) << "the turntable is in view";
  car->setActive(false);
  frames(1);
  const Picture empty = shot("03_garage_without_car.png");
  car->setActive(true);
  EXPECT_GT(differingPixels(garage, empty, cx, cy, 160, 90), 4000) << "the car on show is drawn over the turntable";

  // The ride setup, then the race on the harbour sprint, driven by the computer.
  ASSERT_TRUE(
      play("click GarageCloseButton\nclick RideSetupButton\nclick ClassicRaceButton\nclick Environment0Button\n"
           "click SunnyButton\nclick NoonButton\nclick LightTrafficButton\nframes 2\n"
           "expect-scene Scene_Gameplay\nautopilot on\nwait 1\n"));
  shot("04_objective.png");
  ASSERT_TRUE(play("click ObjectiveOK\nwait 6.5\nclick RightButton\nwait 1.5\nclick LeftButton\nwait 2\n"));
  auto* views = world_->findObjectOfType<game::CameraViews>();
  ASSERT_NE(views, nullptr);
  EXPECT_EQ(views->current, 2) << "the race runs in the chase view";
  const Picture race = shot("05_race_chase.png");
  engine::GameObject* player = world_->findWithTag("Player");
  ASSERT_NE(player, nullptr);
  int px = 0, py = 0;
  ASSERT_TRUE(onScreen(player->transform().position() + engine::Vec3(0, 0.6f, 0), px, py))
      << "the chase camera has the player's car in view";
  engine::GameObject* body = player->findChild("Body");
  ASSERT_NE(body, nullptr);
  body->setActive(false);
  // A screenshot reads the frame the player saw, not the world drawn again: the car is in it.
  const Picture again = load(engine::screencapture::capture("05_race_read_again.png"));
  EXPECT_TRUE(again.rgb == race.rgb) << "the second screenshot of the same frame differs from the first";
  // The same moment drawn without the car: the world stands still between scenario commands.
  window_->draw();
  const fs::path hiddenFile = engine::screencapture::capture("05_race_without_car.png");
  body->setActive(true);
  const Picture hidden = load(hiddenFile);
  ASSERT_EQ(hidden.width, 1280);
  EXPECT_GT(differingPixels(race, hidden, px, py, 140, 90), 3000)
      << "the player's car is drawn where the camera sees it";

  // On to the finish and the result screen.
  auto* lc = world_->findObjectOfType<game::LevelController>();
  ASSERT_NE(lc, nullptr);
  for (int i = 0; i < 60 * 30 && !lc->call; ++i) frames(1);
  ASSERT_TRUE(lc->call) << "the race reached its finish";
  ASSERT_TRUE(play("wait 2.5\n"));
  shot("06_result.png");
}

// The anti-aliasing setting smooths the edges of the world (the cars, the barriers, the road's
// kerbs) at once: the same moment of a race drawn with it off, with the edge-smoothing pass
// and multisampled has many more pixels between the two sides of an edge when it is on.
TEST_F(WindowJourney, TheAntiAliasingSettingSmoothsTheWorldsEdges) {
  ASSERT_TRUE(
      play("ads A fill off\nads B fill off\nstore-int NameEnable 1\nload 0\nload MyMenu\nframes 2\n"
           "click RideSetupButton\nclick ClassicRaceButton\nclick Environment0Button\nclick SunnyButton\n"
           "click NoonButton\nclick LightTrafficButton\nframes 2\nexpect-scene Scene_Gameplay\nautopilot on\n"
           "wait 1\nclick ObjectiveOK\nwait 3\n"));
  int between[3] = {};
  Picture pictures[3];
  for (int setting : {0, 1, 2}) {
    game::keys::set(world_->store(), game::keys::kAntiAliasing, setting);
    window_->draw();  // the same moment: the world stands still between scenario commands
    pictures[setting] = shot("08_race_anti_aliasing_" + std::to_string(setting) + ".png");
    // The road ahead with both cars and the kerbs, below the countdown and between the controls.
    between[setting] = pixelsBetweenSides(pictures[setting], 330, 425, 970, 660);
  }
  std::printf("pixels between the sides of an edge: off %d, edge pass %d, multisampled %d\n", between[0], between[1],
              between[2]);
  EXPECT_GT(between[1], between[0] * 2 + 300) << "the edge-smoothing pass smooths the edges";
  EXPECT_GT(between[2], between[0] * 2 + 300) << "multisampling smooths the edges";
  // Smoothing changes the edges, not the picture: the rest of it stays as it was.
  EXPECT_LT(differingPixels(pictures[0], pictures[2], 640, 360, 640, 360), 1280 * 720 / 10);
  EXPECT_LT(differingPixels(pictures[0], pictures[1], 640, 360, 640, 360), 1280 * 720 / 10);
  // Off again is the jagged picture again: the setting is read each frame.
  game::keys::set(world_->store(), game::keys::kAntiAliasing, 0);
  window_->draw();
  EXPECT_TRUE(shot("08_race_anti_aliasing_0_again.png").rgb == pictures[0].rgb);
}

// The developers' key saves the frame the player saw at its size factor times the window:
// each pixel of the frame a square of that many pixels on a side.
TEST_F(WindowJourney, TheDevelopersKeySavesTheFrameShownEnlarged) {
  for (const auto& e : fs::directory_iterator(kArtifacts))
    if (e.path().filename().string().starts_with("Screenshot_")) fs::remove(e.path());
  engine::app::setDeveloperMode(true);
  struct Leave {
    ~Leave() { engine::app::setDeveloperMode(false); }
  } leave;
  ASSERT_TRUE(
      play("ads A fill off\nads B fill off\nstore-int NameEnable 1\nload 0\nload MyMenu\n"
           "set TakingScreenShots.superSize 2\nframes 2\n"));
  const Picture shown = shot("07_menu_before_the_key.png");
  // The key is read in the next frame, before that frame is drawn: the picture is the one above.
  ASSERT_TRUE(play("key-press keypad-enter\nframes 1\nexpect TakingScreenShots.current 1\n"));
  const Picture saved = load(kArtifacts / "Screenshot_0.png");
  ASSERT_EQ(saved.width, 2 * 1280);
  ASSERT_EQ(saved.height, 2 * 720);
  int differing = 0;
  for (int y = 0; y < saved.height; ++y)
    for (int x = 0; x < saved.width; ++x)
      if (!std::equal(saved.at(x, y), saved.at(x, y) + 3, shown.at(x / 2, y / 2))) ++differing;
  EXPECT_EQ(differing, 0) << "pixels of the saved picture that are not the frame's, enlarged";
}

}  // namespace
