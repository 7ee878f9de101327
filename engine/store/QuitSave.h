#pragma once
// The last save when the game quits: everything written is flushed; a store that cannot save
// (its commits fail: a full disk) is tried again for a moment, since the disk may have room
// again by then, before the loss is told to the caller.
#include <chrono>
#include <string>

#include "engine/store/KeyValueStore.h"

namespace engine {

// Empty when every change reached the file; otherwise why not (the store's saveProblem()).
std::string saveAtQuit(KeyValueStore& store, std::chrono::milliseconds patience = std::chrono::seconds(2));

}  // namespace engine
