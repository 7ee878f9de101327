/*
 * Turns the current screen into a PNG in the capture folder. A capture checks the name, then the
 * size, takes pixels from the installed source or draws them from the labels, and encodes them in
 * memory, so the disk is touched only once a complete picture exists. The two capture calls share
 * these steps and differ in the write: one replaces a file, the other looks for a free number. The
 * pixel source and the folder override are globals read at each capture, so a change affects the
 * next one.
 */
#include "engine/ui/ScreenCapture.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/ImmediateGui.h"

// The PNG writer is compiled here, once, and kept private to this file.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace engine::screencapture {
namespace {

PixelSource g_source;
std::filesystem::path g_folder;

// Adding 0.5 before the cast rounds to nearest: 0.5 gives 128, and 1 gives 255.5, cut to 255. The
// clamp comes first because converting an out-of-range float to a byte is undefined.
std::uint8_t toByte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// Compares a lowercased copy, so "Shot.PNG" counts as having the ending and does not become
// "Shot.PNG.png".
bool endsWithPng(std::string_view s) {
  if (s.size() < 4) return false;
  std::string tail(s.substr(s.size() - 4));
  std::transform(tail.begin(), tail.end(), tail.begin(), [](unsigned char c) { return std::tolower(c); });
  return tail == ".png";
}

}  // namespace

void setPixelSource(PixelSource source) { g_source = std::move(source); }

std::filesystem::path defaultFolder() {
  // An unset, empty or relative value gives an empty path, which makes the caller fall through to
  // the next candidate.
  auto absoluteEnv = [](const char* name) -> std::filesystem::path {
    const char* v = std::getenv(name);
    if (!v || !*v) return {};
    std::filesystem::path p(v);
    return p.is_absolute() ? p : std::filesystem::path();
  };
  if (auto p = absoluteEnv("XDG_PICTURES_DIR"); !p.empty()) return p / "Kestrel";
  if (auto p = absoluteEnv("XDG_DATA_HOME"); !p.empty()) return p / "kestrel" / "captures";
  if (auto p = absoluteEnv("HOME"); !p.empty()) return p / ".local" / "share" / "kestrel" / "captures";
  return std::filesystem::path("captures");
}

std::filesystem::path folder() { return g_folder.empty() ? defaultFolder() : g_folder; }
void setFolder(std::filesystem::path dir) { g_folder = std::move(dir); }

// ".." is refused anywhere, so "a..b" fails too. A NUL is refused because fopen takes a C string
// and would end the name there.
bool validFileName(std::string_view name) {
  return !name.empty() && name.find('/') == std::string_view::npos && name.find('\\') == std::string_view::npos &&
         name.find('\0') == std::string_view::npos && name.find("..") == std::string_view::npos;
}

void drawHeadless(int width, int height, int superSize, std::vector<std::uint8_t>& rgba) {
  rgba.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
  Color clear(0, 0, 0, 1);
  if (Camera* cam = Camera::main()) clear = cam->backgroundColor;
  // Blends over what is already in the buffer, so the background must be painted before the
  // labels. White at 0.35 over black gives 89.
  auto put = [&](int x, int y, Color c, float alpha) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    std::uint8_t* p =
        &rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4];
    for (int i = 0; i < 3; ++i) p[i] = toByte((p[i] / 255.0f) * (1 - alpha) + c[i] * alpha);
    p[3] = 255;
  };
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) put(x, y, clear, 1);

  const float s = static_cast<float>(superSize);
  for (const gui::Label& l : gui::shownLabels()) {
    int x0 = static_cast<int>(l.rect.x * s), y0 = static_cast<int>(l.rect.y * s);
    int x1 = static_cast<int>((l.rect.x + l.rect.width) * s), y1 = static_cast<int>((l.rect.y + l.rect.height) * s);
    // Clipping comes before the edge test, so a label reaching past the screen still gets its
    // outline, along the picture's border.
    x0 = std::max(x0, 0), y0 = std::max(y0, 0), x1 = std::min(x1, width), y1 = std::min(y1, height);
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        // The outline is superSize pixels thick, one screen pixel at any factor: with factor 2 and
        // x0 = 10, columns 10 and 11 are edge.
        bool edge = x < x0 + superSize || x >= x1 - superSize || y < y0 + superSize || y >= y1 - superSize;
        put(x, y, l.style.color, edge ? 1.0f : 0.35f);
      }
  }
}

namespace {

// The picture at superSize times the screen, PNG-encoded; false (and an error line) when the
// size is refused or the pixels cannot be had.
bool encodedPicture(int superSize, std::vector<std::uint8_t>& png) {
  if (superSize < 1) {
    log::error(cat("Screen capture refused: size factor ", superSize, " is below 1"));
    return false;
  }
  const std::int64_t w = std::int64_t(screen::width()) * superSize, h = std::int64_t(screen::height()) * superSize;
  // Both limits are needed: 16384 x 16384 passes the side limit but holds 2^28 pixels, twice
  // kMaxPixels. Only after this test do the casts to int below keep their values.
  if (w < 1 || h < 1 || w > kMaxSide || h > kMaxSide || w * h > kMaxPixels) {
    log::error(cat("Screen capture refused: ", w, " x ", h, " pixels (", screen::width(), " x ", screen::height(),
                   " times ", superSize, ") is past the largest picture, ", kMaxSide, " on a side and ", kMaxPixels,
                   " pixels in all"));
    return false;
  }
  const int width = static_cast<int>(w), height = static_cast<int>(h);
  std::vector<std::uint8_t> rgba;
  if (g_source) {
    // The byte count is checked even when the source reports success, since the encoder reads
    // width * height * 4 bytes whatever the vector holds.
    if (!g_source(width, height, rgba) ||
        rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
      log::error(cat("Screen capture failed: the screen's pixels could not be read at ", width, " x ", height));
      return false;
    }
  } else {
    drawHeadless(width, height, superSize, rgba);
  }
  png.clear();
  auto append = [](void* out, void* data, int size) {
    auto* bytes = static_cast<std::vector<std::uint8_t>*>(out);
    bytes->insert(bytes->end(), static_cast<std::uint8_t*>(data), static_cast<std::uint8_t*>(data) + size);
  };
  // The last argument is the row stride in bytes; rows are tightly packed.
  if (!stbi_write_png_to_func(append, &png, width, height, 4, rgba.data(), width * 4)) {
    log::error(cat("Screen capture failed: the picture of ", width, " x ", height, " could not be encoded"));
    return false;
  }
  return true;
}

bool madeFolder(const std::filesystem::path& dir) {
  std::error_code ec;
  // A folder that already exists is no error here, so this can run before each write.
  std::filesystem::create_directories(dir, ec);
  if (ec) log::error(cat("Screen capture failed: cannot create the folder ", dir.string(), ": ", ec.message()));
  return !ec;
}

// Exists is kept apart from Failed so that a numbered capture can try the next number instead of
// giving up.
enum class Written { Ok, Exists, Failed };

// mode "wb" replaces a file of that name, "wbx" creates the file only if there is none.
Written writeFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes, const char* mode) {
  // Cleared so that an EEXIST left by an earlier call cannot be taken for this one's.
  errno = 0;
  std::FILE* f = std::fopen(path.c_str(), mode);
  if (!f) return errno == EEXIST ? Written::Exists : Written::Failed;
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // fclose stands first in the test so the file is closed even after a short write. Its result
  // counts as well, because buffered bytes may fail to reach the disk only then.
  if (std::fclose(f) != 0 || !ok) {
    std::error_code ec;
    std::filesystem::remove(path, ec);  // no half-written picture is left behind
    return Written::Failed;
  }
  return Written::Ok;
}

bool refusedName(const std::string& fileName) {
  if (validFileName(fileName)) return false;
  log::error(
      cat("Screen capture refused: \"", fileName, "\" is not a plain file name (no folders, no \"..\", not empty)"));
  return true;
}

}  // namespace

std::filesystem::path capture(const std::string& fileName, int superSize) {
  if (refusedName(fileName)) return {};
  std::vector<std::uint8_t> png;
  if (!encodedPicture(superSize, png)) return {};
  const std::filesystem::path dir = folder();
  if (!madeFolder(dir)) return {};
  std::filesystem::path path = dir / (endsWithPng(fileName) ? fileName : fileName + ".png");
  if (writeFile(path, png, "wb") != Written::Ok) {
    log::error(cat("Screen capture failed: cannot write ", path.string()));
    return {};
  }
  return path;
}

std::filesystem::path captureNumbered(const std::string& stem, int& next, int superSize) {
  // Tests the first name before the costly encoding; the loop checks each name again as the number
  // changes.
  if (refusedName(cat(stem, next, ".png"))) return {};
  std::vector<std::uint8_t> png;
  if (!encodedPicture(superSize, png)) return {};
  const std::filesystem::path dir = folder();
  if (!madeFolder(dir)) return {};
  // Worked out in 64 bits and capped at the largest int: with next at that value there is a single
  // try, and ++n in the loop cannot overflow.
  const std::int64_t last =
      std::min<std::int64_t>(std::int64_t(next) + kNumberedTries - 1, std::numeric_limits<int>::max());
  for (std::int64_t n = next; n <= last; ++n) {
    const std::string name = cat(stem, n, ".png");
    if (refusedName(name)) return {};
    const std::filesystem::path path = dir / name;
    std::error_code ec;
    // A name whose state cannot be read is passed over like a taken one.
    if (std::filesystem::exists(path, ec) || ec) continue;
    // The look above only saves attempts; this exclusive create decides who gets the name.
    const Written w = writeFile(path, png, "wbx");
    if (w == Written::Exists) continue;  // taken since the look
    if (w == Written::Failed) {
      log::error(cat("Screen capture failed: cannot write ", path.string()));
      return {};
    }
    // At the largest int next stays put, as n + 1 would not fit.
    next = static_cast<int>(n == std::numeric_limits<int>::max() ? n : n + 1);
    return path;
  }
  log::error(cat("Screen capture failed: no free name ", stem, "N.png in ", dir.string(), " from N = ", next, " on"));
  return {};
}

}  // namespace engine::screencapture
