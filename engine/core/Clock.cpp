#include "engine/core/Clock.h"

#include <cmath>
#include <cstdio>
#include <ctime>
#include <optional>

#include "engine/core/World.h"

namespace engine {
namespace {
// Days from civil date (proleptic Gregorian), after H. Hinnant's well-known algorithm.
long long daysFromCivil(int y, int m, int d) {
  y -= m <= 2;
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<long long>(doe) - 719468;
}
void civilFromDays(long long z, int& y, int& m, int& d) {
  z += 719468;
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long yy = static_cast<long long>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(yy + (m <= 2));
}

struct ClockState {
  std::optional<long long> base;  // set clock: seconds at the moment of setting
  double unscaledAtSet = 0;
  double extraHours = 0;          // advances of the system clock
};
ClockState& state() {
  static ClockState s;
  return s;
}
double unscaledNow() { return World::hasCurrent() ? World::current().time().unscaledTime : 0.0; }
}  // namespace

long long LocalDateTime::toSeconds() const {
  return daysFromCivil(year, month, day) * 86400LL + hour * 3600LL + minute * 60LL + second;
}

LocalDateTime LocalDateTime::fromSeconds(long long s) {
  LocalDateTime t;
  long long days = s >= 0 ? s / 86400 : -((-s + 86399) / 86400);
  long long rem = s - days * 86400;
  civilFromDays(days, t.year, t.month, t.day);
  t.hour = static_cast<int>(rem / 3600);
  t.minute = static_cast<int>((rem % 3600) / 60);
  t.second = static_cast<int>(rem % 60);
  return t;
}

std::string LocalDateTime::toString() const {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour, minute, second);
  return buf;
}

bool LocalDateTime::parse(const std::string& text, LocalDateTime& out) {
  LocalDateTime t;
  char tail = 0;
  if (std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &t.year, &t.month, &t.day, &t.hour, &t.minute,
                  &t.second, &tail) != 6)
    return false;
  if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > 31 || t.hour < 0 || t.hour > 23 || t.minute < 0 ||
      t.minute > 59 || t.second < 0 || t.second > 60)
    return false;
  out = t;
  return true;
}

namespace clock {
LocalDateTime now() {
  auto& s = state();
  if (s.base) {
    // Frame times add up with rounding: 45 s of 1/60 s frames must read 45 s, not 44.999.
    return LocalDateTime::fromSeconds(*s.base + static_cast<long long>(std::floor(unscaledNow() - s.unscaledAtSet + 1e-6)));
  }
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  LocalDateTime l{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
  return LocalDateTime::fromSeconds(l.toSeconds() + static_cast<long long>(s.extraHours * 3600.0));
}
void set(const LocalDateTime& t) {
  auto& s = state();
  s.base = t.toSeconds();
  s.unscaledAtSet = unscaledNow();
}
void advanceHours(double hours) {
  auto& s = state();
  if (s.base)
    *s.base += static_cast<long long>(hours * 3600.0);
  else
    s.extraHours += hours;
}
void useSystem() { state() = ClockState{}; }
}  // namespace clock

}  // namespace engine
