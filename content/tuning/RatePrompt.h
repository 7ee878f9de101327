#pragma once
// The rate prompt over the ride's passed results.
#include <string_view>

namespace content::tuning {

// The game's store page, opened by the prompt's rate button (web or store links only).
inline constexpr std::string_view kRateStoreLink = "market://details?id=com.kestrel.drive";
// Asked on this pass of a run of the app (passes in a row), then every so many passes, until
// the player has rated.
inline constexpr int kAskFirstAtPass = 2;
inline constexpr int kAskAgainEvery = 5;
inline constexpr int kStars = 5;
inline constexpr std::string_view kThanks = "THANK YOU FOR RATING KESTREL!";

}  // namespace content::tuning
