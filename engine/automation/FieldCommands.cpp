// The scenario's commands on components and objects:
//   call TYPE.OP [ARG]       calls a named operation (or starts a named routine)
//   set TYPE.FIELD VALUE     writes a named field or a side of a reference
//   expect TYPE.FIELD VALUE  compares a named value (see FieldPath.h)
//   click NAME               presses the button on the first object named NAME
//   expect-active NAME true|false, expect-text NAME V   the first object of that name
#include "engine/automation/Arguments.h"
#include "engine/automation/Commands.h"
#include "engine/automation/FieldPath.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace engine::automation {
namespace {

// The argument as a call or a write reads it: a number, true/false or text as given, then as text.
template <class Fits>
bool takes(const Args& a, std::size_t at, Fits fits) {
  if (a.size() <= at) return fits(ValueList{});
  return fits(ValueList{argValue(a[at])}) || fits(ValueList{Value(a[at])});
}

// A path is checked against the type's registered names when the file is read, and the
// argument against the operation's parameters (a number out of its type's range fits none).
bool operationPath(const Args& a, std::string& why) {
  Path p;
  if (!parsePath(a[0], p, why)) return false;
  const TypeInfo* t = types::find(p.type);
  const auto* ops = t->findOp(p.op);
  const auto* routines = t->findRoutine(p.op);
  if (!ops && !routines) return why = "'" + p.type + "' has no operation '" + p.op + "'", false;
  const bool fits = takes(a, 1, [&](const ValueList& args) {
    for (const auto& o : ops ? *ops : std::vector<OpOverload>{})
      if (!o.fits || o.fits(args)) return true;
    for (const auto& r : routines ? *routines : std::vector<RoutineOverload>{})
      if (!r.fits || r.fits(args)) return true;
    return false;
  });
  if (!fits)
    return why = p.type + "." + p.op + (a.size() > 1 ? " does not take '" + a[1] + "'" : " needs an argument"), false;
  return true;
}

bool fieldPath(const Args& a, std::string& why) {
  Path p;
  if (!parsePath(a[0], p, why)) return false;
  if (!types::find(p.type)->findField(p.op)) return why = "'" + p.type + "' has no field '" + p.op + "'", false;
  return true;
}

// A write to the field itself is checked against the field's type; through a reference only
// running can tell what is there.
bool writablePath(const Args& a, std::string& why) {
  if (!fieldPath(a, why)) return false;
  Path p;
  parsePath(a[0], p, why);
  if (!p.rest.empty() || p.index) return true;
  const FieldInfo* f = types::find(p.type)->findField(p.op);
  if (!f->set) return why = p.type + "." + p.op + " is read-only", false;
  ValueList numbers;  // a write takes a vector too
  if (f->accepts && !takes(a, 1, [&](const ValueList& v) { return f->accepts(v[0]); }) &&
      !(parseNumbers(a[1], numbers) && f->accepts(Value(numbers))))
    return why = "cannot write '" + a[1] + "' to " + p.type + "." + p.op, false;
  return true;
}

Path pathOf(const std::string& text) {
  Path p;
  std::string why;
  parsePath(text, p, why);  // checked when the file was read
  return p;
}

int call(World& w, const Args& a, std::string& message) {
  const Path p = pathOf(a[0]);
  Component* c = component(w, p);
  if (!c) return message = "no component " + describeComponent(p) + " to call " + p.op, kFailed;
  ValueList args;
  if (a.size() > 1) args.push_back(argValue(a[1]));
  if (c->typeInfo()->findOp(p.op)) {
    // A string argument that looks like a number may be meant as text: try as given, then as text.
    if (c->call(p.op, args)) return kOk;
    if (!args.empty() && !args[0].is<std::string>() && c->call(p.op, ValueList{Value(a[1])})) return kOk;
    return message = p.type + "." + p.op + " does not take " + (args.empty() ? "no argument" : args[0].describe()),
           kMalformed;
  }
  if (c->startCoroutineByName(p.op, args)) return kOk;
  return message = "routine " + p.op + " does not take these arguments", kMalformed;
}

int expect(World& w, const Args& a, std::string& message) {
  Value v;
  std::string why;
  const int rc = resolve(w, pathOf(a[0]), v, why);
  if (rc == kMalformed) return message = why, kMalformed;
  if (rc != kOk) return expected(message, a[0] + " " + a[1], why);
  const Value s = settle(v);
  if (!matches(s, a[1])) return expected(message, a[0] + " " + a[1], s.describe());
  return kOk;
}

int click(World& w, const Args& a, std::string& message) {
  GameObject* o = w.findIncludingInactive(a[0]);
  if (!o) return message = "no object named \"" + a[0] + "\" to click", kFailed;
  Pressable* pr = nullptr;
  for (const auto& c : o->components())
    if ((pr = dynamic_cast<Pressable*>(c.get()))) break;
  if (!pr) return message = "\"" + a[0] + "\" is not a button", kFailed;
  if (!o->activeInHierarchy() || !pr->canPress())
    return message = "\"" + a[0] + "\" is hidden or not interactable", kFailed;
  pr->press();
  return kOk;
}

[[maybe_unused]] const bool kRegistered = addCommands({
    {.name = "call", .minArgs = 1, .maxArgs = 2, .check = operationPath, .run = call},
    {.name = "set",
     .minArgs = 2,
     .maxArgs = 2,
     .check = writablePath,
     .run = [](World& w, const Args& a, std::string& message) { return write(w, pathOf(a[0]), a[1], message); }},
    {.name = "expect", .minArgs = 2, .maxArgs = 2, .check = fieldPath, .run = expect},
    {.name = "click", .minArgs = 1, .maxArgs = 1, .run = click},
    {.name = "expect-active",
     .minArgs = 2,
     .maxArgs = 2,
     .check =
         [](const Args& a, std::string& why) {
           bool b;
           return parseBool(a[1], b) || (why = "expect-active needs true or false", false);
         },
     .run =
         [](World& w, const Args& a, std::string& message) {
           bool b;
           parseBool(a[1], b);
           GameObject* o = w.findIncludingInactive(a[0]);
           if (!o) return expected(message, "object \"" + a[0] + "\" " + a[1], "no such object");
           if (o->activeSelf() != b)
             return expected(message, "object \"" + a[0] + "\" active " + a[1], o->activeSelf() ? "true" : "false");
           return kOk;
         }},
    {.name = "expect-text",
     .minArgs = 2,
     .maxArgs = 2,
     .run =
         [](World& w, const Args& a, std::string& message) {
           GameObject* o = w.findIncludingInactive(a[0]);
           if (!o) return expected(message, "text of \"" + a[0] + "\"", "no such object");
           Component* t = textComponent(*o);
           if (!t) return expected(message, "text of \"" + a[0] + "\"", "an object without text");
           const Value v = t->typeInfo()->findField("text")->get(*t);
           if (!matches(v, a[1])) return expected(message, "text \"" + a[1] + "\"", v.describe());
           return kOk;
         }},
});

}  // namespace
}  // namespace engine::automation
