// The scenario's commands on the log:
//   expect-log TEXT, expect-no-log TEXT   some line since the start (or the last clear) contains TEXT
//   log-clear                             forgets the lines so far
#include "engine/automation/Commands.h"
#include "engine/core/Log.h"

namespace engine::automation {
namespace {

[[maybe_unused]] const bool kRegistered = addCommands({
    {.name = "expect-log",
     .minArgs = 1,
     .maxArgs = 1,
     .run =
         [](World&, const Args& a, std::string& message) {
           if (!log::contains(a[0])) return expected(message, "a log line containing \"" + a[0] + "\"", "none");
           return kOk;
         }},
    {.name = "expect-no-log",
     .minArgs = 1,
     .maxArgs = 1,
     .run =
         [](World&, const Args& a, std::string& message) {
           for (const auto& e : log::history())
             if (e.text.find(a[0]) != std::string::npos)
               return expected(message, "no log line containing \"" + a[0] + "\"", "\"" + e.text + "\"");
           return kOk;
         }},
    {.name = "log-clear",
     .run =
         [](World&, const Args&, std::string&) {
           log::clear();
           return kOk;
         }},
});

}  // namespace
}  // namespace engine::automation
