#pragma once
// A control's callback as the scene binds it: "on this component, call this named operation,
// with this argument". Buttons, toggles and input fields hold lists of them and call them in
// order through the registry, the way a scene editor's event lists work. The scene names the
// operation by its member, so that a typo fails to compile:
//
//   BoundCall(ui, &_UIController::Next_Level)                  // no argument
//   BoundCall(menu, &MyMenuScript::SetModes, Value("drift"))   // a fixed argument
//   BoundCall::passing(menu, &MyMenuScript::NameChanged)       // the control's new value
//
// The binding keeps the name the member is registered by for the target's type or its bases
// (engine/core/MemberName.h): that is what a press calls and what the bindings check reads. A
// member that is not registered writes an error line where it is bound and leaves `op` empty,
// and a press then calls nothing.
#include <optional>
#include <source_location>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/MemberName.h"
#include "engine/core/Object.h"
#include "engine/core/Value.h"

namespace engine {

struct BoundCall {
  Ref<Component> target;
  std::string op;
  std::optional<Value> arg;  // a fixed argument; none calls the operation without one
  bool passValue = false;    // pass the control's new value (a toggle's state, a field's text) instead

  BoundCall() = default;
  template <class T, class R, class C>
  BoundCall(T& t, R (C::*member)(), std::source_location where = std::source_location::current())
      : target(&t), op(nameOf<T, C>(t, member, where)) {}
  template <class T, class R, class C, class A>
  BoundCall(T& t, R (C::*member)(A), Value a, std::source_location where = std::source_location::current())
      : target(&t), op(nameOf<T, C>(t, member, where)), arg(std::move(a)) {}
  template <class T, class R, class C, class A>
  static BoundCall passing(T& t, R (C::*member)(A), std::source_location where = std::source_location::current()) {
    BoundCall b;
    b.target = Ref<Component>(&t);
    b.op = nameOf<T, C>(t, member, where);
    b.passValue = true;
    return b;
  }

  // True when this binding calls `member` on its (live) target.
  template <class M>
  bool calls(M member) const {
    const Component* t = target.get();
    const std::string* n = t ? registeredName(t->typeInfo(), MemberKind::Op, member) : nullptr;
    return n && *n == op;
  }

 private:
  template <class T, class C, class M>
  static std::string nameOf(const T& t, M member, std::source_location where) {
    static_assert(std::is_base_of_v<Component, T>, "a control binds an operation of a component");
    static_assert(std::is_base_of_v<C, T> || std::is_base_of_v<T, C>, "the operation belongs to another type");
    const std::string* n = resolveMember(t, MemberKind::Op, member, "a control's binding", where);
    return n ? *n : std::string();
  }
};

// Calls each bound operation in order. A call whose target is gone, or whose member was not
// registered, writes an error line naming the control and the others still run. `value` is
// what passValue calls receive.
void invokeBoundCalls(const std::vector<BoundCall>& calls, const Component& control, const Value& value = {});

}  // namespace engine
