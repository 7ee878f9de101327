/*
 * Turns a Value into readable text by visiting its variant with one overload per alternative.
 * Lists recurse through describe, so a nested list prints as nested brackets.
 */
#include "engine/core/Value.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

std::string Value::describe() const {
  struct V {
    std::string operator()(std::monostate) const { return "none"; }
    std::string operator()(bool b) const { return b ? "true" : "false"; }
    std::string operator()(std::int64_t i) const { return std::to_string(i); }
    std::string operator()(double d) const { return toText(d); }
    std::string operator()(const std::string& s) const { return "\"" + s + "\""; }
    std::string operator()(const EnumValue& e) const {
      // Without info, or when no member has this number, the bare number is printed; a known one
      // reads like Name (2).
      const char* n = e.info ? e.info->nameOf(e.value) : nullptr;
      return n ? std::string(n) + " (" + std::to_string(e.value) + ")" : std::to_string(e.value);
    }
    std::string operator()(const Ref<GameObject>& o) const {
      // Liveness is tested before the reference is followed, so a destroyed object still yields
      // text.
      return o.live() ? "object \"" + o->name() + "\"" : "none (destroyed or unset object)";
    }
    std::string operator()(const Ref<Component>& c) const {
      return c.live() ? c->typeName() + " on \"" + c->name() + "\"" : "none (destroyed or unset component)";
    }
    std::string operator()(const ValueList& l) const {
      std::string s = "[";
      for (std::size_t i = 0; i < l.size(); ++i) s += (i ? ", " : "") + l[i].describe();
      return s + "]";
    }
  };
  return std::visit(V{}, v);
}

}  // namespace engine
