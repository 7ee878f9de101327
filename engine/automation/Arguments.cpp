/*
 * Strict readers built on std::from_chars, which ignores the locale and reports where it stopped,
 * so leftover text can be refused.
 */
#include "engine/automation/Arguments.h"

#include <charconv>
#include <cmath>

namespace engine::automation {

bool parseInt(const std::string& s, long long& out) {
  if (s.empty()) return false;
  auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

bool parseNumber(const std::string& s, double& out) {
  if (s.empty()) return false;
  auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  // from_chars also reads "inf" and "nan"; isfinite turns them away.
  return r.ec == std::errc() && r.ptr == s.data() + s.size() && std::isfinite(out);
}

bool parseBool(const std::string& s, bool& out) {
  if (s == "true" || s == "True") return out = true, true;
  if (s == "false" || s == "False") return out = false, true;
  return false;
}

bool oneOf(const std::string& s, std::initializer_list<const char*> words, std::string& why) {
  for (const char* w : words)
    if (s == w) return true;
  std::string list;
  std::size_t i = 0;
  for (const char* w : words) {
    // For three words, i = 1 adds ", " and i = 2 adds " or ", giving "a, b or c".
    if (i > 0) list += i + 1 == words.size() ? " or " : ", ";
    list += w;
    ++i;
  }
  why = "'" + s + "' is not " + list;
  return false;
}

Value argValue(const std::string& s) {
  long long i;
  double d;
  bool b;
  // Integers go first because parseNumber would take them as well: "3" becomes an integer, "3.0" a
  // double.
  if (parseInt(s, i)) return Value(static_cast<std::int64_t>(i));
  if (parseNumber(s, d)) return Value(d);
  if (parseBool(s, b)) return Value(b);
  return Value(s);
}

}  // namespace engine::automation
