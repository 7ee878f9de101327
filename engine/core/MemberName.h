#pragma once
// Naming an operation or a routine by its member, so that a typo fails to compile:
//
//   invoke(&_UIController::TimeScaleMethod, 0.7);     // a delayed call of one of this component's operations
//   invokeRepeating(&audios::Pickups, 2.0, 2.0);      // ... and again every 2 s; cancelInvoke(&audios::Pickups)
//   startCoroutine(&LoadMain::Load);                  // a routine; its arguments follow the member
//   button.bind(ui, &_UIController::Next_Level);      // a control's binding (engine/ui/BoundCall.h)
//
// The member is looked up among the operations (or routines) registered for the component's
// own type and its bases (engine/core/TypeRegistry.h), and the call goes on under the name it
// is registered by: a pending delayed call, a running routine and a control's binding carry
// that name, as the automation interface and the bindings check see them. (A member registered
// under two names goes by the first.) A member that is not registered is a fault of the code:
// it writes an error line saying where and on what, and nothing is called, scheduled or bound.
#include <functional>
#include <source_location>
#include <string>
#include <string_view>
#include <typeinfo>

namespace engine {

class Component;
struct TypeInfo;

enum class MemberKind { Op, Routine };

// One registered member: its pointer, kept with its type, and the name it goes by.
struct MemberName {
  MemberKind kind = MemberKind::Op;
  const std::type_info* type = nullptr;
  std::function<bool(const void*)> is;  // true for a pointer (of `type`) to the same member
  std::string name;

  template <class M>
  static MemberName of(MemberKind kind, std::string_view name, M member) {
    return {kind, &typeid(M), [member](const void* p) { return *static_cast<const M*>(p) == member; },
            std::string(name)};
  }
};

// The name `member` (a pointer of type `type`) is registered by in t or its bases; null when none.
const std::string* registeredName(const TypeInfo* t, MemberKind kind, const std::type_info& type, const void* member);

// The same for the component's own type; when there is none, writes the error line for the use
// `what` ("invoke", "a control's binding", ...) made at `where` (a line 0 leaves the place out).
const std::string* resolveMember(const Component& c, MemberKind kind, const std::type_info& type, const void* member,
                                 std::string_view what, std::source_location where);

template <class M>
const std::string* registeredName(const TypeInfo* t, MemberKind kind, M member) {
  return registeredName(t, kind, typeid(M), &member);
}
template <class M>
const std::string* resolveMember(const Component& c, MemberKind kind, M member, std::string_view what,
                                 std::source_location where) {
  return resolveMember(c, kind, typeid(M), &member, what, where);
}

}  // namespace engine
