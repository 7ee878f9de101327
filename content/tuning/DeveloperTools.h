#pragma once
// The developers' tools in every playable scene: the frame-time overlay (hidden until its key
// is pressed) and the screenshot key (keypad Enter).
#include <string_view>

namespace content::tuning {

inline constexpr std::string_view kOverlayKey = "tab";
inline constexpr int kScreenshotSize = 6;  // times the screen resolution
inline constexpr std::string_view kScreenshotStem = "Screenshot_";

}  // namespace content::tuning
