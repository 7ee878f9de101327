#pragma once
// Screen capture: saves what the screen shows as a PNG file in the capture folder.
//
// The folder is a setting of the app (never taken from outside input); by default
// $XDG_PICTURES_DIR/Kestrel when that is set, otherwise $XDG_DATA_HOME/kestrel/captures or
// ~/.local/share/kestrel/captures. File names are plain names inside that folder: a name that
// is empty, holds a path separator or "..", is refused with an error line. ".png" is added
// when the name does not end in it.
//
// The picture is the screen's size times superSize on each side, at most kMaxSide pixels on a
// side and kMaxPixels in all (the sizes are worked out in 64 bits, so no factor overflows
// them): a larger one is refused with an error line before anything is allocated. The bound
// keeps one picture to 512 MiB of pixels, which any machine the game runs on can hold, and
// 16384 is the largest picture a graphics card commonly draws. The desktop client installs
// a pixel source that reads back its frame; without one (headless) the picture is drawn from
// the model: the main camera's background colour with the immediate-mode labels of the last
// shown frame as tinted, outlined boxes.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::screencapture {

// Fills rgba with width * height pixels of 4 bytes, the top row first; false when it cannot.
using PixelSource = std::function<bool(int width, int height, std::vector<std::uint8_t>& rgba)>;
void setPixelSource(PixelSource source);  // empty: the headless picture

std::filesystem::path defaultFolder();
std::filesystem::path folder();
void setFolder(std::filesystem::path dir);  // empty: back to the default

bool validFileName(std::string_view name);

inline constexpr int kMaxSide = 16384;
inline constexpr std::int64_t kMaxPixels = std::int64_t(1) << 27;

// Writes the picture, in place of a file of that name (a scenario's screenshot names its own
// file); returns the file's path, or an empty path (and an error line) when the name or size
// is refused or the file could not be written. superSize must be at least 1.
std::filesystem::path capture(const std::string& fileName, int superSize = 1);

// Writes the picture under a new name, never in place of a file: stem + n + ".png" for the
// first n from `next` on whose file does not exist yet. The file is created only if no file of
// that name exists at that moment, so not even a capture another copy of the game writes at
// the same time is replaced. On success `next` becomes n + 1; an empty path and an error line
// as capture, also when none of the next kNumberedTries numbers is free (`next` unchanged).
inline constexpr int kNumberedTries = 10000;
std::filesystem::path captureNumbered(const std::string& stem, int& next, int superSize = 1);

// The headless picture at the given size (what capture writes without a pixel source).
void drawHeadless(int width, int height, int superSize, std::vector<std::uint8_t>& rgba);

}  // namespace engine::screencapture
