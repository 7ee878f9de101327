/*
 * Turns the current screen into a PNG on disk. capture checks the name and the size factor first,
 * then fills one RGBA buffer, either from the installed pixel source or from drawHeadless, and
 * lastly creates the folder and writes the file, so a refused request leaves nothing on disk. The
 * pixel source and the folder are process-wide settings that stay until they are set again, and
 * access to them is not locked.
 */
#include "engine/services/ScreenCapture.h"

#include <algorithm>
#include <cstdlib>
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

// Rounds to the nearest step after clamping: 0.5 gives 127.5 + 0.5 = 128, and 1.2 gives 255
// instead of wrapping round.
std::uint8_t toByte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

bool endsWithPng(std::string_view s) {
  if (s.size() < 4) return false;
  // The lowering works on a copy of the last four characters, so "Shot.PNG" matches and keeps its
  // spelling. The unsigned char parameter matters because std::tolower is undefined for most
  // negative values.
  std::string tail(s.substr(s.size() - 4));
  std::transform(tail.begin(), tail.end(), tail.begin(), [](unsigned char c) { return std::tolower(c); });
  return tail == ".png";
}

}  // namespace

void setPixelSource(PixelSource source) { g_source = std::move(source); }

std::filesystem::path defaultFolder() {
  auto absoluteEnv = [](const char* name) -> std::filesystem::path {
    const char* v = std::getenv(name);
    // An unset, empty or relative value counts as missing and the search moves on to the next
    // variable; the last fallback alone depends on the working directory.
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

bool validFileName(std::string_view name) {
  // The ".." test looks anywhere in the name, so "a..b" is refused too. A NUL is refused because
  // the writer gets the path as a C string, which would end there.
  return !name.empty() && name.find('/') == std::string_view::npos && name.find('\\') == std::string_view::npos &&
         name.find('\0') == std::string_view::npos && name.find("..") == std::string_view::npos;
}

void drawHeadless(int width, int height, int superSize, std::vector<std::uint8_t>& rgba) {
  rgba.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
  Color clear(0, 0, 0, 1);
  if (Camera* cam = Camera::main()) clear = cam->backgroundColor;
  // Blends c over the pixel by alpha, without using c's own alpha, and leaves the pixel opaque. A
  // channel of 1 at 0.35 over black gives 89.25 + 0.5, stored as 89.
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
    // Clipping before the loops keeps a large or off-screen label from costing time outside the
    // picture. The edge test below uses the clipped box, so a label cut off by the picture's
    // border still gets an outline there.
    x0 = std::max(x0, 0), y0 = std::max(y0, 0), x1 = std::min(x1, width), y1 = std::min(y1, height);
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        // The outline is superSize pixels thick, one screen unit: at factor 2 a box from 20 to 60
        // has its side edges at 20, 21, 58 and 59.
        bool edge = x < x0 + superSize || x >= x1 - superSize || y < y0 + superSize || y >= y1 - superSize;
        put(x, y, l.style.color, edge ? 1.0f : 0.35f);
      }
  }
}

std::filesystem::path capture(const std::string& fileName, int superSize) {
  if (!validFileName(fileName)) {
    log::error(
        cat("Screen capture refused: \"", fileName, "\" is not a plain file name (no folders, no \"..\", not empty)"));
    return {};
  }
  if (superSize < 1) {
    log::error(cat("Screen capture refused: size factor ", superSize, " is below 1"));
    return {};
  }
  const int width = screen::width() * superSize;
  const int height = screen::height() * superSize;
  std::vector<std::uint8_t> rgba;
  if (g_source) {
    // The size is checked as well as the result, because the PNG writer reads width * height * 4
    // bytes whatever the buffer holds.
    if (!g_source(width, height, rgba) ||
        rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
      log::error(cat("Screen capture failed: the screen's pixels could not be read at ", width, " x ", height));
      return {};
    }
  } else {
    drawHeadless(width, height, superSize, rgba);
  }

  std::filesystem::path dir = folder();
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    log::error(cat("Screen capture failed: cannot create the folder ", dir.string(), ": ", ec.message()));
    return {};
  }
  std::filesystem::path path = dir / (endsWithPng(fileName) ? fileName : fileName + ".png");
  if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4)) {
    log::error(cat("Screen capture failed: cannot write ", path.string()));
    return {};
  }
  return path;
}

}  // namespace engine::screencapture
