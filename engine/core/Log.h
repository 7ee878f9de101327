#pragma once
// The game's log: plain lines, warnings and errors. Every line is kept (tests and the
// scenario runner read them back); errors also go to stderr, and with echo on every line does.
#include <cstddef>
#include <deque>
#include <sstream>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Line, Warning, Error };

struct LogEntry {
  LogLevel level;
  std::string text;
};

namespace log {
void line(std::string_view text);
void warning(std::string_view text);
void error(std::string_view text);

const std::deque<LogEntry>& history();
bool contains(std::string_view text);  // some kept line contains text
void clear();
void setEcho(bool echo);          // print every line to stderr
void setErrorsToStderr(bool on);  // on by default
}  // namespace log

// Number formatting as a player reads it: 0.9 -> "0.9", 2.0 -> "2", 7 -> "7".
std::string toText(double v);
std::string toText(float v);
inline std::string toText(int v) { return std::to_string(v); }
inline std::string toText(long v) { return std::to_string(v); }
inline std::string toText(long long v) { return std::to_string(v); }
inline std::string toText(unsigned v) { return std::to_string(v); }
inline std::string toText(unsigned long v) { return std::to_string(v); }
inline std::string toText(bool v) { return v ? "True" : "False"; }
inline std::string toText(std::string_view v) { return std::string(v); }
inline std::string toText(const std::string& v) { return v; }
inline std::string toText(const char* v) { return v; }

// Joins its arguments as text: cat("Loading progress: ", 50, "%").
template <class... A>
std::string cat(const A&... a) {
  std::string out;
  ((out += toText(a)), ...);
  return out;
}

}  // namespace engine
