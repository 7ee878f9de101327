// The scenario's commands on scenes and time:
//   load NAME | load INDEX   a plain load; runs until that scene is active and one frame of it has run
//   frames N                 runs N frames
//   wait S                   runs frames until S seconds of unscaled time have passed
//   expect-scene NAME|INDEX  the active scene
//   expect-timescale V       the global time scale
//   activate TYPE            shows the object carrying the first component of TYPE, and its
//                            parents, as a control of the scene would
#include <cmath>
#include <vector>

#include "engine/automation/Arguments.h"
#include "engine/automation/Commands.h"
#include "engine/automation/Ranges.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace engine::automation {
namespace {

constexpr int kMaxLoadFrames = 10000;

bool wholeNumber(const Args& a, std::string& why) {
  long long n;
  if (!parseInt(a[0], n) || n < 0 || n > 100'000'000)
    return why = "frames needs a whole number from 0 to 100000000", false;
  return true;
}

// The longest wait: about eleven days of game time, far past any ride, and it ends.
constexpr double kMaxWaitSeconds = 1'000'000;

bool seconds(const Args& a, std::string& why) {
  double d;
  if (!parseNumber(a[0], d) || d < 0 || d > kMaxWaitSeconds)
    return why = "wait needs seconds from 0 to " + std::to_string(static_cast<long>(kMaxWaitSeconds)), false;
  return true;
}

bool timeScale(const Args& a, std::string& why) {
  double d;
  if (!parseNumber(a[0], d) || d < 0 || d > 100) return why = "expect-timescale needs a number from 0 to 100", false;
  return true;
}

// A scene by name, or by a build index that fits (4294967296 is not scene 0).
bool sceneName(const std::string& cmd, const Args& a, std::string& why) {
  const std::string& t = a[0];
  const std::size_t digitsFrom = !t.empty() && (t[0] == '-' || t[0] == '+') ? 1 : 0;
  const bool numeric = t.size() > digitsFrom && t.find_first_not_of("0123456789", digitsFrom) == std::string::npos;
  long long i;
  if (t.empty() || (numeric && !(parseInt(t, i) && i >= 0 && i <= kMaxBuildIndex)))
    return why = cmd + " needs a scene name or a build index from 0 to " + std::to_string(kMaxBuildIndex), false;
  return true;
}

bool typeName(const Args& a, std::string& why) {
  if (!types::find(a[0])) return why = "unknown component type '" + a[0] + "'", false;
  return true;
}

// A scene the load can reach: one of the world's, so that a misspelt name stops the file before
// anything of it runs.
bool sceneInBuild(const World& w, const Args& a, std::string& why) {
  long long idx;
  const SceneDef* def = parseInt(a[0], idx) ? w.scenes().find(static_cast<int>(idx)) : w.scenes().find(a[0]);
  return def || (why = "scene '" + a[0] + "' is not in the build", false);
}

int load(World& w, const Args& a, std::string& message) {
  const std::string& target = a[0];
  long long idx;
  bool byIndex = parseInt(target, idx);
  const SceneDef* def = byIndex ? w.scenes().find(static_cast<int>(idx)) : w.scenes().find(target);
  if (!def) {
    byIndex ? w.loadScene(static_cast<int>(idx)) : w.loadScene(target);  // the engine's error line
    return message = "scene '" + target + "' is not in the build", kFailed;
  }
  w.loadScene(def->buildIndex);
  for (int i = 0; i < kMaxLoadFrames; ++i) {
    w.step();
    if (w.activeScene() == def && !w.sceneChangePending()) {
      w.step();
      return kOk;
    }
  }
  return message = "scene '" + target + "' never became active", kFailed;
}

[[maybe_unused]] const bool kRegistered = addCommands({
    {.name = "load",
     .minArgs = 1,
     .maxArgs = 1,
     .check = [](const Args& a, std::string& why) { return sceneName("load", a, why); },
     .run = load,
     .checkInWorld = sceneInBuild},
    {.name = "frames",
     .minArgs = 1,
     .maxArgs = 1,
     .check = wholeNumber,
     .run =
         [](World& w, const Args& a, std::string&) {
           long long n;
           parseInt(a[0], n);
           w.frames(static_cast<int>(n));
           return kOk;
         }},
    {.name = "wait",
     .minArgs = 1,
     .maxArgs = 1,
     .check = seconds,
     .run =
         [](World& w, const Args& a, std::string&) {
           double d;
           parseNumber(a[0], d);
           const double until = w.time().unscaledTime + d;
           while (w.time().unscaledTime + 1e-9 < until) w.step();
           return kOk;
         }},
    {.name = "expect-scene",
     .minArgs = 1,
     .maxArgs = 1,
     .check = [](const Args& a, std::string& why) { return sceneName("expect-scene", a, why); },
     .run =
         [](World& w, const Args& a, std::string& message) {
           long long i;
           const bool ok = parseInt(a[0], i) ? w.activeSceneIndex() == i : w.activeSceneName() == a[0];
           if (!ok)
             return expected(message, "scene " + a[0],
                             "\"" + w.activeSceneName() + "\" (" + std::to_string(w.activeSceneIndex()) + ")");
           return kOk;
         }},
    {.name = "expect-timescale",
     .minArgs = 1,
     .maxArgs = 1,
     .check = timeScale,
     .run =
         [](World& w, const Args& a, std::string& message) {
           double d;
           parseNumber(a[0], d);
           if (std::fabs(w.time().timeScale - d) > 1e-4)
             return expected(message, "time scale " + a[0], toText(w.time().timeScale));
           return kOk;
         }},
    {.name = "activate",
     .minArgs = 1,
     .maxArgs = 1,
     .check = typeName,
     .run =
         [](World& w, const Args& a, std::string& message) {
           Component* c = w.findByTypeName(a[0]);
           if (!c) return message = "no component " + a[0] + " to activate", kFailed;
           std::vector<GameObject*> chain;
           for (GameObject* o = &c->gameObject(); o; o = o->parent()) chain.push_back(o);
           for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->setActive(true);
           return kOk;
         }},
});

}  // namespace
}  // namespace engine::automation
