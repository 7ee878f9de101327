/*
 * Keeps a single flag for the whole process, off until it is set.
 */
#include "engine/services/DeveloperMode.h"

namespace engine::app {
namespace {
bool g_developerMode = false;
}  // namespace

bool developerMode() { return g_developerMode; }
void setDeveloperMode(bool on) { g_developerMode = on; }

}  // namespace engine::app
