#include "client/web/WebInput.h"

namespace client::web {

// Nothing beyond the window's own handlers yet.
void registerWebInput(Window&, engine::World&) {}

}  // namespace client::web
