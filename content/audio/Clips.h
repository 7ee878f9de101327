#pragma once
// Every sound clip of the game, one row each in Clips.cpp: its name (which the desktop client
// makes the sound from, client/SoundBank.h) and its length in seconds. The scenes register
// them before they name a clip.
//
//   content::audio::registerClips();
//   src.clip = engine::audio::findClip("engine_note");
namespace content::audio {

void registerClips();

}  // namespace content::audio
