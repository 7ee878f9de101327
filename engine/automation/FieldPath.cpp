/*
 * Turns dotted text such as "TYPE#1.field[2].text" into a Path and follows it through the
 * registered type information to read, compare or write a value in a running world. parsePath
 * needs only the type registry, so it can run before any object exists, while resolve and write
 * look the component up on each call and keep nothing between calls. Each suffix is one step
 * through a reference: resolve takes them all, and write resolves all but the last, then sets that
 * one on the object it reached.
 */
#include "engine/automation/FieldPath.h"

#include <cmath>
#include <utility>

#include "engine/automation/Arguments.h"
#include "engine/automation/Commands.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace engine::automation {
namespace {

// The object and component a reference value points at (a component's object too).
std::pair<GameObject*, Component*> referred(const Value& v) {
  if (v.is<Ref<GameObject>>()) return {v.as<Ref<GameObject>>().get(), nullptr};
  // A reference with no target, or a value that is no reference, gives a null object, which
  // callers test before using either pointer.
  if (v.is<Ref<Component>>())
    if (Component* c = v.as<Ref<Component>>().get()) return {&c->gameObject(), c};
  return {nullptr, nullptr};
}

// One suffix step on a reference.
int side(Value& v, const std::string& s, std::string& why) {
  auto [obj, comp] = referred(v);
  if (!obj) return why = "'." + s + "' of " + v.describe(), kFailed;
  // The built-in names are tested before registered fields, so a component's own field called
  // "active", "name" or "enabled" cannot be reached as a suffix.
  if (s == "active") return v = Value(obj->activeSelf()), kOk;
  if (s == "name") return v = Value(obj->name()), kOk;
  if (s == "enabled") {
    if (!comp) return why = "'.enabled' of a scene object", kMalformed;
    return v = Value(comp->enabled()), kOk;
  }
  auto fieldOn = [&](Component* c) -> const FieldInfo* {
    return c && c->typeInfo() ? c->typeInfo()->findField(s) : nullptr;
  };
  // The referred component answers first, then the object's components in order; a reference to
  // one component can thus read a field held only by a neighbour on the same object.
  if (const FieldInfo* f = fieldOn(comp)) return v = f->get(*comp), kOk;
  for (const auto& c : obj->components())
    if (const FieldInfo* f = fieldOn(c.get())) return v = f->get(*c), kOk;
  return why = "no field '" + s + "' on \"" + obj->name() + "\"", kMalformed;
}

// A value for writing, shaped like the current one.
Value shaped(const Value& current, const std::string& text) {
  long long i;
  double d;
  bool b;
  // Text stays text even when it looks like a number, so "007" is not turned into 7.
  if (current.is<std::string>()) return Value(text);
  if (current.is<bool>() && parseBool(text, b)) return Value(b);
  if (current.is<std::int64_t>() && parseInt(text, i)) return Value(static_cast<std::int64_t>(i));
  if (current.is<double>() && parseNumber(text, d)) return Value(d);
  ValueList numbers;
  // The count must equal the current list's: "0 -40 12" fits a list of three, while two numbers
  // fall through to argValue.
  if (current.is<ValueList>() && parseNumbers(text, numbers) && numbers.size() == current.as<ValueList>().size())
    return Value(std::move(numbers));  // a vector: "0 -40 12"
  if (current.is<EnumValue>()) {
    auto ev = current.as<EnumValue>();
    int x;
    // A number is taken as the enumeration's value without looking up a member; other text is
    // tried as a member name, and failing that is passed on as text for the field's setter to
    // judge.
    if (parseInt(text, i)) return Value(EnumValue{static_cast<int>(i), ev.info});
    if (ev.info && ev.info->valueOf(text, x)) return Value(EnumValue{x, ev.info});
    return Value(text);
  }
  // Text that does not parse as the current type also lands here, leaving it to the setter to
  // accept or refuse it.
  return argValue(text);
}

}  // namespace

bool parsePath(const std::string& s, Path& p, std::string& why) {
  std::vector<std::string> seg;
  std::string cur;
  int depth = 0;
  for (char c : s) {
    if (c == '[') ++depth;
    if (c == ']') --depth;
    // Dots inside brackets do not split, so the brackets stay whole within their segment for the
    // index parsing below.
    if (c == '.' && depth == 0) {
      seg.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  seg.push_back(cur);
  if (seg.size() < 2 || seg[0].empty() || seg[1].empty()) {
    why = "expected TYPE.NAME, got '" + s + "'";
    return false;
  }
  p.type = seg[0];
  // "Button#2" becomes type "Button" with k 2; without '#', k keeps its default of 0.
  if (auto h = p.type.find('#'); h != std::string::npos) {
    long long k;
    if (!parseInt(p.type.substr(h + 1), k) || k < 0 || k > 1'000'000) {
      why = "bad component number in '" + seg[0] + "'";
      return false;
    }
    p.k = static_cast<int>(k);
    p.type = p.type.substr(0, h);
  }
  p.op = seg[1];
  if (auto b = p.op.find('['); b != std::string::npos) {
    long long k;
    // For "items[12]", b is 5 and the size 9, so the substring starts at 6 and is 9 - 5 - 2 = 2
    // characters long. Testing for the closing bracket first keeps that length from wrapping below
    // zero.
    if (p.op.back() != ']' || !parseInt(p.op.substr(b + 1, p.op.size() - b - 2), k) || k < 0) {
      why = "bad index in '" + seg[1] + "'";
      return false;
    }
    p.index = static_cast<std::size_t>(k);
    p.op = p.op.substr(0, b);
  }
  for (std::size_t i = 2; i < seg.size(); ++i) {
    if (seg[i].empty()) {
      why = "empty name in '" + s + "'";
      return false;
    }
    p.rest.push_back(seg[i]);
  }
  // Success guarantees a registered type, which lets the commands' checks dereference
  // types::find(p.type) without a null test.
  if (!types::find(p.type)) {
    why = "unknown component type '" + p.type + "'";
    return false;
  }
  return true;
}

Component* component(World& world, const Path& p) { return world.findByTypeName(p.type, p.k); }

std::string describeComponent(const Path& p) { return p.type + (p.k ? "#" + std::to_string(p.k) : ""); }

int resolve(World& world, const Path& p, Value& v, std::string& why) {
  Component* c = component(world, p);
  if (!c) return why = "no component " + describeComponent(p), kFailed;
  const FieldInfo* f = c->typeInfo()->findField(p.op);
  if (!f) return why = p.type + " has no field " + p.op, kMalformed;
  v = f->get(*c);
  if (p.index) {
    if (!v.is<ValueList>()) return why = p.op + " is not a list", kMalformed;
    const auto& l = v.as<ValueList>();
    // Past the end is kFailed rather than kMalformed because the length depends on the running
    // scene, not on how the path is written.
    if (*p.index >= l.size())
      return why =
                 p.op + "[" + std::to_string(*p.index) + "] is past the end (" + std::to_string(l.size()) + " entries)",
             kFailed;
    // The entry is copied out first because l can refer to storage inside v, which the assignment
    // replaces.
    Value e = l[*p.index];
    v = std::move(e);
  }
  for (const auto& s : p.rest) {
    int rc = side(v, s, why);
    if (rc != kOk) return rc;
  }
  return kOk;
}

// Takes one step only, and returns an empty reference unchanged so that matches can still compare
// it with "none".
Value settle(const Value& v) {
  if (v.is<Ref<GameObject>>()) {
    auto* o = v.as<Ref<GameObject>>().get();
    return o ? Value(o->activeSelf()) : v;
  }
  if (v.is<Ref<Component>>()) {
    auto* c = v.as<Ref<Component>>().get();
    if (c && c->typeInfo()) {
      std::string p = c->typeInfo()->primary();
      if (const FieldInfo* f = p.empty() ? nullptr : c->typeInfo()->findField(p)) return f->get(*c);
    }
  }
  return v;
}

bool matches(const Value& actual, const std::string& exp) {
  if (actual.is<std::string>()) return actual.as<std::string>() == exp;
  if (actual.is<bool>()) {
    bool b;
    long long i;
    if (parseBool(exp, b)) return actual.as<bool>() == b;
    // Integers also work for a bool: 1 equals true, 0 equals false, and 2 equals neither.
    if (parseInt(exp, i)) return (actual.as<bool>() ? 1 : 0) == i;
    return false;
  }
  if (actual.is<std::int64_t>() || actual.is<double>()) {
    double e;
    if (!parseNumber(exp, e)) return false;
    double a = actual.is<double>() ? actual.as<double>() : static_cast<double>(actual.as<std::int64_t>());
    // With a value of 0.33333, "0.3333" matches (0.00003 apart) but "0.333" does not (0.00033
    // apart).
    return std::fabs(a - e) <= 1e-4;
  }
  if (actual.is<EnumValue>()) {
    const auto& ev = actual.as<EnumValue>();
    long long i;
    if (parseInt(exp, i)) return ev.value == i;
    const char* n = ev.info ? ev.info->nameOf(ev.value) : nullptr;
    return n && exp == n;
  }
  // Nothing, or a reference to something destroyed or never set.
  const bool empty = actual.isNone() || (actual.is<Ref<GameObject>>() && !actual.as<Ref<GameObject>>().live()) ||
                     (actual.is<Ref<Component>>() && !actual.as<Ref<Component>>().live());
  if (empty) return exp == "none" || exp == "null";
  return actual.describe() == exp;
}

int write(World& world, const Path& p, const std::string& text, std::string& why) {
  Component* c = component(world, p);
  if (!c) return why = "no component " + describeComponent(p), kFailed;
  if (p.rest.empty() && !p.index) {
    const FieldInfo* f = c->typeInfo()->findField(p.op);
    if (!f) return why = p.type + " has no field " + p.op, kMalformed;
    if (!f->set) return why = p.type + "." + p.op + " is read-only", kMalformed;
    if (!f->set(*c, shaped(f->get(*c), text))) return why = "cannot write '" + text + "' to " + p.op, kMalformed;
    return kOk;
  }
  // Follow the path to its last reference, then write the last side there.
  Path head = p;
  // For "TYPE.label.text", head keeps "TYPE.label" and last is "text". With an index and no
  // suffix, last stays empty and is refused below, after resolve has reported any missing
  // component or index past the end.
  std::string last = head.rest.empty() ? std::string() : head.rest.back();
  if (!head.rest.empty()) head.rest.pop_back();
  Value v;
  int rc = resolve(world, head, v, why);
  if (rc != kOk) return rc;
  if (last.empty()) return why = "cannot write into a list entry", kMalformed;
  auto [obj, comp] = referred(v);
  if (!obj) return why = "cannot write '." + last + "' of " + v.describe(), kFailed;
  bool b;
  if (last == "active") {
    if (!parseBool(text, b)) return why = "active takes true or false", kMalformed;
    obj->setActive(b);
    return kOk;
  }
  if (last == "enabled") {
    if (!comp || !parseBool(text, b)) return why = "enabled takes true or false on a component", kMalformed;
    comp->setEnabled(b);
    return kOk;
  }
  if (last == "name") {
    obj->setName(text);
    return kOk;
  }
  // Returns -1 only when the component lacks the field, which lets the search go on. A field that
  // refuses the write ends it with kMalformed, so the text never lands on a later component
  // instead. This relies on the result codes not being negative.
  auto trySet = [&](Component* t) -> int {
    const FieldInfo* f = t && t->typeInfo() ? t->typeInfo()->findField(last) : nullptr;
    if (!f) return -1;
    if (!f->set || !f->set(*t, shaped(f->get(*t), text)))
      return why = "cannot write '" + text + "' to " + last, kMalformed;
    return kOk;
  };
  // Same search order as side, so a path writes to the field it reads from.
  if (int r = trySet(comp); r >= 0) return r;
  for (const auto& oc : obj->components())
    if (int r = trySet(oc.get()); r >= 0) return r;
  return why = "no field '" + last + "' on \"" + obj->name() + "\"", kMalformed;
}

Component* textComponent(GameObject& o) {
  for (const auto& c : o.components()) {
    if (!c->typeInfo()) continue;
    if (c->typeInfo()->primary() == "text" || c->typeInfo()->findField("text")) return c.get();
  }
  return nullptr;
}

}  // namespace engine::automation
