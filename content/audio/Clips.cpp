#include "content/audio/Clips.h"

#include <string_view>

#include "engine/audio/Audio.h"

namespace content::audio {
namespace {

// Loops (the engine, the tyres, the tracks) hold whole seconds or whole bars of their sound.
constexpr ClipRow kClips[] = {
    // The interface.
    {"ui_click", 0.15},
    {"button_click", 0.2},
    {"garage_zoom", 0.4},
    {"objective_achieved", 1.2},
    // The ride's countdown voice and the result jingles.
    {"countdown_three", 0.8},
    {"countdown_two", 0.8},
    {"countdown_one", 0.8},
    {"countdown_go", 0.8},
    {"level_complete", 2.5},
    {"level_failed", 2.5},
    // The cars.
    {"engine_note", 1.0},
    {"tyre_squeal", 1.0},
    {"nitrous_burst", 1.2},
    {"car_hit", 0.6},
    {"pickup", 0.5},
    {"explosion", 2.0},
    // The tracks' hazards.
    {"truck_crash", 1.2},
    {"civilian_hit", 1.0},
    // Background tracks: four for the menu, three for the rides.
    {"menu_track_0", 96},
    {"menu_track_1", 108},
    {"menu_track_2", 120},
    {"menu_track_3", 132},
    {"gameplay_track_1", 95},
    {"gameplay_track_2", 110},
    {"gameplay_track_3", 120},
};

}  // namespace

std::span<const ClipRow> clips() { return kClips; }

void registerClips() {
  for (const ClipRow& c : kClips) engine::audio::addClip(c.name, c.seconds);
}

}  // namespace content::audio
