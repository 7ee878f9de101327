#include "engine/automation/Scenario.h"

#include <charconv>
#include <cmath>
#include <map>
#include <optional>
#include <ostream>
#include <sstream>

#include "engine/automation/Commands.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"

namespace engine::automation {
namespace {

// ---------- small parsing helpers ----------

bool parseInt(const std::string& s, long long& out) {
  if (s.empty()) return false;
  auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

bool parseDouble(const std::string& s, double& out) {
  if (s.empty()) return false;
  auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

bool parseBool(const std::string& s, bool& out) {
  if (s == "true" || s == "True") { out = true; return true; }
  if (s == "false" || s == "False") { out = false; return true; }
  return false;
}

// An argument as a dynamic value: integer, decimal, true/false, or string.
Value argValue(const std::string& s) {
  long long i;
  double d;
  bool b;
  if (parseInt(s, i)) return Value(static_cast<std::int64_t>(i));
  if (parseDouble(s, d)) return Value(d);
  if (parseBool(s, b)) return Value(b);
  return Value(s);
}

// TYPE[#K].FIELD[[K]].SUFFIX...
struct Path {
  std::string type;
  int k = 0;
  std::string op;                 // first segment (a field or an operation)
  std::optional<std::size_t> index;  // [K] on the first segment
  std::vector<std::string> rest;  // suffixes
};

bool parsePath(const std::string& s, Path& p, std::string& why) {
  std::vector<std::string> seg;
  std::string cur;
  int depth = 0;
  for (char c : s) {
    if (c == '[') ++depth;
    if (c == ']') --depth;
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
  if (auto h = p.type.find('#'); h != std::string::npos) {
    long long k;
    if (!parseInt(p.type.substr(h + 1), k) || k < 0) {
      why = "bad component number in '" + seg[0] + "'";
      return false;
    }
    p.k = static_cast<int>(k);
    p.type = p.type.substr(0, h);
  }
  p.op = seg[1];
  if (auto b = p.op.find('['); b != std::string::npos) {
    if (p.op.back() != ']') {
      why = "bad index in '" + seg[1] + "'";
      return false;
    }
    long long k;
    if (!parseInt(p.op.substr(b + 1, p.op.size() - b - 2), k) || k < 0) {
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
  if (!types::find(p.type)) {
    why = "unknown component type '" + p.type + "'";
    return false;
  }
  return true;
}

// ---------- the command table: arity and checks done before running ----------

struct Spec {
  int minArgs, maxArgs;  // not counting the command
};
const std::map<std::string, Spec>& builtins() {
  static const std::map<std::string, Spec> m = {
      {"load", {1, 1}},          {"frames", {1, 1}},         {"wait", {1, 1}},          {"call", {1, 2}},
      {"click", {1, 1}},         {"set", {2, 2}},            {"expect", {2, 2}},        {"contact", {3, 3}},
      {"activate", {1, 1}},      {"store-int", {2, 2}},      {"store-string", {2, 2}},  {"store-flush", {0, 0}},
      {"expect-int", {2, 2}},    {"expect-string", {2, 2}},  {"expect-no-key", {1, 1}}, {"expect-scene", {1, 1}},
      {"expect-timescale", {1, 1}}, {"expect-active", {2, 2}}, {"expect-text", {2, 2}}, {"expect-log", {1, 1}},
      {"expect-no-log", {1, 1}}, {"log-clear", {0, 0}},      {"key-down", {1, 1}},      {"key-up", {1, 1}},
      {"key-press", {1, 1}},     {"pointer-axes", {2, 2}},   {"pointer-button", {2, 2}}, {"clock-set", {1, 1}},
      {"clock-advance", {1, 1}},
  };
  return m;
}

bool checkLine(const ScenarioLine& l, std::string& why) {
  const std::string& cmd = l.args[0];
  auto it = builtins().find(cmd);
  if (it == builtins().end()) {
    if (findCommand(cmd)) return true;  // a service's command checks its own arguments
    why = "unknown command '" + cmd + "'";
    return false;
  }
  int n = static_cast<int>(l.args.size()) - 1;
  if (n < it->second.minArgs || n > it->second.maxArgs) {
    why = "'" + cmd + "' takes " + std::to_string(it->second.minArgs) +
          (it->second.maxArgs != it->second.minArgs ? " or " + std::to_string(it->second.maxArgs) : "") +
          " argument(s), got " + std::to_string(n);
    return false;
  }
  const auto& a = l.args;
  long long i;
  double d;
  bool b;
  if (cmd == "frames" && (!parseInt(a[1], i) || i < 0)) return why = "frames needs a whole number >= 0", false;
  if ((cmd == "wait" || cmd == "expect-timescale" || cmd == "clock-advance") && (!parseDouble(a[1], d) || d < 0))
    return why = cmd + " needs a number >= 0", false;
  if ((cmd == "store-int" || cmd == "expect-int") && (!parseInt(a[2], i) || i < INT32_MIN || i > INT32_MAX))
    return why = cmd + " needs a 32-bit integer value", false;
  if (cmd == "expect-active" && !parseBool(a[2], b)) return why = "expect-active needs true or false", false;
  if ((cmd == "key-down" || cmd == "key-up" || cmd == "key-press") && keyFromName(a[1]) == Key::None)
    return why = "unknown key '" + a[1] + "'", false;
  if (cmd == "pointer-axes" && (!parseDouble(a[1], d) || !parseDouble(a[2], d)))
    return why = "pointer-axes needs two numbers", false;
  if (cmd == "pointer-button" && (!parseInt(a[1], i) || i < 0 || i > 2 || (a[2] != "down" && a[2] != "up")))
    return why = "pointer-button needs 0..2 and down/up", false;
  if (cmd == "contact" && a[2] != "enter" && a[2] != "leave" && a[2] != "collide")
    return why = "contact needs enter, leave or collide", false;
  if (cmd == "clock-set") {
    LocalDateTime t;
    if (!LocalDateTime::parse(a[1], t)) return why = "clock-set needs \"YYYY-MM-DD HH:MM:SS\"", false;
  }
  if (cmd == "call" || cmd == "set" || cmd == "expect") {
    Path p;
    if (!parsePath(a[1], p, why)) return false;
    const TypeInfo* t = types::find(p.type);
    if (cmd == "call" && !t->findOp(p.op) && !t->findRoutine(p.op))
      return why = "'" + p.type + "' has no operation '" + p.op + "'", false;
    if (cmd != "call" && !t->findField(p.op)) return why = "'" + p.type + "' has no field '" + p.op + "'", false;
  }
  if ((cmd == "activate" || cmd == "contact") && !types::find(a[1]))
    return why = "unknown component type '" + a[1] + "'", false;
  return true;
}

// ---------- running ----------

class Runner {
 public:
  Runner(World& w, const RunOptions& o, std::ostream& err) : w_(w), o_(o), err_(err) {}

  int run(const std::vector<ScenarioLine>& lines) {
    for (const auto& l : lines) {
      line_ = &l;
      if (o_.echo) err_ << "> " << l.text << "\n";
      int rc = exec(l.args);
      if (rc != kOk) return rc;
    }
    return kOk;
  }

 private:
  int fail(const std::string& expected, const std::string& got) {
    err_ << o_.fileName << ":" << line_->number << ": expected " << expected << ", got " << got << "\n";
    return kFailed;
  }
  int failMsg(const std::string& msg) {
    err_ << o_.fileName << ":" << line_->number << ": " << msg << "\n";
    return kFailed;
  }
  int malformed(const std::string& why) {
    err_ << o_.fileName << ":" << line_->number << ": malformed line (" << why << "): " << line_->text << "\n";
    return kMalformed;
  }

  // Runs frames until the scene is active and one frame of it has run.
  int load(const std::string& target) {
    long long idx;
    bool byIndex = parseInt(target, idx);
    const SceneDef* def = byIndex ? w_.scenes().find(static_cast<int>(idx)) : w_.scenes().find(target);
    if (!def) {
      byIndex ? w_.loadScene(static_cast<int>(idx)) : w_.loadScene(target);  // the engine's error line
      return failMsg("scene '" + target + "' is not in the build");
    }
    w_.loadScene(def->buildIndex);
    for (int i = 0; i < 10000; ++i) {
      w_.step();
      if (w_.activeScene() == def && !w_.sceneChangePending()) {
        w_.step();
        return kOk;
      }
    }
    return failMsg("scene '" + target + "' never became active");
  }

  Component* component(const Path& p) { return w_.findByTypeName(p.type, p.k); }

  // Resolves a path to a value, following suffixes.
  int resolve(const Path& p, Value& v, std::string& why) {
    Component* c = component(p);
    if (!c) return why = "no component " + p.type + (p.k ? "#" + std::to_string(p.k) : ""), kFailed;
    const FieldInfo* f = c->typeInfo()->findField(p.op);
    if (!f) return why = p.type + " has no field " + p.op, kMalformed;
    v = f->get(*c);
    if (p.index) {
      if (!v.is<ValueList>()) return why = p.op + " is not a list", kMalformed;
      const auto& l = v.as<ValueList>();
      if (*p.index >= l.size())
        return why = p.op + "[" + std::to_string(*p.index) + "] is past the end (" + std::to_string(l.size()) +
                     " entries)", kFailed;
      Value e = l[*p.index];
      v = std::move(e);
    }
    for (const auto& s : p.rest) {
      int rc = side(v, s, why);
      if (rc != kOk) return rc;
    }
    return kOk;
  }

  // The object and component a reference value points at (a component's object too).
  static std::pair<GameObject*, Component*> referred(const Value& v) {
    if (v.is<Ref<GameObject>>()) return {v.as<Ref<GameObject>>().get(), nullptr};
    if (v.is<Ref<Component>>())
      if (Component* c = v.as<Ref<Component>>().get()) return {&c->gameObject(), c};
    return {nullptr, nullptr};
  }

  // One suffix step on a reference.
  int side(Value& v, const std::string& s, std::string& why) {
    auto [obj, comp] = referred(v);
    if (!obj) return why = "'." + s + "' of " + v.describe(), kFailed;
    if (s == "active") return v = Value(obj->activeSelf()), kOk;
    if (s == "name") return v = Value(obj->name()), kOk;
    if (s == "enabled") {
      if (!comp) return why = "'.enabled' of a scene object", kMalformed;
      return v = Value(comp->enabled()), kOk;
    }
    auto fieldOn = [&](Component* c) -> const FieldInfo* { return c && c->typeInfo() ? c->typeInfo()->findField(s) : nullptr; };
    if (const FieldInfo* f = fieldOn(comp)) return v = f->get(*comp), kOk;
    for (const auto& c : obj->components())
      if (const FieldInfo* f = fieldOn(c.get())) return v = f->get(*c), kOk;
    return why = "no field '" + s + "' on \"" + obj->name() + "\"", kMalformed;
  }

  // What a reference compares by default: an object its active state, a component its primary side.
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

  // Compares an actual value with the expected text.
  bool matches(const Value& actual, const std::string& exp) {
    if (actual.is<std::string>()) return actual.as<std::string>() == exp;
    if (actual.is<bool>()) {
      bool b;
      long long i;
      if (parseBool(exp, b)) return actual.as<bool>() == b;
      if (parseInt(exp, i)) return (actual.as<bool>() ? 1 : 0) == i;
      return false;
    }
    if (actual.is<std::int64_t>() || actual.is<double>()) {
      double e;
      if (!parseDouble(exp, e)) return false;
      double a = actual.is<double>() ? actual.as<double>() : static_cast<double>(actual.as<std::int64_t>());
      return std::fabs(a - e) <= 1e-4;
    }
    if (actual.is<EnumValue>()) {
      const auto& ev = actual.as<EnumValue>();
      long long i;
      if (parseInt(exp, i)) return ev.value == i;
      const char* n = ev.info ? ev.info->nameOf(ev.value) : nullptr;
      return n && exp == n;
    }
    if (actual.isNone()) return exp == "none" || exp == "null";
    return actual.describe() == exp;
  }

  // A value for writing, shaped like the current one.
  Value shaped(const Value& current, const std::string& text) {
    long long i;
    double d;
    bool b;
    if (current.is<std::string>()) return Value(text);
    if (current.is<bool>() && parseBool(text, b)) return Value(b);
    if (current.is<std::int64_t>() && parseInt(text, i)) return Value(static_cast<std::int64_t>(i));
    if (current.is<double>() && parseDouble(text, d)) return Value(d);
    if (current.is<EnumValue>()) {
      auto ev = current.as<EnumValue>();
      int x;
      if (parseInt(text, i)) return Value(EnumValue{static_cast<int>(i), ev.info});
      if (ev.info && ev.info->valueOf(text, x)) return Value(EnumValue{x, ev.info});
      return Value(text);
    }
    return argValue(text);
  }

  int doSet(const Path& p, const std::string& text) {
    std::string why;
    Component* c = component(p);
    if (!c) return failMsg("no component " + p.type);
    if (p.rest.empty() && !p.index) {
      const FieldInfo* f = c->typeInfo()->findField(p.op);
      if (!f->set) return malformed(p.type + "." + p.op + " is read-only");
      if (!f->set(*c, shaped(f->get(*c), text))) return malformed("cannot write '" + text + "' to " + p.op);
      return kOk;
    }
    // Follow the path to its last reference, then write the last side there.
    Path head = p;
    std::string last = head.rest.empty() ? std::string() : head.rest.back();
    if (!head.rest.empty()) head.rest.pop_back();
    Value v;
    int rc = resolve(head, v, why);
    if (rc != kOk) return rc == kMalformed ? malformed(why) : failMsg(why);
    if (last.empty()) return malformed("cannot write into a list entry");
    auto [obj, comp] = referred(v);
    if (!obj) return failMsg("cannot write '." + last + "' of " + v.describe());
    bool b;
    if (last == "active") {
      if (!parseBool(text, b)) return malformed("active takes true or false");
      obj->setActive(b);
      return kOk;
    }
    if (last == "enabled") {
      if (!comp || !parseBool(text, b)) return malformed("enabled takes true or false on a component");
      comp->setEnabled(b);
      return kOk;
    }
    if (last == "name") {
      obj->setName(text);
      return kOk;
    }
    auto trySet = [&](Component* t) -> int {
      const FieldInfo* f = t && t->typeInfo() ? t->typeInfo()->findField(last) : nullptr;
      if (!f) return -1;
      if (!f->set || !f->set(*t, shaped(f->get(*t), text))) return malformed("cannot write '" + text + "' to " + last);
      return kOk;
    };
    if (int r = trySet(comp); r >= 0) return r;
    for (const auto& oc : obj->components())
      if (int r = trySet(oc.get()); r >= 0) return r;
    return malformed("no field '" + last + "' on \"" + obj->name() + "\"");
  }

  Component* textComponent(GameObject& o) {
    for (const auto& c : o.components()) {
      if (!c->typeInfo()) continue;
      if (c->typeInfo()->primary() == "text" || c->typeInfo()->findField("text")) return c.get();
    }
    return nullptr;
  }

  int exec(const std::vector<std::string>& a) {
    const std::string& cmd = a[0];
    long long i;
    double d;
    bool b;
    if (cmd == "load") return load(a[1]);
    if (cmd == "frames") {
      parseInt(a[1], i);
      w_.frames(static_cast<int>(i));
      return kOk;
    }
    if (cmd == "wait") {
      parseDouble(a[1], d);
      double until = w_.time().unscaledTime + d;
      while (w_.time().unscaledTime + 1e-9 < until) w_.step();
      return kOk;
    }
    if (cmd == "call") {
      Path p;
      std::string why;
      parsePath(a[1], p, why);
      Component* c = component(p);
      if (!c) return failMsg("no component " + p.type + (p.k ? "#" + std::to_string(p.k) : "") + " to call " + p.op);
      ValueList args;
      if (a.size() > 2) args.push_back(argValue(a[2]));
      if (c->typeInfo()->findOp(p.op)) {
        // A string argument that looks like a number may be meant as text: try as given, then as text.
        if (c->call(p.op, args)) return kOk;
        if (!args.empty() && !args[0].is<std::string>() && c->call(p.op, ValueList{Value(a[2])})) return kOk;
        return malformed(p.type + "." + p.op + " does not take " + (args.empty() ? "no argument" : args[0].describe()));
      }
      if (c->startCoroutineByName(p.op, args)) return kOk;
      return malformed("routine " + p.op + " does not take these arguments");
    }
    if (cmd == "click") {
      GameObject* o = w_.findIncludingInactive(a[1]);
      if (!o) return failMsg("no object named \"" + a[1] + "\" to click");
      Pressable* pr = nullptr;
      for (const auto& c : o->components())
        if ((pr = dynamic_cast<Pressable*>(c.get()))) break;
      if (!pr) return failMsg("\"" + a[1] + "\" is not a button");
      if (!o->activeInHierarchy() || !pr->canPress()) return failMsg("\"" + a[1] + "\" is hidden or not interactable");
      pr->press();
      return kOk;
    }
    if (cmd == "set") {
      Path p;
      std::string why;
      parsePath(a[1], p, why);
      return doSet(p, a[2]);
    }
    if (cmd == "expect") {
      Path p;
      std::string why;
      parsePath(a[1], p, why);
      Value v;
      int rc = resolve(p, v, why);
      if (rc == kMalformed) return malformed(why);
      if (rc != kOk) return fail(a[1] + " " + a[2], why);
      Value s = settle(v);
      if (!matches(s, a[2])) return fail(a[1] + " " + a[2], s.describe());
      return kOk;
    }
    if (cmd == "activate") {
      Component* c = w_.findByTypeName(a[1]);
      if (!c) return failMsg("no component " + a[1] + " to activate");
      std::vector<GameObject*> chain;
      for (GameObject* o = &c->gameObject(); o; o = o->parent()) chain.push_back(o);
      for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->setActive(true);
      return kOk;
    }
    if (cmd == "store-int") {
      parseInt(a[2], i);
      w_.store().setInt(a[1], static_cast<std::int32_t>(i));
      return kOk;
    }
    if (cmd == "store-string") {
      w_.store().setString(a[1], a[2]);
      return kOk;
    }
    if (cmd == "store-flush") {
      w_.store().flush();
      return kOk;
    }
    if (cmd == "expect-int") {
      parseInt(a[2], i);
      std::int32_t got = w_.store().getInt(a[1], 0);
      if (got != i) return fail("\"" + a[1] + "\" = " + a[2], std::to_string(got));
      return kOk;
    }
    if (cmd == "expect-string") {
      std::string got = w_.store().getString(a[1], "");
      if (got != a[2]) return fail("\"" + a[1] + "\" = \"" + a[2] + "\"", "\"" + got + "\"");
      return kOk;
    }
    if (cmd == "expect-no-key") {
      if (w_.store().hasKey(a[1])) return fail("no key \"" + a[1] + "\"", "the key is stored");
      return kOk;
    }
    if (cmd == "expect-scene") {
      bool ok = parseInt(a[1], i) ? w_.activeSceneIndex() == i : w_.activeSceneName() == a[1];
      if (!ok)
        return fail("scene " + a[1], "\"" + w_.activeSceneName() + "\" (" + std::to_string(w_.activeSceneIndex()) + ")");
      return kOk;
    }
    if (cmd == "expect-timescale") {
      parseDouble(a[1], d);
      if (std::fabs(w_.time().timeScale - d) > 1e-4) return fail("time scale " + a[1], toText(w_.time().timeScale));
      return kOk;
    }
    if (cmd == "expect-active") {
      parseBool(a[2], b);
      GameObject* o = w_.findIncludingInactive(a[1]);
      if (!o) return fail("object \"" + a[1] + "\" " + a[2], "no such object");
      if (o->activeSelf() != b) return fail("object \"" + a[1] + "\" active " + a[2], o->activeSelf() ? "true" : "false");
      return kOk;
    }
    if (cmd == "expect-text") {
      GameObject* o = w_.findIncludingInactive(a[1]);
      if (!o) return fail("text of \"" + a[1] + "\"", "no such object");
      Component* t = textComponent(*o);
      if (!t) return fail("text of \"" + a[1] + "\"", "an object without text");
      Value v = t->typeInfo()->findField("text")->get(*t);
      if (!matches(v, a[2])) return fail("text \"" + a[2] + "\"", v.describe());
      return kOk;
    }
    if (cmd == "expect-log") {
      if (!log::contains(a[1])) return fail("a log line containing \"" + a[1] + "\"", "none");
      return kOk;
    }
    if (cmd == "expect-no-log") {
      for (const auto& e : log::history())
        if (e.text.find(a[1]) != std::string::npos) return fail("no log line containing \"" + a[1] + "\"", "\"" + e.text + "\"");
      return kOk;
    }
    if (cmd == "log-clear") {
      log::clear();
      return kOk;
    }
    if (cmd == "key-down" || cmd == "key-up" || cmd == "key-press") {
      Key k = keyFromName(a[1]);
      if (cmd == "key-down") w_.input().keyDown(k);
      if (cmd == "key-up") w_.input().keyUp(k);
      if (cmd == "key-press") w_.input().keyPress(k);
      return kOk;
    }
    if (cmd == "pointer-axes") {
      double dx, dy;
      parseDouble(a[1], dx);
      parseDouble(a[2], dy);
      w_.input().pointerDelta(static_cast<float>(dx), static_cast<float>(dy));
      return kOk;
    }
    if (cmd == "pointer-button") {
      parseInt(a[1], i);
      w_.input().pointerButton(static_cast<int>(i), a[2] == "down");
      return kOk;
    }
    if (cmd == "clock-set") {
      LocalDateTime t;
      LocalDateTime::parse(a[1], t);
      clock::set(t);
      return kOk;
    }
    if (cmd == "clock-advance") {
      parseDouble(a[1], d);
      clock::advanceHours(d);
      return kOk;
    }
    if (const CommandFn* fn = findCommand(cmd)) {
      std::string msg;
      std::vector<std::string> rest(a.begin() + 1, a.end());
      int rc = (*fn)(w_, rest, msg);
      if (rc == kMalformed) return malformed(msg);
      if (rc == kFailed) return failMsg(msg);
      return kOk;
    }
    return malformed("unknown command '" + cmd + "'");
  }

  World& w_;
  const RunOptions& o_;
  std::ostream& err_;
  const ScenarioLine* line_ = nullptr;
};

}  // namespace

bool tokenize(const std::string& line, std::vector<std::string>& out, std::string& why) {
  out.clear();
  std::string cur;
  bool inTok = false, quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    char c = line[i];
    if (quoted) {
      if (c == '\\') {
        if (i + 1 >= line.size()) return why = "a backslash ends the line", false;
        char n = line[++i];
        if (n == '"') cur += '"';
        else if (n == '\\') cur += '\\';
        else if (n == 'n') cur += '\n';
        else return why = std::string("unknown escape \\") + n, false;
      } else if (c == '"') {
        quoted = false;
      } else {
        cur += c;
      }
      continue;
    }
    if (c == '#' && !inTok) break;  // a comment starts a word; TYPE#K keeps its '#'
    if (c == ' ' || c == '\t' || c == '\r') {
      if (inTok) {
        out.push_back(cur);
        cur.clear();
        inTok = false;
      }
      continue;
    }
    if (c == '"') {
      quoted = true;
      inTok = true;
      continue;
    }
    cur += c;
    inTok = true;
  }
  if (quoted) return why = "a quote is not closed", false;
  if (inTok) out.push_back(cur);
  return true;
}

ParseResult parseScenario(const std::string& text) {
  ParseResult r;
  std::istringstream in(text);
  std::string raw;
  int n = 0;
  while (std::getline(in, raw)) {
    ++n;
    ScenarioLine l;
    l.number = n;
    l.text = raw;
    std::string why;
    if (!tokenize(raw, l.args, why)) {
      r.errorLine = n;
      r.error = why + ": " + raw;
      return r;
    }
    if (l.args.empty()) continue;
    if (!checkLine(l, why)) {
      r.errorLine = n;
      r.error = why + ": " + raw;
      return r;
    }
    r.lines.push_back(std::move(l));
  }
  return r;
}

int runScenario(World& world, const ParseResult& parsed, const RunOptions& opts, std::ostream& err) {
  if (parsed.errorLine) {
    err << opts.fileName << ":" << parsed.errorLine << ": malformed line (" << parsed.error << ")\n";
    return kMalformed;
  }
  Runner r(world, opts, err);
  return r.run(parsed.lines);
}

int runScenarioText(World& world, const std::string& text, const RunOptions& opts, std::ostream& err) {
  return runScenario(world, parseScenario(text), opts, err);
}

}  // namespace engine::automation
