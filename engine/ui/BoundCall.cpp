#include "engine/ui/BoundCall.h"

#include "engine/core/Log.h"

namespace engine {

void invokeBoundCalls(const std::vector<BoundCall>& calls, const Component& control, const Value& value) {
  // A handler may change the list (rebind the control): go through a copy.
  const std::vector<BoundCall> snapshot = calls;
  for (const auto& c : snapshot) {
    Component* target = c.target.get();
    if (!target || target->destroyed()) {
      log::error(
          cat("The control on \"", control.name(), "\" calls '", c.op, "' on a component that no longer exists"));
      continue;
    }
    if (c.op.empty()) {  // its member was not registered: the error line of the binding said where
      log::error(cat("The control on \"", control.name(), "\" has a binding to an unregistered operation of ",
                     target->typeName(), "; nothing is called"));
      continue;
    }
    ValueList args;
    if (c.passValue)
      args.push_back(value);
    else if (c.arg)
      args.push_back(*c.arg);
    target->call(c.op, args);  // an unknown operation writes its own error line
  }
}

}  // namespace engine
