/*
 * Turns argument text into typed values: the number readers accept a text only when parsing uses
 * it to the end, and the list reader and argValue get the same strictness by calling them.
 */
#include "engine/automation/Arguments.h"

#include <charconv>
#include <cmath>
#include <vector>

namespace engine::automation {

bool parseInt(const std::string& s, long long& out) {
  if (s.empty()) return false;
  auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  // A refused text may still have changed out: "12x" leaves 12 there.
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

bool parseNumber(const std::string& s, double& out) {
  if (s.empty()) return false;
  auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  // from_chars also reads "inf" and "nan", so isfinite has to turn them away.
  return r.ec == std::errc() && r.ptr == s.data() + s.size() && std::isfinite(out);
}

bool parseBool(const std::string& s, bool& out) {
  if (s == "true" || s == "True") return out = true, true;
  if (s == "false" || s == "False") return out = false, true;
  return false;
}

bool parseNumbers(const std::string& s, ValueList& out) {
  std::string text = s;
  if (text.size() >= 2 && text.front() == '[' && text.back() == ']') text = text.substr(1, text.size() - 2);
  for (char& c : text)
    if (c == ',') c = ' ';
  std::vector<double> numbers;
  std::size_t at = 0;
  while ((at = text.find_first_not_of(' ', at)) != std::string::npos) {
    // After the last number end is npos: substr clamps the length, and the next search from npos
    // finds nothing, ending the loop.
    std::size_t end = text.find(' ', at);
    double d;
    if (!parseNumber(text.substr(at, end - at), d)) return false;
    numbers.push_back(d);
    at = end;
  }
  if (numbers.empty()) return false;
  out.assign(numbers.begin(), numbers.end());
  return true;
}

bool oneOf(const std::string& s, std::initializer_list<const char*> words, std::string& why) {
  for (const char* w : words)
    if (s == w) return true;
  std::string list;
  std::size_t i = 0;
  for (const char* w : words) {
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
  // Integers go first because "3" would also read as a decimal; one too big for long long falls
  // through to parseNumber.
  if (parseInt(s, i)) return Value(static_cast<std::int64_t>(i));
  if (parseNumber(s, d)) return Value(d);
  if (parseBool(s, b)) return Value(b);
  return Value(s);
}

}  // namespace engine::automation
