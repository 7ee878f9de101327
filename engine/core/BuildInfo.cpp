/*
 * Hands out the version and build id, fixed at compile time.
 */
#include "engine/core/BuildInfo.h"

#include "BuildId.h"

namespace engine::build {

const char* version() { return KESTREL_VERSION; }
const char* id() { return KESTREL_BUILD_ID; }

}  // namespace engine::build
