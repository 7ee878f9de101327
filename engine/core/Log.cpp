/*
 * Keeps a bounded in-memory history of log entries and turns numbers into text for messages.
 * Lines, warnings and errors all go through add, which stores the entry and may print it; the
 * history readers look at that same deque. It and the print flags have no lock, so calls must not
 * overlap between threads.
 */
#include "engine/core/Log.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace engine {
namespace {
// A long session logs a lot (progress lines every frame); keep the newest lines only.
constexpr std::size_t kKeep = 200000;
std::deque<LogEntry>& entries() {
  static std::deque<LogEntry> e;
  return e;
}
bool g_echo = false;
bool g_errorsToStderr = true;

void add(LogLevel level, std::string_view text) {
  auto& e = entries();
  if (e.size() >= kKeep) e.pop_front();
  e.push_back({level, std::string(text)});
  if (g_echo || (level == LogLevel::Error && g_errorsToStderr)) {
    const char* prefix = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
    // A string_view need not end in a zero byte, so its length is passed along with the pointer.
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(text.size()), text.data());
  }
}
}  // namespace

namespace log {
void line(std::string_view text) { add(LogLevel::Line, text); }
void warning(std::string_view text) { add(LogLevel::Warning, text); }
void error(std::string_view text) { add(LogLevel::Error, text); }
const std::deque<LogEntry>& history() { return entries(); }
bool contains(std::string_view text) {
  for (const auto& e : entries())
    if (e.text.find(text) != std::string::npos) return true;
  return false;
}
void clear() { entries().clear(); }
void setEcho(bool echo) { g_echo = echo; }
void setErrorsToStderr(bool on) { g_errorsToStderr = on; }
}  // namespace log

std::string toText(double v) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

// Kept apart from the double form so the digits are the shortest for a float: 0.1f gives "0.1",
// where widening it to double would give "0.10000000149011612".
std::string toText(float v) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

}  // namespace engine
