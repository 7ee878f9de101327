#pragma once
// Reading a scenario command's arguments: whole numbers, decimals, true/false, one of a few
// words. Each reader takes the whole text or nothing ("12x" is not a number).
//
//   long long n;
//   if (!parseInt(args[0], n) || n < 0) return why = "frames needs a whole number >= 0", false;
#include <initializer_list>
#include <string>

#include "engine/core/Value.h"

namespace engine::automation {

bool parseInt(const std::string& s, long long& out);
bool parseNumber(const std::string& s, double& out);  // finite decimals only
bool parseBool(const std::string& s, bool& out);      // true/false (True/False too)
// A vector of finite decimals, apart by spaces or commas, with or without the brackets that
// `expect` shows it in: "0 -40 12" or "[0, -40, 12]".
bool parseNumbers(const std::string& s, ValueList& out);

// True when s is one of the words; otherwise why lists them ("on or off").
bool oneOf(const std::string& s, std::initializer_list<const char*> words, std::string& why);

// An argument as a dynamic value: integer, decimal, true/false, or string.
Value argValue(const std::string& s);

}  // namespace engine::automation
