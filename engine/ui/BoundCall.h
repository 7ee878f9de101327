#pragma once
// A control's callback as the scene binds it: "on this component, call this named operation,
// with this argument". Buttons, toggles and input fields hold lists of them and call them in
// order through the registry, the way a scene editor's event lists work.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Value.h"

namespace engine {

struct BoundCall {
  Ref<Component> target;
  std::string op;
  std::optional<Value> arg;  // a fixed argument; none calls the operation without one
  bool passValue = false;    // pass the control's new value (a toggle's state, a field's text) instead

  BoundCall() = default;
  BoundCall(Ref<Component> t, std::string o) : target(std::move(t)), op(std::move(o)) {}
  BoundCall(Ref<Component> t, std::string o, Value a) : target(std::move(t)), op(std::move(o)), arg(std::move(a)) {}
};

// Calls each bound operation in order. A call whose target is gone writes an error line naming
// the control and the others still run. `value` is what passValue calls receive.
void invokeBoundCalls(const std::vector<BoundCall>& calls, const Component& control, const Value& value = {});

}  // namespace engine
