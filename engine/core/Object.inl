// Template members of GameObject and Component (included from Object.h).
#pragma once

namespace engine {

// Each registered component type's entry in the registry (filled by its registration).
template <class T>
struct TypeSlot {
  static inline TypeInfo* info = nullptr;
};

template <class T, class... A>
T& GameObject::addComponent(A&&... a) {
  static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
  auto c = std::make_shared<T>(std::forward<A>(a)...);
  T& ref = *c;
  attach(std::move(c), TypeSlot<T>::info);
  return ref;
}

template <class T>
T* GameObject::getComponent() const {
  void* kept = nullptr;
  if (found_.find(&typeid(T), kept)) return static_cast<T*>(kept);
  T* first = nullptr;
  for (const auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed()) {
      first = t;
      break;
    }
  found_.keep(&typeid(T), first);
  return first;
}

template <class T>
std::vector<T*> GameObject::getComponents() const {
  std::vector<T*> out;
  for (const auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed()) out.push_back(t);
  return out;
}

template <class T>
T* GameObject::getComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy()) return nullptr;
  if (auto* t = getComponent<T>()) return t;
  for (auto* ch : children_)
    if (auto* t = ch->getComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::getComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  if (!includeInactive && !activeInHierarchy()) return out;
  for (auto* t : getComponents<T>()) out.push_back(t);
  for (auto* ch : children_)
    for (auto* t : ch->getComponentsInChildren<T>(includeInactive)) out.push_back(t);
  return out;
}

template <class T>
T* GameObject::getComponentInParent() const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (auto* t = o->getComponent<T>()) return t;
  return nullptr;
}

template <class T>
T* Component::getComponent() const {
  return owner_->getComponent<T>();
}
template <class T>
T* Component::getComponentInChildren(bool includeInactive) const {
  return owner_->getComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::getComponentInParent() const {
  return owner_->getComponentInParent<T>();
}

// ---- calls and routines named by their member (engine/core/MemberName.h) ----
template <class R, class C>
void Component::invoke(R (C::*op)(), double delay, std::source_location where) {
  if (const std::string* n = resolveMember(*this, MemberKind::Op, op, "invoke", where)) invokeByName(*n, delay, 0);
}
template <class R, class C>
void Component::invokeRepeating(R (C::*op)(), double delay, double rate, std::source_location where) {
  if (const std::string* n = resolveMember(*this, MemberKind::Op, op, "invokeRepeating", where))
    invokeByName(*n, delay, rate);
}
template <class R, class C>
void Component::cancelInvoke(R (C::*op)(), std::source_location where) {
  if (const std::string* n = resolveMember(*this, MemberKind::Op, op, "cancelInvoke", where)) cancelInvokeByName(*n);
}
template <class R, class C>
bool Component::isInvoking(R (C::*op)(), std::source_location where) const {
  const std::string* n = resolveMember(*this, MemberKind::Op, op, "isInvoking", where);
  return n && isInvokingByName(*n);
}
template <class C, class... P, class... A>
bool Component::startCoroutine(Routine (C::*routine)(P...), A&&... args) {
  const std::string* n = resolveMember(*this, MemberKind::Routine, routine, "startCoroutine", {});
  auto* self = dynamic_cast<C*>(this);  // registered for this type, so C is this type or a base
  if (!n || !self) return false;
  startNamedCoroutine((self->*routine)(std::forward<A>(args)...), *n);
  return true;
}
template <class C, class... P>
void Component::stopCoroutine(Routine (C::*routine)(P...)) {
  if (const std::string* n = resolveMember(*this, MemberKind::Routine, routine, "stopCoroutine", {}))
    stopCoroutineByName(*n);
}

}  // namespace engine
