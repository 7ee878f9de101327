/*
 * Finds the name under which a member pointer was registered, and logs an error when there is
 * none. resolveMember asks registeredName first and builds the message only on failure, so a
 * successful lookup costs no text. Both return a pointer to the registry's own string, not a copy.
 */
#include "engine/core/MemberName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"

namespace engine {
namespace {

// "void (game::LoadMain::*)()" rather than the compiler's mangled name.
std::string readable(const std::type_info& type) {
  int status = 0;
  // The demangler allocates its result with malloc, so the holder releases it with free.
  std::unique_ptr<char, void (*)(void*)> s(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  return status == 0 && s ? std::string(s.get()) : std::string(type.name());
}

std::string_view fileName(const char* path) {
  std::string_view p(path ? path : "");
  auto slash = p.find_last_of('/');
  return slash == std::string_view::npos ? p : p.substr(slash + 1);
}

}  // namespace

const std::string* registeredName(const TypeInfo* t, MemberKind kind, const std::type_info& type, const void* member) {
  // The type is compared before m.is runs, because m.is casts the raw pointer to that type. The
  // component's own type comes before its bases, so the nearest registration wins.
  for (; t; t = t->base())
    for (const auto& m : t->members)
      if (m.kind == kind && *m.type == type && m.is(member)) return &m.name;
  return nullptr;
}

const std::string* resolveMember(const Component& c, MemberKind kind, const std::type_info& type, const void* member,
                                 std::string_view what, std::source_location where) {
  if (const std::string* n = registeredName(c.typeInfo(), kind, type, member)) return n;
  std::string place = where.line() ? cat(fileName(where.file_name()), ":", where.line(), ": ") : std::string();
  const bool known = c.typeInfo() != nullptr;
  const std::string owner = known ? c.typeName() : std::string("an unregistered type");
  log::error(cat(place, what, " on ", owner, " (\"", c.name(), "\"): the ",
                 kind == MemberKind::Op ? "operation " : "routine ", readable(type), " is not registered",
                 known ? cat(" for ", owner, " or its bases") : std::string(" (nor is the component's type)"),
                 "; nothing is called"));
  return nullptr;
}

}  // namespace engine
