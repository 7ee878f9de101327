#pragma once
// The scenario language: a text file, one command a line, '#' starts a comment. Arguments are
// split at spaces; a double-quoted argument may hold spaces and the escapes \" \\ \n.
// Between commands the engine stands still. A failed expectation stops the run with
// "FILE:LINE: expected X, got Y" (exit 1); an unknown command or a malformed line stops it
// with the line (exit 2). The whole file is checked before anything runs: every command is a
// row of the command table (Commands.h), whose argument checks run as the file is read, and
// what only the world can tell (a `load` of a scene that is not in the build) is checked
// before the first line runs. A scenario file is read with a bound, kMaxScenarioBytes.
#include <cstddef>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace engine {
class World;
}

namespace engine::automation {

// The largest scenario file read: over a thousand times the longest of the game's tests, and a
// device that never ends (/dev/zero) is refused once past it.
inline constexpr std::size_t kMaxScenarioBytes = 16u << 20;

struct ScenarioLine {
  int number = 0;
  std::string text;
  std::vector<std::string> args;  // args[0] is the command
};

struct ParseResult {
  std::vector<ScenarioLine> lines;
  int errorLine = 0;  // 0: parsed
  std::string error;
};

// Splits one line into arguments; false (with why) when a quote is left open or an escape is unknown.
bool tokenize(const std::string& line, std::vector<std::string>& out, std::string& why);
ParseResult parseScenario(const std::string& text);

struct RunOptions {
  std::string fileName = "scenario";
  bool echo = false;      // print each command as it runs
  bool windowed = false;  // screenshots are possible
  // Told every line's words (the command first) before it runs: a recording keeps them.
  std::function<void(const std::vector<std::string>& args)> beforeCommand;
};

// Runs a parsed scenario in world; returns 0, 1 (failed expectation) or 2 (malformed).
// Messages go to err.
int runScenario(World& world, const ParseResult& parsed, const RunOptions& opts, std::ostream& err);
int runScenarioText(World& world, const std::string& text, const RunOptions& opts, std::ostream& err);

}  // namespace engine::automation
