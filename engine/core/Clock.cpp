/*
 * Turns calendar readings into seconds and back, and keeps the one clock the game reads. All clock
 * functions share a single state: either a set base that runs on with the world's unscaled time,
 * or the machine's local time plus an offset. Arithmetic happens on whole seconds, clamped to the
 * supported years, and is turned back into date fields at the end. Text is parsed by shape first
 * and by calendar second.
 */
#include "engine/core/Clock.h"

#include <cmath>
#include <cstdio>
#include <ctime>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {
namespace {
// Days from civil date (proleptic Gregorian), after H. Hinnant's well-known algorithm.
long long daysFromCivil(int y, int m, int d) {
  // Years are counted from March, so a leap day falls at the end of its year; January and February
  // belong to the year before.
  y -= m <= 2;
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  // Day of the March-based year: 1 March gives 0, 1 April (153 + 2) / 5 = 31, 1 January 306.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // For 1970-01-01: era 4, year 369 of it, day 135080 of it; 4 * 146097 + 135080 - 719468 = 0.
  return era * 146097 + static_cast<long long>(doe) - 719468;
}
void civilFromDays(long long z, int& y, int& m, int& d) {
  z += 719468;
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  // Takes the leap days out before dividing, so the last day of a leap year does not spill into
  // the next year.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long yy = static_cast<long long>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  // Month 0 is March here, so 10 and 11 are January and February, for which the next line gives
  // back the year.
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(yy + (m <= 2));
}

constexpr long long kFirstSecond = -62135596800LL;  // 0001-01-01 00:00:00
constexpr long long kLastSecond = 253402300799LL;   // 9999-12-31 23:59:59

long long clampSeconds(long long s) { return s < kFirstSecond ? kFirstSecond : s > kLastSecond ? kLastSecond : s; }
// a + b within the supported dates; both are already far inside the range of long long.
long long addSeconds(long long a, long long b) { return clampSeconds(clampSeconds(a) + clampSeconds(b)); }
// Whole seconds of a finite number of seconds, within the supported span.
long long wholeSeconds(double s) {
  // Limiting comes before the casts, since converting a double that long long cannot hold is
  // undefined.
  constexpr double kSpan = static_cast<double>(kLastSecond - kFirstSecond);
  if (!(s > -kSpan)) return static_cast<long long>(-kSpan);  // NaN lands here too
  if (s > kSpan) return static_cast<long long>(kSpan);
  // Rounds down, not towards zero: -0.5 becomes -1.
  return static_cast<long long>(std::floor(s));
}

bool leap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
int daysIn(int y, int m) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && leap(y) ? 29 : kDays[m - 1];
}

// With a base, the reading is the base plus the unscaled time passed since unscaledAtSet; without
// one, extraSeconds is added to the machine's time.
struct ClockState {
  std::optional<long long> base;  // set clock: seconds at the moment of setting
  double unscaledAtSet = 0;
  long long extraSeconds = 0;  // advances of the system clock
};
ClockState& state() {
  static ClockState s;
  return s;
}
// With no world the time reads 0, so a set clock stands still.
double unscaledNow() { return World::hasCurrent() ? World::current().time().unscaledTime : 0.0; }
}  // namespace

bool LocalDateTime::valid(int y, int mo, int d, int h, int mi, int s) {
  // The month is tested before daysIn uses it as an index into its table.
  return y >= 1 && y <= 9999 && mo >= 1 && mo <= 12 && d >= 1 && d <= daysIn(y, mo) && h >= 0 && h <= 23 && mi >= 0 &&
         mi <= 59 && s >= 0 && s <= 59;
}

long long LocalDateTime::toSeconds() const {
  return daysFromCivil(year, month, day) * 86400LL + hour * 3600LL + minute * 60LL + second;
}

LocalDateTime LocalDateTime::fromSeconds(long long s) {
  s = clampSeconds(s);
  LocalDateTime t;
  // Rounds the day down for times before 1970, so the remainder stays 0 to 86399: -1 gives day -1
  // and 86399, which is 1969-12-31 23:59:59.
  long long days = s >= 0 ? s / 86400 : -((-s + 86399) / 86400);
  long long rem = s - days * 86400;
  civilFromDays(days, t.year, t.month, t.day);
  t.hour = static_cast<int>(rem / 3600);
  t.minute = static_cast<int>((rem % 3600) / 60);
  t.second = static_cast<int>(rem % 60);
  return t;
}

std::string LocalDateTime::toString() const {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour, minute, second);
  return buf;
}

bool LocalDateTime::parse(const std::string& text, LocalDateTime& out) {
  // YYYY-MM-DD HH:MM:SS, every field its digits exactly.
  static constexpr char kForm[] = "dddd-dd-dd dd:dd:dd";
  // The terminating zero is not counted, leaving 19 characters; equal lengths also keep the loop
  // inside both strings.
  if (text.size() != sizeof kForm - 1) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool digit = text[i] >= '0' && text[i] <= '9';
    if (kForm[i] == 'd' ? !digit : text[i] != kForm[i]) return false;
  }
  auto num = [&](std::size_t at, std::size_t n) {
    int v = 0;
    for (std::size_t i = at; i < at + n; ++i) v = v * 10 + (text[i] - '0');
    return v;
  };
  LocalDateTime t{num(0, 4), num(5, 2), num(8, 2), num(11, 2), num(14, 2), num(17, 2)};
  if (!valid(t.year, t.month, t.day, t.hour, t.minute, t.second)) return false;
  // Written only once everything has passed, so a failed parse leaves out as it was.
  out = t;
  return true;
}

namespace clock {
LocalDateTime now() {
  auto& s = state();
  if (s.base) {
    // Frame times add up with rounding: 45 s of 1/60 s frames must read 45 s, not 44.999.
    return LocalDateTime::fromSeconds(addSeconds(*s.base, wholeSeconds(unscaledNow() - s.unscaledAtSet + 1e-6)));
  }
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  LocalDateTime l{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
  // Going through seconds also carries a leap second's 60 over into the next minute.
  return LocalDateTime::fromSeconds(addSeconds(l.toSeconds(), s.extraSeconds));
}
void set(const LocalDateTime& t) {
  auto& s = state();
  s.base = clampSeconds(t.toSeconds());
  s.unscaledAtSet = unscaledNow();
}
void advanceHours(double hours) {
  if (!std::isfinite(hours) || hours < 0 || hours > kMaxAdvanceHours) {
    log::error(cat("clock: cannot move the clock on by ", hours, " hours (0 to ", kMaxAdvanceHours, " hours)"));
    return;
  }
  auto& s = state();
  const long long seconds = wholeSeconds(hours * 3600.0);
  // A set clock has its base moved and keeps unscaledAtSet, so the time already run still counts.
  if (s.base)
    *s.base = addSeconds(*s.base, seconds);
  else
    s.extraSeconds = addSeconds(s.extraSeconds, seconds);
}
// Drops the set time and any earlier advances together.
void useSystem() { state() = ClockState{}; }
}  // namespace clock

}  // namespace engine
