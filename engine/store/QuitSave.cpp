/*
 * Flushes once whatever the patience, then again every 100 ms until the store reports no problem
 * or time runs out; 2 seconds allow about 20 more tries.
 */
#include "engine/store/QuitSave.h"

#include <thread>

namespace engine {

std::string saveAtQuit(KeyValueStore& store, std::chrono::milliseconds patience) {
  constexpr auto kBetweenTries = std::chrono::milliseconds(100);
  const auto until = std::chrono::steady_clock::now() + patience;
  store.flush();
  std::string problem = store.saveProblem();
  while (!problem.empty() && std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(kBetweenTries);
    store.flush();
    problem = store.saveProblem();
  }
  return problem;
}

}  // namespace engine
