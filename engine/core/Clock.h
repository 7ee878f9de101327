#pragma once
// The local date and time as the game sees it. Normally the machine's local clock; a test
// or scenario can set it, after which it runs on with the engine's unscaled time, so runs
// are repeatable.
//
// Dates run from 0001-01-01 00:00:00 to 9999-12-31 23:59:59: no arithmetic on them can
// overflow, a clock moved past either end stays there, and text that is not such a date
// (a 30 February, a 25th hour, trailing characters) is not read as one.
#include <string>

namespace engine {

struct LocalDateTime {
  int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
  // Seconds since 1970-01-01 00:00:00 of this wall-clock reading (no time zone applied).
  long long toSeconds() const;
  // The reading of s seconds since 1970-01-01 00:00:00, kept within the years 1 to 9999.
  static LocalDateTime fromSeconds(long long s);
  // "YYYY-MM-DD HH:MM:SS"
  std::string toString() const;
  // Parses exactly "YYYY-MM-DD HH:MM:SS" naming a real date and time; false otherwise.
  static bool parse(const std::string& text, LocalDateTime& out);
  static bool valid(int year, int month, int day, int hour, int minute, int second);
};

namespace clock {
// The longest single move of the clock: a hundred years.
inline constexpr double kMaxAdvanceHours = 24.0 * 365 * 100;

LocalDateTime now();
void set(const LocalDateTime& t);  // fixes the clock at t (it then runs on with unscaled time)
// Moves the clock forward (a set clock or the real one) by 0 to kMaxAdvanceHours; other
// numbers (negative, not finite, too large) write an error line and change nothing.
void advanceHours(double hours);
void useSystem();  // back to the machine's clock
}  // namespace clock

}  // namespace engine
