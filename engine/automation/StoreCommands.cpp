// The scenario's commands on the key-value store:
//   store-int KEY V, store-string KEY V, store-flush          write it
//   expect-int KEY V, expect-string KEY V, expect-no-key KEY   read it (integers with default 0)
#include <cstdint>
#include <limits>

#include "engine/automation/Arguments.h"
#include "engine/automation/Commands.h"
#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"

namespace engine::automation {
namespace {

// The check shared by store-int and expect-int. It parses into a wider type first and then
// compares with the 32-bit limits, so 2147483648 is refused with a message in why instead of being
// cut down later. It reads a[1] directly, which is why both commands ask for two arguments.
bool int32Value(const std::string& cmd, const Args& a, std::string& why) {
  long long i;
  if (!parseInt(a[1], i) || i < std::numeric_limits<std::int32_t>::min() ||
      i > std::numeric_limits<std::int32_t>::max())
    return why = cmd + " needs a 32-bit integer value", false;
  return true;
}

// Drops parseInt's result because int32Value has already judged the same text as the command's
// check. Used on unchecked text, the cast would narrow an oversized number without a word.
std::int32_t int32Of(const std::string& s) {
  long long i = 0;
  parseInt(s, i);
  return static_cast<std::int32_t>(i);
}

// The commands are added as this constant is initialised; nothing here reads it afterwards.
[[maybe_unused]] const bool kRegistered = addCommands({
    {.name = "store-int",
     .minArgs = 2,
     .maxArgs = 2,
     .check = [](const Args& a, std::string& why) { return int32Value("store-int", a, why); },
     .run =
         [](World& w, const Args& a, std::string&) {
           w.store().setInt(a[0], int32Of(a[1]));
           return kOk;
         }},
    {.name = "store-string",
     .minArgs = 2,
     .maxArgs = 2,
     .run =
         [](World& w, const Args& a, std::string&) {
           w.store().setString(a[0], a[1]);
           return kOk;
         }},
    {.name = "store-flush",
     .run =
         [](World& w, const Args&, std::string&) {
           w.store().flush();
           return kOk;
         }},
    {.name = "expect-int",
     .minArgs = 2,
     .maxArgs = 2,
     .check = [](const Args& a, std::string& why) { return int32Value("expect-int", a, why); },
     .run =
         [](World& w, const Args& a, std::string& message) {
           // With 0 as the default, expecting 0 also passes for a key that was never stored;
           // expect-no-key tells the two apart.
           const std::int32_t got = w.store().getInt(a[0], 0);
           if (got != int32Of(a[1])) return expected(message, "\"" + a[0] + "\" = " + a[1], std::to_string(got));
           return kOk;
         }},
    {.name = "expect-string",
     .minArgs = 2,
     .maxArgs = 2,
     .run =
         [](World& w, const Args& a, std::string& message) {
           const std::string got = w.store().getString(a[0], "");
           // The quotes round both values make stray spaces visible in the message.
           if (got != a[1]) return expected(message, "\"" + a[0] + "\" = \"" + a[1] + "\"", "\"" + got + "\"");
           return kOk;
         }},
    {.name = "expect-no-key",
     .minArgs = 1,
     .maxArgs = 1,
     .run =
         [](World& w, const Args& a, std::string& message) {
           // Asks for presence, not value: a key stored as 0 fails here.
           if (w.store().hasKey(a[0])) return expected(message, "no key \"" + a[0] + "\"", "the key is stored");
           return kOk;
         }},
});

}  // namespace
}  // namespace engine::automation
