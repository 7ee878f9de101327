#pragma once
// The developers' tools in every playable scene: the frame-time overlay (hidden until its key
// is pressed) and the screenshot key (keypad Enter, in developer mode only).
#include <string_view>

namespace content::tuning {

inline constexpr std::string_view kOverlayKey = "tab";
inline constexpr int kScreenshotSize = 6;  // times the screen resolution, 1 to 8
inline constexpr std::string_view kScreenshotStem = "Screenshot_";

}  // namespace content::tuning
