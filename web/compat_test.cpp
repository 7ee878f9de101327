// The browser build's bridging headers (web/compat) give the standard's answers: the shortest
// text that reads back to the same number, fixed or scientific as the standard picks, and the
// general format read without the extras strtod allows. Run under node by the web tests; exit 0
// when every case holds, 1 (naming the case) otherwise.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <source_location>
#include <string>
#include <system_error>
#include <utility>

namespace {

// Checks add to this count through fail() instead of stopping the run, so one run reports each
// mismatch on stderr; main turns the total into the exit status at the end.
int failures = 0;

void fail(const std::string& what) {
  std::fprintf(stderr, "compat: %s\n", what.c_str());
  ++failures;
}

// F is deduced from the argument, so a float reaches the float overload of to_chars: 0.1f must
// give "0.1", where the same value widened to double would need many more digits.
template <class F>
void writes(F v, const char* expected) {
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  // to_chars writes no terminating null, so the text ends at r.ptr.
  const std::string got(buf, r.ptr);
  if (r.ec != std::errc() || got != expected) fail("to_chars gave '" + got + "', expected '" + expected + "'");
}

struct Read {
  const char* text;
  std::errc ec;
  double value;
  int used;  // characters read
};

}  // namespace

int main() {
  // The shorter of the fixed and scientific forms wins, and fixed wins a tie: 1e-4 gives "1e-04"
  // (5 characters) over "0.0001" (6), while 100.0 stays "100" over "1e+02". Negative zero keeps
  // its sign.
  const std::pair<double, const char*> doubles[] = {{0.5, "0.5"},
                                                    {100.0, "100"},
                                                    {1e20, "1e+20"},
                                                    {1e-4, "1e-04"},
                                                    {0.015, "0.015"},
                                                    {1.0 / 3, "0.3333333333333333"},
                                                    {123456789012345678.0, "123456789012345680"},
                                                    {-2.5, "-2.5"},
                                                    {1e-7, "1e-07"},
                                                    {0.1, "0.1"},
                                                    {60.0, "60"},
                                                    {1234.5, "1234.5"},
                                                    {1e16, "1e+16"},
                                                    {0.0, "0"},
                                                    {-0.0, "-0"},
                                                    {5e-324, "5e-324"},
                                                    {1.7976931348623157e308, "1.7976931348623157e+308"}};
  for (const auto& [v, text] : doubles) writes(v, text);
  const std::pair<float, const char*> floats[] = {
      {0.1f, "0.1"}, {16.6667f, "16.6667"}, {1e-5f, "1e-05"}, {3.4028235e38f, "3.4028235e+38"}};
  for (const auto& [v, text] : floats) writes(v, text);

  // "1234.5" needs six characters, so three cannot hold it.
  char small[3];
  if (std::to_chars(small, small + sizeof small, 1234.5).ec != std::errc::value_too_large)
    fail("to_chars into too small a buffer did not say so");

  // A leading plus, leading space or hex prefix is not part of the number here: "0x10" reads as 0
  // and stops at the x, one character used.
  const Read reads[] = {
      {"1.5", std::errc(), 1.5, 3},
      {"-2e3", std::errc(), -2000, 4},
      {"12abc", std::errc(), 12, 2},
      {"+1", std::errc::invalid_argument, 0, 0},
      {" 1", std::errc::invalid_argument, 0, 0},
      {"abc", std::errc::invalid_argument, 0, 0},
      {"", std::errc::invalid_argument, 0, 0},
      {"0x10", std::errc(), 0, 1},
      {"1e999", std::errc::result_out_of_range, 0, 5},
  };
  for (const Read& c : reads) {
    // No row expects -9, so finding it afterwards shows that a failed parse left v untouched.
    double v = -9;
    const auto r = std::from_chars(c.text, c.text + std::strlen(c.text), v);
    const int used = static_cast<int>(r.ptr - c.text);
    if (r.ec != c.ec) fail(std::string("from_chars '") + c.text + "': wrong error");
    // Value and length are compared only for rows that expect success; the out-of-range row is
    // checked by its error alone.
    if (c.ec == std::errc() && (v != c.value || used != c.used))
      fail(std::string("from_chars '") + c.text + "': wrong value or length");
    if (c.ec == std::errc::invalid_argument && (v != -9 || used != 0))
      fail(std::string("from_chars '") + c.text + "': changed the value");
  }
  float f = 0;
  const char* ft = "0.1";
  if (std::from_chars(ft, ft + 3, f).ec != std::errc() || f != 0.1f) fail("from_chars of a float");

  // The check below compares against __LINE__ - 1, so it must stay directly under this line; even
  // a comment between them would make it fail.
  const std::source_location here = std::source_location::current();
  if (here.line() != __LINE__ - 1 || std::strstr(here.file_name(), "compat_test.cpp") == nullptr)
    fail("source_location does not name this line");

  return failures == 0 ? 0 : 1;
}
