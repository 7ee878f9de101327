#pragma once
// The scenario's names for values in the scene: TYPE[#K].FIELD[[K]][.SUFFIX...]. TYPE#K is the
// K-th component of TYPE (from 0; those on active objects first), FIELD[K] entry K of a list
// field, and each suffix picks a side of the reference before it: `.text`, `.active`,
// `.enabled`, `.fill`, `.interactable`, `.name`, or any field of a component on the object
// referred to.
//
//   Path p;
//   if (!parsePath("gameplayController.timer.text", p, why)) ...   // when the file is read
//   Value v;
//   int rc = resolve(world, p, v, why);                                // kOk, kFailed or kMalformed
//   if (rc == kOk && matches(settle(v), "Time Left\n00 : 30")) ...
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Value.h"

namespace engine {
class World;
class Component;
class GameObject;
}  // namespace engine

namespace engine::automation {

struct Path {
  std::string type;
  int k = 0;
  std::string op;                    // the first name: a field, or an operation for `call`
  std::optional<std::size_t> index;  // [K] on the first name
  std::vector<std::string> rest;     // the suffixes
};

// Splits the text; false (and why) when it is not of that form or TYPE is not a registered type.
bool parsePath(const std::string& text, Path& p, std::string& why);

// The component the path starts at, or none.
Component* component(World& world, const Path& p);
// "TYPE" or "TYPE#K", for messages.
std::string describeComponent(const Path& p);

// The value the path names.
int resolve(World& world, const Path& p, Value& out, std::string& why);
// What a value compares as: an object its active state, a component its primary side,
// anything else itself.
Value settle(const Value& v);
// Whether the value equals the expected text: numbers within 1e-4, bools, strings,
// enumerations by member name or value; "none" (or "null") for nothing or an empty reference.
bool matches(const Value& actual, const std::string& expected);
// Writes text into the value the path names, shaped like its current value.
int write(World& world, const Path& p, const std::string& text, std::string& why);

// The first component on the object that shows a text, or none.
Component* textComponent(GameObject& o);

}  // namespace engine::automation
