#pragma once
// Every sound clip of the game, one row each in Clips.cpp: its name (which the desktop client
// makes the sound from, client/SoundBank.h) and its length in seconds. The scenes register
// them before they name a clip.
//
//   content::audio::registerClips();
//   src.clip = engine::audio::findClip("engine_note");
#include <span>
#include <string_view>

namespace content::audio {

struct ClipRow {
  std::string_view name;
  double seconds;
};

void registerClips();
std::span<const ClipRow> clips();  // the table

}  // namespace content::audio
