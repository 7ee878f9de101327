#pragma once
// The nitrous: a boost pushes the player car along the world's +Z with a force of 5000 for 4
// seconds, draining the gauge by 0.005 a physics step (200 steps drain a full gauge); a pickup
// appears 80 units ahead of the car every 15 seconds. The nitrous object's own boost
// (`audios.StartNos`) multiplies the car's velocity by 1.5 and shows the flame for 2 seconds.
#include "game/gameplay/NitrousRules.h"

namespace content::tuning {

inline constexpr game::NitrousBoost kNitrousBoost{.force = 5000, .gaugeDrainPerStep = 0.005f, .seconds = 4};

inline constexpr game::NitrousPickups kNitrousPickups{
    .every = 15, .ahead = 80, .velocityBoost = 1.5f, .flameSeconds = 2};

}  // namespace content::tuning
