#pragma once
// Which game this is: its version and the build id of the sources it was built from (the git
// commit, see scripts/build_id.cmake). Recordings carry both, and a replay refuses a
// recording made by another build, since the same input could play out differently there.
namespace engine::build {

const char* version();  // "1.0.0"
const char* id();       // "3f2a9c1d0b7e", "3f2a9c1d0b7e-modified" or "unknown"

}  // namespace engine::build
