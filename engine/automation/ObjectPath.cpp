/*
 * Writes an object's place in the scene tree as text and looks it up again. Both directions number
 * siblings through the same two helpers, which skip destroyed objects, so an index means the same
 * in writing and in finding while the same objects are alive. Names are escaped before they are
 * joined, so a '/' in the text is a separator and the path can be cut into steps before any name
 * is decoded.
 */
#include "engine/automation/ObjectPath.h"

#include <vector>

#include "engine/core/World.h"

namespace engine::automation {
namespace {

std::string escapeName(const std::string& n) {
  std::string out;
  for (char c : n) {
    if (c == '%')
      out += "%25";
    else if (c == '/')
      out += "%2F";
    else
      out += c;
  }
  return out;
}

// Decodes in a single pass, so what it puts out is not read again: the name "%2F" is written
// "%252F" and comes back as "%2F", not as "/".
std::string unescapeName(const std::string& n) {
  std::string out;
  for (std::size_t i = 0; i < n.size(); ++i) {
    if (n[i] == '%' && n.compare(i, 3, "%25") == 0) {
      out += '%';
      i += 2;
    } else if (n[i] == '%' && n.compare(i, 3, "%2F") == 0) {
      out += '/';
      i += 2;
    } else {
      out += n[i];
    }
  }
  return out;
}

std::vector<GameObject*> roots(const World& w) {
  std::vector<GameObject*> out;
  for (const auto& o : w.objects())
    if (!o->destroyed() && !o->parent()) out.push_back(o.get());
  return out;
}

std::vector<GameObject*> liveChildren(const GameObject& o) {
  std::vector<GameObject*> out;
  for (auto* c : o.children())
    if (!c->destroyed()) out.push_back(c);
  return out;
}

}  // namespace

std::string objectPath(const GameObject& o) {
  std::vector<const GameObject*> chain;
  // Goes from the object up to its root, which is why the path is then built from the chain in
  // reverse.
  for (const GameObject* p = &o; p; p = p->parent()) chain.push_back(p);
  std::string out;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    const GameObject* step = *it;
    std::vector<GameObject*> siblings = step->parent() ? liveChildren(*step->parent()) : roots(step->world());
    std::size_t index = 0;
    while (index < siblings.size() && siblings[index] != step) ++index;
    if (!out.empty()) out += '/';
    out += std::to_string(index) + ":" + escapeName(step->name());
  }
  return out;
}

GameObject* findObjectByPath(const World& w, const std::string& path, std::string& why) {
  GameObject* at = nullptr;
  std::size_t pos = 0;
  std::string walked;
  // The end of the path counts as a position too, so an empty path or a trailing '/' yields an
  // empty step, which is refused for its missing number.
  while (pos <= path.size()) {
    std::size_t slash = path.find('/', pos);
    if (slash == std::string::npos) slash = path.size();
    const std::string step = path.substr(pos, slash - pos);
    const std::size_t colon = step.find(':');
    std::size_t index = 0;
    bool number = colon != std::string::npos && colon > 0;
    for (std::size_t i = 0; number && i < colon; ++i) {
      // The limit is tested before each digit is added, so the index cannot pass 10,000,009
      // however many digits the step has.
      if (step[i] < '0' || step[i] > '9' || index > 1'000'000)
        number = false;
      else
        index = index * 10 + static_cast<std::size_t>(step[i] - '0');
    }
    if (!number) return why = "'" + path + "' is not an object path", nullptr;
    const std::string name = unescapeName(step.substr(colon + 1));
    std::vector<GameObject*> candidates = at ? liveChildren(*at) : roots(w);
    const std::string where = walked.empty() ? "among the root objects" : "under '" + walked + "'";
    if (index >= candidates.size())
      return why = "there is no object " + std::to_string(index) + " " + where + " (looking for '" + name + "')",
             nullptr;
    if (candidates[index]->name() != name)
      return why = "object " + std::to_string(index) + " " + where + " is '" + candidates[index]->name() + "', not '" +
                   name + "'",
             nullptr;
    at = candidates[index];
    walked += (walked.empty() ? "" : "/") + name;
    pos = slash + 1;
  }
  return at;
}

}  // namespace engine::automation
