#pragma once
// The local date and time as the game sees it. Normally the machine's local clock; a test
// or scenario can set it, after which it runs on with the engine's unscaled time, so runs
// are repeatable.
#include <string>

namespace engine {

struct LocalDateTime {
  int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
  // Seconds since 1970-01-01 00:00:00 of this wall-clock reading (no time zone applied).
  long long toSeconds() const;
  static LocalDateTime fromSeconds(long long s);
  // "YYYY-MM-DD HH:MM:SS"
  std::string toString() const;
  // Parses "YYYY-MM-DD HH:MM:SS"; false when the text is not such a date.
  static bool parse(const std::string& text, LocalDateTime& out);
};

namespace clock {
LocalDateTime now();
void set(const LocalDateTime& t);      // fixes the clock at t (it then runs on with unscaled time)
void advanceHours(double hours);       // moves the clock forward (a set clock or the real one)
void useSystem();                      // back to the machine's clock
}  // namespace clock

}  // namespace engine
