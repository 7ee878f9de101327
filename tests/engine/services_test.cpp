// Application services: which links are opened and how the opener is started, quitting, the
// package identifier, screen capture to PNG, and the loading screen's scene change.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>
#include "support/TempDir.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/loading/LoadingSceneChange.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/services/App.h"
#include "engine/ui/ImmediateGui.h"
#include "engine/ui/ScreenCapture.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

namespace fs = std::filesystem;

namespace engine {
namespace {

using testing_support::TempDir;

// Polls up to 500 times with 10 ms sleeps in between, so it gives up after roughly five seconds.
// True only says that the path exists, not that its content is complete, so a writer has to put
// the finished file in place in one step.
bool waitFor(const fs::path& p) {
  for (int i = 0; i < 500; ++i) {
    if (fs::exists(p)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

std::vector<std::string> readLines(const fs::path& p) {
  std::ifstream in(p);
  std::vector<std::string> out;
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// The launcher is swapped for one that only records the argument list and reports success, so
// openUrl runs to its end without starting a program. A test that wants the real opener sets an
// empty launcher itself.
class ServicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    log::clear();
    app::setLauncher([this](const std::vector<std::string>& argv) {
      launched.push_back(argv);
      return true;
    });
  }
  void TearDown() override {
    // The recording launcher holds this fixture's address, so it has to go before the fixture
    // does. The quit flag outlives a test too, and the quit test expects to find it unset.
    app::setLauncher({});
    app::clearQuit();
  }
  std::vector<std::vector<std::string>> launched;
};

TEST_F(ServicesTest, NonWebLinksAreRefusedAndNothingIsStarted) {
  const char* refused[] = {"javascript:alert(1)", "file:///etc/passwd", "", "ftp://example.com/x",
                           "mailto:someone@example.com", "http://", "https:/example.com", " http://example.com",
                           "httpx://example.com", "market://", "market://details?id=", "market://launch?id=com.other",
                           "intent://scan#Intent;end",
                           // Whitespace, control characters and what a link holds only percent-encoded.
                           "http://x; rm -rf /", "https://example.com/\nLocation: evil", "https://example.com/\ttab",
                           "https://example.com/\x7f", "https://example.com/a\"b", "https://example.com/`id`",
                           "https://example.com/<script>", "market://search?q=pub:Kestrel Games"};
  for (const char* url : refused) {
    SCOPED_TRACE(url);
    log::clear();
    EXPECT_FALSE(app::isAcceptedLink(url));
    EXPECT_FALSE(app::openUrl(url));
    EXPECT_TRUE(log::contains("Refused to open"));
  }
  EXPECT_TRUE(launched.empty());
}

TEST_F(ServicesTest, AcceptedLinksReachTheOpenerAsOneArgument) {
  // Shell characters such as ; $ and & may stay because the link travels as one element of an
  // argument list. Upper case in the scheme is accepted, and the search link passes with a plus
  // sign where the refused list has it with a space.
  const std::string accepted[] = {"http://x;rm",
                                  "https://example.com/a?b=c&d=$(reboot)",
                                  "HTTPS://Example.com",
                                  "https://store.example.com/apps/details?id=com.kestrel.drive",
                                  "market://details?id=com.kestrel.drive",
                                  "market://search?q=pub:Kestrel+Games",
                                  "market://dev?id=5700313618786177705"};
  for (const auto& url : accepted) {
    SCOPED_TRACE(url);
    launched.clear();
    EXPECT_TRUE(app::openUrl(url));
    ASSERT_EQ(launched.size(), 1u);
    EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", url}));  // a program, never "sh -c"
    EXPECT_EQ(app::openedLinks().back(), url);
  }
}

TEST_F(ServicesTest, StartedProgramsGetTheirArgumentsUninterpreted) {
  TempDir dir;
  // Run in the temporary folder, so that a shell reading the name would create "b" and "c" there.
  const fs::path before = fs::current_path();
  fs::current_path(dir.path());
  const std::string tricky = "a; touch b $(touch c) `touch c` | touch c";
  int pid = app::spawnProgram({"touch", tricky});
  int status = -1;
  // spawnProgram gives -1 on failure, and waitpid(-1) would wait for just any child, so only a
  // real pid is waited for.
  if (pid > 0) waitpid(pid, &status, 0);
  // Put back before the first ASSERT, since a failing one leaves the function at once and later
  // tests would run in the temporary folder.
  fs::current_path(before);
  ASSERT_GT(pid, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_TRUE(fs::exists(dir.path() / tricky));  // one file with the whole text as its name
  EXPECT_FALSE(fs::exists(dir.path() / "b"));
  EXPECT_FALSE(fs::exists(dir.path() / "c"));

  EXPECT_EQ(app::spawnProgram({"kestrel-no-such-program"}), -1);
  EXPECT_TRUE(log::contains("Could not start kestrel-no-such-program"));
}

TEST_F(ServicesTest, DefaultOpenerIsStartedFromThePathWithTheLinkAsItsOnlyArgument) {
  TempDir dir;
  const fs::path out = dir.path() / "args";
  const fs::path pwned = dir.path() / "pwned";
  {
    std::ofstream script(dir.path() / "xdg-open");
    // The script prints its argument count and its first argument, one per line, to a .tmp file
    // and then renames it. The rename is what waitFor sees, so readLines cannot catch a
    // half-written file.
    script << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > " << out.string() << ".tmp\nmv " << out.string() << ".tmp "
           << out.string() << "\n";
  }
  fs::permissions(dir.path() / "xdg-open", fs::perms::owner_all);
  std::string oldPath = getenv("PATH") ? getenv("PATH") : "";
  // The temporary folder goes in front so that this xdg-open is found before an installed one. The
  // old path stays behind it because the script still needs mv.
  setenv("PATH", (dir.path().string() + ":" + oldPath).c_str(), 1);
  app::setLauncher({});
  // A shell reading it would split at $IFS and run touch.
  const std::string url = "http://x;touch$IFS" + pwned.string();
  bool opened = app::openUrl(url);
  setenv("PATH", oldPath.c_str(), 1);
  ASSERT_TRUE(opened);
  ASSERT_TRUE(waitFor(out));
  EXPECT_EQ(readLines(out), (std::vector<std::string>{"1", url}));
  EXPECT_FALSE(fs::exists(pwned));
}

TEST_F(ServicesTest, QuitSetsTheFlagTheMainLoopReads) {
  EXPECT_FALSE(app::quitRequested());
  app::quit();
  EXPECT_TRUE(app::quitRequested());
  EXPECT_TRUE(log::contains("Application quit requested"));
}

TEST_F(ServicesTest, PackageIdentifierBuildsTheStorePage) {
  EXPECT_EQ(app::packageIdentifier(), "com.kestrel.drive");
  EXPECT_EQ(app::storePageLink(app::packageIdentifier()), "market://details?id=com.kestrel.drive");
  EXPECT_TRUE(app::isAcceptedLink(app::storePageLink(app::packageIdentifier())));
  // An empty identifier is ignored and the previous one stays.
  app::setPackageIdentifier("");
  EXPECT_EQ(app::packageIdentifier(), "com.kestrel.drive");
}

// ---------------- screen capture ----------------

std::vector<std::uint8_t> readBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// PNG stores its numbers with the highest byte first: 00 00 00 80 reads as 128. The first byte is
// widened before its shift, since 0x80 or more shifted by 24 would not fit a signed int. The
// caller makes sure that b holds at least at + 4 bytes.
std::uint32_t bigEndian(const std::vector<std::uint8_t>& b, std::size_t at) {
  return std::uint32_t(b[at]) << 24 | std::uint32_t(b[at + 1]) << 16 | std::uint32_t(b[at + 2]) << 8 | b[at + 3];
}

// Captures go to a folder that does not exist yet, so its absence afterwards shows that nothing
// was written. Screen size, folder and pixel source outlive a test and are put back; a pixel
// source may hold references to a test's own variables.
class ServicesCaptureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    log::clear();
    screen::setSize(64, 36);
    screencapture::setFolder(dir.path() / "captures");
  }
  void TearDown() override {
    screen::setSize(1280, 720);
    screencapture::setFolder({});
    screencapture::setPixelSource({});
  }
  TempDir dir;
  World w;
};

// Draws a red label over x 8 to 24 and y 4 to 12. At a size factor of 2 that is x 16 to 48 and y 8
// to 24 in the picture, which is where the capture test picks its pixels.
class ServicesTestLabel : public Component {
 public:
  void onGui() override {
    gui::label(Rect{8, 4, 16, 8}, "label", gui::Style{10, Color(1, 0, 0, 1), TextAnchor::UpperLeft});
  }
};

TEST_F(ServicesCaptureTest, CaptureWritesAPngOfTheScreenTimesTheSizeFactor) {
  auto& cam = w.createObject("Main Camera");
  cam.setTag("MainCamera");
  cam.addComponent<Camera>().backgroundColor = Color(0, 0, 1, 1);
  w.createObject("overlay").addComponent<ServicesTestLabel>();
  w.step(1.0 / 60);

  fs::path written = screencapture::capture("Screenshot0", 2);
  ASSERT_EQ(written, dir.path() / "captures" / "Screenshot0.png");
  auto bytes = readBytes(written);
  // The signature takes 8 bytes and the IHDR chunk 25 (length 4, type 4, data 13, checksum 4), so
  // past 33 bytes every offset read below exists.
  ASSERT_GT(bytes.size(), 33u);
  const std::uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  EXPECT_TRUE(std::equal(std::begin(signature), std::end(signature), bytes.begin()));
  EXPECT_EQ(std::string(bytes.begin() + 12, bytes.begin() + 16), "IHDR");
  // Width and height are the first two numbers of the chunk's data: 64 x 2 = 128 and 36 x 2 = 72.
  EXPECT_EQ(bigEndian(bytes, 16), 128u);
  EXPECT_EQ(bigEndian(bytes, 20), 72u);

  int wd = 0, ht = 0, n = 0;
  // The last argument asks for four channels whatever the file holds, so a pixel takes 4 bytes:
  // (16, 8) lies at (8 * 128 + 16) * 4 = 4160.
  stbi_uc* px = stbi_load(written.c_str(), &wd, &ht, &n, 4);
  ASSERT_NE(px, nullptr);
  EXPECT_EQ(wd, 128);
  EXPECT_EQ(ht, 72);
  auto at = [&](int x, int y) { return px + (y * wd + x) * 4; };
  EXPECT_EQ(at(100, 60)[0], 0);  // background: the camera's blue
  EXPECT_EQ(at(100, 60)[2], 255);
  EXPECT_EQ(at(16, 8)[0], 255);  // the label's outline (its corner, scaled by 2)
  EXPECT_EQ(at(16, 8)[2], 0);
  EXPECT_GT(at(30, 16)[0], 0);  // inside: tinted
  EXPECT_GT(at(30, 16)[2], 0);
  EXPECT_EQ(at(15, 8)[0], 0);  // just left of it
  stbi_image_free(px);
}

TEST_F(ServicesCaptureTest, NamesWithFoldersOrDotsAreRefusedAndNothingIsWritten) {
  // The rule looks at the characters, not at where the path would lead: a slash or backslash is
  // refused wherever it stands, and so is ".." even inside a plain name such as "x..png".
  const char* refused[] = {"../x.png", "../../etc/cron.d/x", "a/b.png", "/tmp/x.png", "..",
                           "",         "a\\b.png",           "x..png",  "sub/"};
  for (const char* name : refused) {
    SCOPED_TRACE(name);
    log::clear();
    EXPECT_TRUE(screencapture::capture(name, 1).empty());
    EXPECT_TRUE(log::contains("Screen capture refused"));
  }
  // The explicit length keeps the zero byte in the name; built from the bare literal the string
  // would end after "a".
  EXPECT_TRUE(screencapture::capture(std::string("a\0b", 3), 1).empty());
  EXPECT_TRUE(screencapture::capture("fine.png", 0).empty());
  EXPECT_TRUE(log::contains("size factor 0 is below 1"));
  EXPECT_FALSE(fs::exists(dir.path() / "captures"));
  EXPECT_FALSE(fs::exists(dir.path() / "x.png"));
}

TEST_F(ServicesCaptureTest, APixelSourceReplacesTheHeadlessPicture) {
  int askedW = 0, askedH = 0;
  // The source is asked for the final size, 64 x 3 by 36 x 3, and fills four bytes per pixel, here
  // green 200 with full alpha. Returning false instead makes the capture fail and leave no file,
  // as the second source shows.
  screencapture::setPixelSource([&](int wd, int ht, std::vector<std::uint8_t>& rgba) {
    askedW = wd, askedH = ht;
    rgba.assign(static_cast<std::size_t>(wd * ht * 4), 0);
    for (std::size_t i = 0; i < rgba.size(); i += 4) rgba[i + 1] = 200, rgba[i + 3] = 255;
    return true;
  });
  fs::path p = screencapture::capture("green.png", 3);
  ASSERT_FALSE(p.empty());
  EXPECT_EQ(askedW, 192);
  EXPECT_EQ(askedH, 108);
  int wd, ht, n;
  stbi_uc* px = stbi_load(p.c_str(), &wd, &ht, &n, 4);
  ASSERT_NE(px, nullptr);
  EXPECT_EQ(px[1], 200);
  EXPECT_EQ(px[0], 0);
  stbi_image_free(px);

  screencapture::setPixelSource([](int, int, std::vector<std::uint8_t>&) { return false; });
  EXPECT_TRUE(screencapture::capture("none.png", 1).empty());
  EXPECT_TRUE(log::contains("could not be read"));
  EXPECT_FALSE(fs::exists(p.parent_path() / "none.png"));
}

// Sizes are worked out without overflow and a picture past the bound is refused before
// anything is allocated: a factor of 2000000000 once overflowed the width and aborted the
// game, one of 30 asked for 3.2 GB.
TEST_F(ServicesCaptureTest, APicturePastTheBoundIsRefusedBeforeAnythingIsMade) {
  struct Case {
    int width, height, superSize;
    bool saved;
  };
  const Case cases[] = {
      {1280, 720, 2000000000, false},  // the overflow
      {1280, 720, 30, false},          // 38400 x 21600
      {1280, 720, std::numeric_limits<int>::max(), false},
      {8192, 4, 2, true},       // 16384 wide: the longest side
      {8192, 4, 3, false},      // 24576 wide
      {16384, 8193, 1, false},  // each side within, too many pixels in all
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(cat(c.width, " x ", c.height, " times ", c.superSize));
    log::clear();
    screen::setSize(c.width, c.height);
    const fs::path p = screencapture::capture("big.png", c.superSize);
    EXPECT_EQ(!p.empty(), c.saved);
    EXPECT_EQ(fs::exists(dir.path() / "captures" / "big.png"), c.saved);
    EXPECT_EQ(log::contains("is past the largest picture"), !c.saved);
    // Removed so that a saved picture cannot pass for the next case's. After a refused case there
    // is no file, and the call just returns false.
    fs::remove(dir.path() / "captures" / "big.png");
  }
}

// A numbered capture takes the first free number and never writes over a file.
TEST_F(ServicesCaptureTest, ANumberedCaptureTakesTheNextFreeNameAndReplacesNothing) {
  const fs::path captures = dir.path() / "captures";
  fs::create_directories(captures);
  std::ofstream(captures / "Shot_0.png") << "kept";
  std::ofstream(captures / "Shot_1.png") << "kept too";
  // Goes in and comes out: the search starts at next and leaves it one past the number used. Here
  // 0 and 1 are taken, so 2 is written and next becomes 3, where the second call starts.
  int next = 0;
  EXPECT_EQ(screencapture::captureNumbered("Shot_", next, 1), captures / "Shot_2.png");
  EXPECT_EQ(next, 3);
  EXPECT_EQ(screencapture::captureNumbered("Shot_", next, 1), captures / "Shot_3.png");
  EXPECT_EQ(next, 4);
  EXPECT_EQ(readBytes(captures / "Shot_0.png").size(), 4u);
  EXPECT_EQ(readBytes(captures / "Shot_1.png").size(), 8u);
  EXPECT_GT(readBytes(captures / "Shot_3.png").size(), 33u);

  // Refused as capture refuses, and nothing counts.
  EXPECT_TRUE(screencapture::captureNumbered("../Shot_", next, 1).empty());
  EXPECT_TRUE(screencapture::captureNumbered("Shot_", next, 0).empty());
  EXPECT_EQ(next, 4);
  EXPECT_FALSE(fs::exists(dir.path() / "Shot_4.png"));
  EXPECT_FALSE(fs::exists(captures / "Shot_4.png"));
}

// ---------------- the loading screen's scene change ----------------

TEST(ServicesLoading, SceneChangeLoadsByNameAndStaysOnAMissingScene) {
  World w;
  int built = 0;
  w.scenes().add("Loading", [](World& world) { world.createObject("loader").addComponent<LoadingSceneChange>(); });
  w.scenes().add("MyMenu", [&](World&) { ++built; });
  ASSERT_TRUE(w.loadScene("Loading"));
  w.step(1.0 / 60);
  Component* c = w.findByTypeName("LoadingSceneChange");
  ASSERT_NE(c, nullptr);

  log::clear();
  // True only says that the method was called. The missing scene shows up in the log, and the
  // active scene stays as it was.
  EXPECT_TRUE(c->call("ChangeScene", {Value("Nowhere")}));
  w.step(1.0 / 60);
  EXPECT_EQ(w.activeSceneName(), "Loading");
  EXPECT_TRUE(log::contains("Scene 'Nowhere' couldn't be loaded"));

  c = w.findByTypeName("LoadingSceneChange");
  // Called without an argument, ChangeScene goes to the scene named in its sceneName field, which
  // is set here by name through the type's description.
  ASSERT_TRUE(c->typeInfo()->findField("sceneName")->set(*c, Value("MyMenu")));
  EXPECT_TRUE(c->call("ChangeScene"));
  w.step(1.0 / 60);
  EXPECT_EQ(w.activeSceneName(), "MyMenu");
  EXPECT_EQ(built, 1);
}

}  // namespace
}  // namespace engine
