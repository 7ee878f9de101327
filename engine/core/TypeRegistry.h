#pragma once
// The registry of named operations and fields. Each component type registers, in its own
// source file, the operations and fields the game calls by name, one short line each:
//
//   KESTREL_REGISTER(LoadMain) {
//     r.op(MEMBER(Skip))
//      .field(MEMBER(SplashImage))
//      .routine("Begin", &LoadMain::Load);
//   }
//
// MEMBER(x) registers the block's own member x under its own name, naming it once: it stands
// for `"x", &Self::x`, and inside the block `Self` is the type being registered. A member that
// goes by another name (or an overload picked with a cast, or a base's member) is written out
// in full, as the last line does.
//
// Calls by name after a delay, controls bound in scenes and the automation interface all go
// through it; game code names what it calls by the member (engine/core/MemberName.h), and the
// registry gives the name. An operation name may be registered more than once with different
// parameters; a call picks the first whose parameters fit its arguments.
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/MemberName.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Value.h"

namespace engine {

// Each entry can also tell, without a component, whether arguments fit it (fits, accepts):
// the scenario runner checks a line's arguments that way before anything of it runs.
using FitsFn = std::function<bool(const ValueList&)>;

struct OpOverload {
  // The exact number of arguments needed: a C++ default argument is not filled in for a shorter
  // list.
  std::size_t arity = 0;
  // false when the arguments do not fit this overload
  std::function<bool(Component&, const ValueList&, Value&)> fn;
  FitsFn fits;
};

struct FieldInfo {
  std::function<Value(Component&)> get;
  std::function<bool(Component&, const Value&)> set;  // empty for read-only
  std::function<bool(const Value&)> accepts;          // whether set would take the value
};

struct RoutineOverload {
  std::size_t arity = 0;
  // Gives nullopt when the arguments do not fit. Otherwise the routine's body has not begun, since
  // a Routine coroutine suspends at its start until it is resumed.
  std::function<std::optional<Routine>(Component&, const ValueList&)> make;
  FitsFn fits;
};

struct TypeInfo {
  std::string name;
  TypeInfo* const* baseSlot = nullptr;  // the base type's slot, read late (registration order is free)
  std::string primaryField;             // the side `expect` compares by default ("text" of a label, ...)
  // Overloads stay in registration order, which decides between two that both fit. The std::less<>
  // lets a string_view be looked up without building a string.
  std::map<std::string, std::vector<OpOverload>, std::less<>> ops;
  std::map<std::string, FieldInfo, std::less<>> fields;
  std::map<std::string, std::vector<RoutineOverload>, std::less<>> routines;
  std::vector<MemberName> members;               // the operations' and routines' members, with their names
  std::function<Component&(GameObject&)> addTo;  // adds a fresh one to an object (default constructible types)

  // Reads the slot anew at each call, so a base registered after this type is still found. Null
  // when there is no slot, or while the slot holds null.
  const TypeInfo* base() const { return baseSlot ? *baseSlot : nullptr; }
  bool isA(const TypeInfo* other) const;
  bool isA(std::string_view name) const;
  const std::vector<OpOverload>* findOp(std::string_view name) const;  // this type or a base
  const FieldInfo* findField(std::string_view name) const;
  const std::vector<RoutineOverload>* findRoutine(std::string_view name) const;
  std::string primary() const;
};

namespace types {
TypeInfo* find(std::string_view name);
TypeInfo& create(std::string name);
std::vector<const TypeInfo*> all();
}  // namespace types

// ---- conversions between C++ values and Value ----
template <class X, class = void>
struct Conv;

// Takes a bool or an integer, where 0 is false and other numbers are true. A double or a string
// does not fit.
template <>
struct Conv<bool> {
  static Value to(bool b) { return Value(b); }
  static bool from(const Value& v, bool& out) {
    if (v.is<bool>()) {
      out = v.as<bool>();
      return true;
    }
    if (v.is<std::int64_t>()) {
      out = v.as<std::int64_t>() != 0;
      return true;
    }
    return false;
  }
};

// Takes integers, whole-numbered doubles, enum values and bools (as 1 or 0). A string does not
// fit, even one made of digits.
template <class X>
struct Conv<X, std::enable_if_t<std::is_integral_v<X> && !std::is_same_v<X, bool>>> {
  static Value to(X x) { return Value(static_cast<std::int64_t>(x)); }
  // A number outside X's range does not fit (4294967301 is no 32-bit int, not 5).
  static bool from(const Value& v, X& out) {
    if (v.is<std::int64_t>()) {
      const std::int64_t i = v.as<std::int64_t>();
      if (!std::in_range<X>(i)) return false;
      out = static_cast<X>(i);
      return true;
    }
    if (v.is<double>()) {
      const double d = v.as<double>();
      // Within +-2^63 first: casting a larger double (or a NaN) to an integer is undefined.
      if (!(d >= -9223372036854775808.0 && d < 9223372036854775808.0)) return false;
      const auto i = static_cast<std::int64_t>(d);
      // The round trip refuses fractions: 2.5 becomes 2, which differs from 2.5, while 3.0 becomes
      // 3 and passes.
      if (static_cast<double>(i) != d || !std::in_range<X>(i)) return false;
      out = static_cast<X>(i);
      return true;
    }
    if (v.is<EnumValue>()) {
      out = static_cast<X>(v.as<EnumValue>().value);
      return true;
    }
    if (v.is<bool>()) {
      out = v.as<bool>() ? 1 : 0;
      return true;
    }
    return false;
  }
};

// Takes doubles and integers, so 3 fits a float parameter; bools, enum values and strings do not.
template <class X>
struct Conv<X, std::enable_if_t<std::is_floating_point_v<X>>> {
  static Value to(X x) { return Value(static_cast<double>(x)); }
  // Finite numbers within X's range only.
  static bool from(const Value& v, X& out) {
    double d;
    if (v.is<double>())
      d = v.as<double>();
    else if (v.is<std::int64_t>())
      d = static_cast<double>(v.as<std::int64_t>());
    else
      return false;
    // The comparison is made in double, before narrowing: 1e39 is refused for a float, whose
    // largest value is about 3.4e38, where the cast below could not represent it.
    if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<X>::max())) return false;
    out = static_cast<X>(d);
    return true;
  }
};

// Only a string fits. Numbers are not turned into text, so overloads taking a string and an int
// under one name stay distinct.
template <>
struct Conv<std::string> {
  static Value to(const std::string& s) { return Value(s); }
  static bool from(const Value& v, std::string& out) {
    if (v.is<std::string>()) {
      out = v.as<std::string>();
      return true;
    }
    return false;
  }
};

// An enum can be given as an enum value, as an integer or by a member's name.
template <class E>
struct Conv<E, std::enable_if_t<std::is_enum_v<E>>> {
  static Value to(E e) { return Value(EnumValue{static_cast<int>(e), EnumSlot<E>::info}); }
  static bool from(const Value& v, E& out) {
    if (v.is<EnumValue>()) {
      out = static_cast<E>(v.as<EnumValue>().value);
      return true;
    }
    if (v.is<std::int64_t>()) {
      // EnumValue carries an int, so an integer outside int's range is refused before the cast.
      if (!std::in_range<int>(v.as<std::int64_t>())) return false;
      out = static_cast<E>(v.as<std::int64_t>());
      return true;
    }
    // Names work only after registerEnum has filled the slot. Before that, or for an unknown name,
    // the string does not fit.
    if (v.is<std::string>() && EnumSlot<E>::info) {
      int x;
      if (EnumSlot<E>::info->valueOf(v.as<std::string>(), x)) {
        out = static_cast<E>(x);
        return true;
      }
    }
    return false;
  }
};

// No value is accepted as an empty reference, so a call can pass "no object" on purpose.
template <>
struct Conv<Ref<GameObject>> {
  static Value to(const Ref<GameObject>& r) { return Value(r); }
  static bool from(const Value& v, Ref<GameObject>& out) {
    if (v.is<Ref<GameObject>>()) {
      out = v.as<Ref<GameObject>>();
      return true;
    }
    if (v.isNone()) {
      out.reset();
      return true;
    }
    return false;
  }
};

template <>
struct Conv<GameObject*> {
  static Value to(GameObject* o) { return Value(Ref<GameObject>(o)); }
  static bool from(const Value& v, GameObject*& out) {
    // A reference to a destroyed object still fits and gives null, just as no value does, so the
    // member called must be ready for null.
    if (v.is<Ref<GameObject>>()) {
      out = v.as<Ref<GameObject>>().get();
      return true;
    }
    if (v.isNone()) {
      out = nullptr;
      return true;
    }
    return false;
  }
};

template <class U>
struct Conv<Ref<U>, std::enable_if_t<std::is_base_of_v<Component, U>>> {
  static Value to(const Ref<U>& r) { return Value(Ref<Component>(r)); }
  static bool from(const Value& v, Ref<U>& out) {
    if (v.is<Ref<Component>>()) {
      // The cast comes back empty in two cases: the component is not a U, or it is already
      // destroyed. The next line tells them apart.
      out = v.as<Ref<Component>>().template as<U>();
      // A live component of another type does not fit, which lets a later overload be tried. A
      // destroyed one fits and reads as empty.
      return out.live() || !v.as<Ref<Component>>().live();
    }
    if (v.isNone()) {
      out.reset();
      return true;
    }
    return false;
  }
};

// Conversion goes through the Ref form, so a pointer parameter accepts exactly what a reference
// parameter does. On failure out keeps its old value.
template <class U>
struct Conv<U*, std::enable_if_t<std::is_base_of_v<Component, U>>> {
  static Value to(U* p) { return Value(Ref<Component>(static_cast<Component*>(p))); }
  static bool from(const Value& v, U*& out) {
    Ref<U> r;
    if (!Conv<Ref<U>>::from(v, r)) return false;
    out = r.get();
    return true;
  }
};

// Takes a list of exactly three numbers, integers and doubles mixed: {1, 2.5, 3} fits, {1, 2} does
// not.
template <>
struct Conv<Vec3> {
  static Value to(Vec3 p) { return Value(ValueList{Value(p.x), Value(p.y), Value(p.z)}); }
  static bool from(const Value& v, Vec3& out) {
    if (!v.is<ValueList>() || v.as<ValueList>().size() != 3) return false;
    auto& l = v.as<ValueList>();
    return Conv<float>::from(l[0], out.x) && Conv<float>::from(l[1], out.y) && Conv<float>::from(l[2], out.z);
  }
};

// The length is checked exactly, so an operation overloaded on Vec2 and Vec3 is chosen by the
// length of the list: {4, 5} can only be the Vec2.
template <>
struct Conv<Vec2> {
  static Value to(Vec2 p) { return Value(ValueList{Value(p.x), Value(p.y)}); }
  static bool from(const Value& v, Vec2& out) {
    if (!v.is<ValueList>() || v.as<ValueList>().size() != 2) return false;
    auto& l = v.as<ValueList>();
    return Conv<float>::from(l[0], out.x) && Conv<float>::from(l[1], out.y);
  }
};

template <>
struct Conv<Vec4> {
  static Value to(Vec4 p) { return Value(ValueList{Value(p.x), Value(p.y), Value(p.z), Value(p.w)}); }
  static bool from(const Value& v, Vec4& out) {
    if (!v.is<ValueList>() || v.as<ValueList>().size() != 4) return false;
    auto& l = v.as<ValueList>();
    return Conv<float>::from(l[0], out.x) && Conv<float>::from(l[1], out.y) && Conv<float>::from(l[2], out.z) &&
           Conv<float>::from(l[3], out.w);
  }
};

// Each element goes through its own Conv, so lists nest: a vector of Vec2 takes {{0, 1}, {2, 3}}.
// An empty list gives an empty vector.
template <class X>
struct Conv<std::vector<X>> {
  static Value to(const std::vector<X>& xs) {
    ValueList l;
    l.reserve(xs.size());
    for (const auto& x : xs) l.push_back(Conv<X>::to(x));
    return Value(std::move(l));
  }
  static bool from(const Value& v, std::vector<X>& out) {
    if (!v.is<ValueList>()) return false;
    // Filled aside and moved to out only when all elements fit, so one bad element leaves out as
    // it was.
    std::vector<X> r;
    for (const auto& e : v.as<ValueList>()) {
      X x{};
      if (!Conv<X>::from(e, x)) return false;
      r.push_back(std::move(x));
    }
    out = std::move(r);
    return true;
  }
};

// Values that have no meaningful dynamic form (textures, callbacks, ...) convert to nothing.
template <class X>
concept Convertible = requires(const X& x, const Value& v, X& o) {
  { Conv<X>::to(x) } -> std::same_as<Value>;
  { Conv<X>::from(v, o) } -> std::same_as<bool>;
};

namespace detail {
// Drops references and const, so an argument for a const std::string& parameter is held as a
// std::string of its own during the call.
template <class X>
using Bare = std::remove_cvref_t<X>;

template <class... A, std::size_t... I>
bool unpack(const ValueList& args, std::tuple<Bare<A>...>& t, std::index_sequence<I...>) {
  return (Conv<Bare<A>>::from(args[I], std::get<I>(t)) && ...);
}
// A rehearsal of the call: the arguments are converted into a tuple that is then thrown away. It
// uses the same size test and unpack as the real call, so the two agree on what fits.
template <class... A>
bool fits(const ValueList& args) {
  if (args.size() != sizeof...(A)) return false;
  std::tuple<Bare<A>...> t;
  return unpack<A...>(args, t, std::index_sequence_for<A...>{});
}
// The same rehearsal for a single value, converted into a temporary so that no component is
// needed.
template <class X>
bool accepts(const Value& v) {
  X x{};
  return Conv<X>::from(v, x);
}
}  // namespace detail

// Fills one TypeInfo through chained calls. The stored functions capture the member pointer and
// not the Reflect, so it can be a local of registerType and be gone long before they are called.
template <class T>
class Reflect {
 public:
  explicit Reflect(TypeInfo& info) : info_(info) {}

  template <class R, class C, class... A>
  Reflect& op(std::string_view name, R (C::*fn)(A...)) {
    // A member inherited from a base has a pointer of the base's class, so C may differ from T.
    // Members of an unrelated class are stopped here, because the stored function casts to T.
    static_assert(std::is_base_of_v<C, T>);
    // Appended rather than replaced: registering a name again adds an overload, tried after the
    // earlier ones.
    info_.ops[std::string(name)].push_back({sizeof...(A),
                                            [fn](Component& c, const ValueList& args, Value& out) {
                                              return invoke<R, A...>(static_cast<T&>(c), fn, args, out);
                                            },
                                            &detail::fits<A...>});
    info_.members.push_back(MemberName::of(MemberKind::Op, name, fn));
    return *this;
  }
  // A const member function has a different pointer type, so it needs this twin of op; the entry
  // it makes is used in the same way.
  template <class R, class C, class... A>
  Reflect& op(std::string_view name, R (C::*fn)(A...) const) {
    static_assert(std::is_base_of_v<C, T>);
    info_.ops[std::string(name)].push_back({sizeof...(A),
                                            [fn](Component& c, const ValueList& args, Value& out) {
                                              return invoke<R, A...>(static_cast<const T&>(c), fn, args, out);
                                            },
                                            &detail::fits<A...>});
    info_.members.push_back(MemberName::of(MemberKind::Op, name, fn));
    return *this;
  }

  template <class F, class C>
  Reflect& field(std::string_view name, F C::*member) {
    static_assert(std::is_base_of_v<C, T>);
    FieldInfo f;
    // A convertible field is read and written in place on the component, with accepts giving set's
    // answer beforehand.
    if constexpr (Convertible<F>) {
      f.get = [member](Component& c) { return Conv<F>::to(static_cast<T&>(c).*member); };
      f.set = [member](Component& c, const Value& v) { return Conv<F>::from(v, static_cast<T&>(c).*member); };
      f.accepts = &detail::accepts<F>;
    } else {
      // The name stays known but reads as an empty value. With set and accepts left empty, callers
      // must test them before calling.
      f.get = [](Component&) { return Value(); };
    }
    // Assigned, not appended: a field name registered twice on one type keeps the last entry,
    // unlike an operation name.
    info_.fields[std::string(name)] = std::move(f);
    return *this;
  }

  // A static field, read and written through any component of the type.
  template <class F>
  Reflect& staticField(std::string_view name, F* var) {
    FieldInfo f;
    // The component is ignored, as the variable is shared by all of them. Unlike field, this does
    // not compile for a type without a Conv.
    f.get = [var](Component&) { return Conv<F>::to(*var); };
    f.set = [var](Component&, const Value& v) { return Conv<F>::from(v, *var); };
    f.accepts = &detail::accepts<F>;
    info_.fields[std::string(name)] = std::move(f);
    return *this;
  }

  // A property: read through a getter, written through a setter (or read-only).
  template <class G, class C>
  Reflect& prop(std::string_view name, G (C::*getter)() const) {
    using X = detail::Bare<G>;
    // With set and accepts left empty, the property is read-only.
    FieldInfo f;
    f.get = [getter](Component& c) { return Conv<X>::to((static_cast<T&>(c).*getter)()); };
    info_.fields[std::string(name)] = std::move(f);
    return *this;
  }
  // The getter's and setter's types may differ, such as a getter returning const std::string&
  // beside a setter taking std::string. Reading converts by the first, writing and accepts by the
  // second.
  template <class G, class S, class C, class D>
  Reflect& prop(std::string_view name, G (C::*getter)() const, void (D::*setter)(S)) {
    using X = detail::Bare<G>;
    using Y = detail::Bare<S>;
    FieldInfo f;
    f.get = [getter](Component& c) { return Conv<X>::to((static_cast<T&>(c).*getter)()); };
    f.set = [setter](Component& c, const Value& v) {
      // Converted into a local first, so the setter runs only for a value that fits and its side
      // effects do not happen on a refusal.
      Y y{};
      if (!Conv<Y>::from(v, y)) return false;
      (static_cast<T&>(c).*setter)(y);
      return true;
    };
    f.accepts = &detail::accepts<Y>;
    info_.fields[std::string(name)] = std::move(f);
    return *this;
  }

  // Like op, but the Routine itself is handed back to the caller, who has to keep it: destroying a
  // Routine destroys its coroutine.
  template <class C, class... A>
  Reflect& routine(std::string_view name, Routine (C::*fn)(A...)) {
    info_.routines[std::string(name)].push_back({sizeof...(A),
                                                 [fn](Component& c, const ValueList& args) -> std::optional<Routine> {
                                                   if (args.size() != sizeof...(A)) return std::nullopt;
                                                   std::tuple<detail::Bare<A>...> t;
                                                   if (!detail::unpack<A...>(args, t, std::index_sequence_for<A...>{}))
                                                     return std::nullopt;
                                                   // The tuple ends with this call while the routine
                                                   // goes on. Parameters taken by value are copied into
                                                   // the coroutine's own frame and so outlive it.
                                                   return std::apply(
                                                       [&](auto&&... a) { return (static_cast<T&>(c).*fn)(a...); }, t);
                                                 },
                                                 &detail::fits<A...>});
    info_.members.push_back(MemberName::of(MemberKind::Routine, name, fn));
    return *this;
  }

  // Stores the name alone, without looking it up, so it may come before or after the field's own
  // line. A type that sets none uses its nearest base's.
  Reflect& primary(std::string_view field) {
    info_.primaryField = std::string(field);
    return *this;
  }

 private:
  // Returns false, with the member not called and out untouched, when the count or a type does not
  // fit; the caller can then try the next overload. True means the member ran.
  template <class R, class... A, class Self, class Fn>
  static bool invoke(Self& self, Fn fn, const ValueList& args, Value& out) {
    if (args.size() != sizeof...(A)) return false;
    std::tuple<detail::Bare<A>...> t;
    if (!detail::unpack<A...>(args, t, std::index_sequence_for<A...>{})) return false;
    if constexpr (std::is_void_v<R>) {
      // The arguments are passed as named values, so reference parameters bind to the tuple's
      // slots, which live until the call returns.
      std::apply([&](auto&&... a) { (self.*fn)(a...); }, t);
      out = Value();
    } else if constexpr (Convertible<detail::Bare<R>>) {
      out = Conv<detail::Bare<R>>::to(std::apply([&](auto&&... a) { return (self.*fn)(a...); }, t));
    } else {
      // A result with no dynamic form is dropped, but the call still counts as made and gives an
      // empty value.
      std::apply([&](auto&&... a) { (void)(self.*fn)(a...); }, t);
      out = Value();
    }
    return true;
  }
  TypeInfo& info_;
};

// Runs once for each registering block. The bool it returns is there so that a static variable's
// initializer can make the call.
template <class T, class Base = void>
bool registerType(const char* name, void (*reflect)(Reflect<T>&)) {
  TypeInfo& info = types::create(name);
  // Takes the slot's address and not its content, which may still be null if the base's source
  // file is initialized later.
  if constexpr (!std::is_void_v<Base>) info.baseSlot = &TypeSlot<Base>::info;
  // Other types leave addTo empty, so it must be tested before it is called.
  if constexpr (std::is_default_constructible_v<T>)
    info.addTo = [](GameObject& o) -> Component& { return o.addComponent<T>(); };
  // Links the C++ type to its TypeInfo; types derived from T reach their base's members through
  // this slot.
  TypeSlot<T>::info = &info;
  Reflect<T> r(info);
  reflect(r);
  return true;
}

template <class E>
bool registerEnum(const char* name, std::vector<std::pair<std::string, int>> members) {
  // Each enum type E has its own static here, so the address put in the slot stays valid. A second
  // call for the same E replaces its name and members.
  static EnumInfo info;
  info.name = name;
  info.members = std::move(members);
  EnumSlot<E>::info = &info;
  return true;
}

}  // namespace engine

// The block is the body of a member function of a small local struct, so that `Self` names T there.
#define KESTREL_REGISTER_IMPL(T, BASE)                                   \
  namespace {                                                            \
  struct KestrelReflect_##T {                                            \
    using Self = T;                                                      \
    static void reflect(::engine::Reflect<T>& r);                        \
  };                                                                     \
  }                                                                      \
  [[maybe_unused]] static const bool kestrelRegistered_##T =             \
      ::engine::registerType<T, BASE>(#T, &KestrelReflect_##T::reflect); \
  void KestrelReflect_##T::reflect([[maybe_unused]] ::engine::Reflect<T>& r)

// Registers component type T under its own name; the block that follows lists its members.
#define KESTREL_REGISTER(T) KESTREL_REGISTER_IMPL(T, void)
// The same for a type whose base type's members should be found through it.
#define KESTREL_REGISTER_DERIVED(T, BASE) KESTREL_REGISTER_IMPL(T, BASE)
// Inside a KESTREL_REGISTER block: the member x of the type being registered, under the name "x".
#define MEMBER(x) #x, &Self::x
