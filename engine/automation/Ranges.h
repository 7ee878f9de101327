#pragma once
// The ranges of the numbers that a scenario line, a recording and the command line may hold,
// in one place, so that a scenario and a replay take exactly the same values:
//
//   if (!parseNumber(a[0], dx) || std::fabs(dx) > kMaxPointerMove) return why = "...", false;
namespace engine::automation {

// Pointer movement in one frame, and the pointer's place, in screen pixels either way.
inline constexpr double kMaxPointerMove = 100'000;
// A gamepad's axes: sticks -1..1, triggers 0..1 (the input model holds a trigger at 0 below it).
inline constexpr double kMinGamepadAxis = -1, kMaxGamepadAxis = 1;
// The frame time, in seconds: the window's frames stay within it, and a second of waiting
// runs at most 10000 frames.
inline constexpr double kMinFrameTime = 1e-4, kMaxFrameTime = 1;
// A side of the screen, in pixels.
inline constexpr long long kMaxScreenSide = 1 << 16;
// A scene's build index.
inline constexpr long long kMaxBuildIndex = 1'000'000;

}  // namespace engine::automation
