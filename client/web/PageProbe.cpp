/*
 * Answers text queries about the world from the page's script. The script writes its query into a
 * buffer owned by the one Probe, then calls the exported function, which reads the buffer, works
 * out the answer and returns a pointer to it. Query and answer share that single Probe, so each
 * query overwrites the one before.
 */
#include "client/web/PageProbe.h"

#include "client/web/CanvasBox.h"

#include <emscripten.h>

#include <sstream>
#include <string>

#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

// clang-format off
EM_JS(void, kestrel_install_probe, (char* buffer, int size), {
  Module["kestrelProbe"] = function (query) {
    // The size passed bounds the copy, so a query longer than the buffer is cut short.
    stringToUTF8(String(query), buffer, size);
    return UTF8ToString(Module["_kestrel_probe"]());
  };
});
// clang-format on

namespace client::web {
namespace {

constexpr int kQueryBytes = 1024;

struct Probe {
  engine::World* world = nullptr;
  char query[kQueryBytes] = {};
  std::string answer;
};
Probe* g_probe = nullptr;

// The text of o, or of the first text under it.
const engine::Text* textOn(const engine::GameObject& o) {
  // A text on the object itself wins; otherwise the search goes depth first through the active
  // children, in order, and gives null when none has one.
  if (auto* t = o.getComponent<engine::Text>()) return t;
  for (const engine::GameObject* c : o.children())
    if (c->activeInHierarchy())
      if (const engine::Text* t = textOn(*c)) return t;
  return nullptr;
}

std::string box(engine::World& world, const engine::GameObject& o) {
  CssBox b;
  if (!widgetBox(world, o, b)) return {};
  std::ostringstream out;
  out << b.left << ' ' << b.top << ' ' << b.width << ' ' << b.height;
  return out.str();
}

std::string answer(engine::World& world, const std::string& query) {
  // Only the first space splits, so "text Play Button" asks for the name "Play Button". Without a
  // space the whole query is the command and the name stays empty.
  const std::size_t space = query.find(' ');
  const std::string what = query.substr(0, space);
  const std::string name = space == std::string::npos ? std::string() : query.substr(space + 1);
  if (what == "scene") return world.activeSceneName();
  if (what == "store-int") return std::to_string(world.store().getInt(name));
  if (what == "store-string") return world.store().getString(name);
  const engine::GameObject* o = name.empty() ? nullptr : world.find(name);
  if (what == "shown") return o ? "1" : "0";
  if (!o) return {};
  if (what == "text") {
    if (auto* field = o->getComponent<engine::InputField>()) return field->text();
    const engine::Text* t = textOn(*o);
    return t ? t->text : std::string();
  }
  if (what == "box") return box(world, *o);
  return {};
}

}  // namespace

void registerPageProbe(engine::World& world) {
  // A second call keeps the same Probe, and so the same buffer, and only points it at the new
  // world.
  if (!g_probe) g_probe = new Probe();  // lives as long as the page
  g_probe->world = &world;
  kestrel_install_probe(g_probe->query, kQueryBytes);
}

}  // namespace client::web

extern "C" EMSCRIPTEN_KEEPALIVE const char* kestrel_probe() {
  using namespace client::web;
  if (!g_probe || !g_probe->world) return "";
  g_probe->query[kQueryBytes - 1] = 0;
  // Kept in the Probe because the returned pointer must outlive this call; the script copies the
  // text at once.
  g_probe->answer = answer(*g_probe->world, g_probe->query);
  return g_probe->answer.c_str();
}
