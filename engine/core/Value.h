#pragma once
// A dynamically typed value: what named fields hold and named operations take and return,
// for calls by name, the controls bound in the scenes and the automation interface.
#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class GameObject;
class Component;

struct EnumInfo {
  std::string name;
  std::vector<std::pair<std::string, int>> members;
  const char* nameOf(int v) const {
    for (auto& m : members)
      if (m.second == v) return m.first.c_str();
    return nullptr;
  }
  bool valueOf(const std::string& n, int& out) const {
    for (auto& m : members)
      if (m.first == n) {
        out = m.second;
        return true;
      }
    return false;
  }
};

template <class E>
struct EnumSlot {
  static inline const EnumInfo* info = nullptr;
};

struct EnumValue {
  int value = 0;
  const EnumInfo* info = nullptr;
};

struct Value;
using ValueList = std::vector<Value>;

struct Value {
  using Storage = std::variant<std::monostate, bool, std::int64_t, double, std::string, EnumValue, Ref<GameObject>,
                               Ref<Component>, ValueList>;
  Storage v;

  Value() = default;
  Value(bool b) : v(b) {}
  Value(int i) : v(static_cast<std::int64_t>(i)) {}
  Value(std::int64_t i) : v(i) {}
  Value(double d) : v(d) {}
  Value(float f) : v(static_cast<double>(f)) {}
  Value(const char* s) : v(std::string(s)) {}
  Value(std::string s) : v(std::move(s)) {}
  Value(EnumValue e) : v(e) {}
  Value(Ref<GameObject> o) : v(std::move(o)) {}
  Value(Ref<Component> c) : v(std::move(c)) {}
  Value(ValueList l) : v(std::move(l)) {}

  bool isNone() const { return std::holds_alternative<std::monostate>(v); }
  template <class T>
  bool is() const {
    return std::holds_alternative<T>(v);
  }
  template <class T>
  const T& as() const {
    return std::get<T>(v);
  }

  // Readable text of the value, for messages ("expected X, got Y").
  std::string describe() const;
};

}  // namespace engine
