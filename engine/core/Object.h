#pragma once
// Scene objects and components: the building blocks every scene is made of.
//
// A component's hooks run in this order over its life:
//   awake (created) -> onEnable -> start (before its first frame) ->
//   every frame: fixedUpdate (0..n physics steps, each followed by the step's collision and
//   trigger messages), update, lateUpdate, onGui -> onDisable -> onDestroy.
// Awake and onEnable run when the component is added to an active object (or, for objects
// built as part of a scene or a template, once the whole scene or template is built, so the
// values set on it are in place); an object that starts hidden gets them when first shown.
//
// onDisable runs when the component stops being active and enabled: disabled, its object
// hidden, or destroyed. A component disabled while its object stays shown may keep what it
// holds (a disabled car keeps standing on its wheels): it gets onDisable once more, with its
// object hidden or destroyed() true, when the object is hidden or the component destroyed, so
// whatever it registered is let go before it goes. onDisable must therefore be safe to run
// twice in a row.
#include <cstdint>
#include <functional>
#include <memory>
#include <source_location>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/FoundComponents.h"
#include "engine/core/Math.h"
#include "engine/core/MemberName.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Value.h"

namespace engine {

class World;
class GameObject;
class Component;
class Collider;
struct TypeInfo;

// A collision begun between two solid colliders, as the component on one side sees it.
struct Collision {
  Ref<Collider> collider;      // the other collider
  Ref<GameObject> gameObject;  // the other collider's object
  Vec3 relativeVelocity{0, 0, 0};
  Vec3 point{0, 0, 0};
  Vec3 normal{0, 1, 0};
};

// Position, rotation and scale of an object, relative to its parent.
class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}

  Vec3 localPosition() const { return localPos_; }
  Quat localRotation() const { return localRot_; }
  Vec3 localScale() const { return localScale_; }
  void setLocalPosition(Vec3 p) {
    localPos_ = p;
    touch();
  }
  void setLocalRotation(Quat q) {
    localRot_ = glm::normalize(q);
    touch();
  }
  void setLocalScale(Vec3 s) {
    localScale_ = s;
    touch();
  }
  void setLocalEulerAngles(Vec3 deg);
  Vec3 localEulerAngles() const { return toEulerDegrees(localRot_); }

  Vec3 position() const;
  Quat rotation() const;
  Vec3 lossyScale() const;
  void setPosition(Vec3 p);
  void setRotation(Quat q);
  void setPositionAndRotation(Vec3 p, Quat q);
  Vec3 eulerAngles() const { return toEulerDegrees(rotation()); }
  void setEulerAngles(Vec3 deg) { setRotation(eulerDegrees(deg)); }

  Vec3 forward() const { return rotation() * Vec3(0, 0, 1); }
  Vec3 right() const { return rotation() * Vec3(1, 0, 0); }
  Vec3 up() const { return rotation() * Vec3(0, 1, 0); }

  void translate(Vec3 d) { setPosition(position() + d); }
  void rotate(Vec3 eulerDeg) { setLocalRotation(localRot_ * eulerDegrees(eulerDeg)); }
  void lookAt(Vec3 target, Vec3 worldUp = Vec3(0, 1, 0));

  Mat4 localToWorld() const;
  // The same matrix, and in `chainVersion` what version() says, from one walk up the parents.
  const Mat4& localToWorld(std::uint64_t& chainVersion) const;
  Mat4 worldToLocal() const { return glm::inverse(localToWorld()); }
  Vec3 transformPoint(Vec3 p) const { return Vec3(localToWorld() * Vec4(p, 1)); }
  Vec3 inverseTransformPoint(Vec3 p) const { return Vec3(worldToLocal() * Vec4(p, 1)); }
  Vec3 transformDirection(Vec3 d) const { return rotation() * d; }

  GameObject& gameObject() const { return *owner_; }
  Transform* parent() const;

  // Grows on every write of this transform or an ancestor's: lets physics notice moves made by
  // game code. (Each write takes a stamp from one counter for the whole run, and the version is
  // the newest stamp along the parent chain, so a reparented object never repeats an old one.)
  std::uint64_t version() const;

  // For engine services that keep something worked out from where an object is (the
  // visibility pass's index of still renderers): while an object is watched, the next write of
  // its transform or an ancestor's tells the world's systems (System::watchedObjectMoved) with
  // the object written. Watches are counted: each watch is ended by one unwatch.
  void watchMoves();
  void unwatchMoves();
  bool watchedHereOrBelow() const { return watched_ > 0; }

 private:
  friend class GameObject;
  static inline std::uint64_t stamps_ = 0;
  void touch() {
    version_ = ++stamps_;
    if (watched_) movedWhileWatched();
  }
  void movedWhileWatched();
  Mat4 localToWorldRecursive() const;  // for chains too deep to list
  GameObject* owner_;
  Vec3 localPos_{0, 0, 0};
  Quat localRot_{1, 0, 0, 0};
  Vec3 localScale_{1, 1, 1};
  std::uint64_t version_ = 0;
  std::uint32_t watched_ = 0;  // watches on this object and the objects below it
  mutable Mat4 worldCache_{1.0f};
  mutable std::uint64_t worldCacheVersion_ = ~std::uint64_t(0);
  mutable Quat rotationCache_{1, 0, 0, 0};
  mutable std::uint64_t rotationCacheVersion_ = ~std::uint64_t(0);
};

class Component : public std::enable_shared_from_this<Component> {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  World& world() const;
  const std::string& name() const;  // the object's name

  bool enabled() const { return enabled_; }
  void setEnabled(bool on);
  bool isActiveAndEnabled() const;
  bool destroyed() const { return destroyRequested_; }

  const TypeInfo* typeInfo() const { return type_; }
  const std::string& typeName() const;

  // Hooks (see the order at the top of this file).
  virtual void awake() {}
  virtual void onEnable() {}
  virtual void onDisable() {}
  virtual void start() {}
  // The frame hooks. The engine learns from these empty base versions which components have
  // no such hook and stops visiting them for it; an override never needs to call them.
  virtual void fixedUpdate() { skipHooks_ |= kNoFixedUpdate; }
  virtual void update() { skipHooks_ |= kNoUpdate; }
  virtual void lateUpdate() { skipHooks_ |= kNoLateUpdate; }
  virtual void onGui() { skipHooks_ |= kNoOnGui; }
  virtual void onDestroy() {}
  virtual void onCollisionEnter(const Collision&) {}
  virtual void onTriggerEnter(Collider&) {}
  virtual void onTriggerExit(Collider&) {}

  // Calls one of this component's own registered operations (no argument), named by its member
  // (engine/core/MemberName.h), after `delay` seconds of scaled time, once or then every `rate`
  // seconds. The pending call goes by the operation's registered name. The world holds the
  // component by a weak reference: a destroyed component's calls are dropped, and a call that
  // comes due while the component is disabled or hidden waits until it is enabled and shown
  // again (a repeating one then goes on every `rate` seconds from that moment).
  template <class R, class C>
  void invoke(R (C::*op)(), double delay, std::source_location where = std::source_location::current());
  template <class R, class C>
  void invokeRepeating(R (C::*op)(), double delay, double rate,
                       std::source_location where = std::source_location::current());
  void cancelInvoke();
  template <class R, class C>
  void cancelInvoke(R (C::*op)(), std::source_location where = std::source_location::current());
  template <class R, class C>
  bool isInvoking(R (C::*op)(), std::source_location where = std::source_location::current()) const;

  // Timed routines: run now until their first wait, then resumed by the world.
  // They end with the component, or when its object is hidden.
  // A registered routine, named by its member, with its arguments: false (and an error line)
  // when it is not registered for this component's type.
  template <class C, class... P, class... A>
  bool startCoroutine(Routine (C::*routine)(P...), A&&... args);
  void startCoroutine(Routine r);  // an unnamed one: it ends only with stopAllCoroutines, or as above
  template <class C, class... P>
  void stopCoroutine(Routine (C::*routine)(P...));
  void stopAllCoroutines();
  // The automation interface's start of a registered routine by name, arguments converted.
  bool startCoroutineByName(std::string_view name, const ValueList& args = {});

  // Calls a named operation of this component; false (and an error line) when there is none
  // that takes these arguments.
  bool call(std::string_view op, const ValueList& args = {}, Value* result = nullptr);

  template <class T>
  T* getComponent() const;
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* getComponentInParent() const;

 private:
  friend class GameObject;
  friend class World;
  friend class HookList;
  // The by-name forms behind the member forms above (the name comes from the registry).
  void invokeByName(std::string_view op, double delay, double rate);
  void cancelInvokeByName(std::string_view op);
  bool isInvokingByName(std::string_view op) const;
  void startNamedCoroutine(Routine r, std::string_view name);
  void stopCoroutineByName(std::string_view name);

  GameObject* owner_ = nullptr;
  const TypeInfo* type_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enableDelivered_ = false;    // onEnable ran and onDisable has not
  bool heldWhileDisabled_ = false;  // onDisable ran on a disable while the object stayed shown
  bool destroyRequested_ = false;
  static constexpr std::uint8_t kNoFixedUpdate = 1, kNoUpdate = 2, kNoLateUpdate = 4, kNoOnGui = 8;
  std::uint8_t skipHooks_ = 0;    // frame hooks this component turned out not to have
  std::uint8_t parkedHooks_ = 0;  // frame hook lists that set it aside while disabled or hidden
  std::uint64_t hookOrder_ = 0;   // its place in the frame hook lists (the world's count of additions)
};

// Something the player can press: the automation's `click` uses it.
class Pressable {
 public:
  virtual ~Pressable() = default;
  virtual bool canPress() const = 0;  // shown and interactable
  virtual void press() = 0;
  // The gamepad's navigation through the controls on screen stops on it (engine/ui/UiNavigation.h);
  // off for controls the gamepad reaches otherwise (the HUD's pedals, a button with a shortcut).
  bool navigable = true;
};

// Something the player holds down: held while the pointer's button stays down on it (the
// HUD's pedals), let go when the button comes up or the pointer slides off it.
class Holdable {
 public:
  virtual ~Holdable() = default;
  virtual void hold(bool on) = 0;
};

// A scene object template: builds a fresh object tree (the scene editor's prefab, in code).
// Creating from it builds a new, independent tree each time; values are applied before the
// objects wake, as in a scene.
struct Template {
  std::string name;
  std::function<GameObject&(World&)> build;
  explicit operator bool() const { return static_cast<bool>(build); }
};

class GameObject : public std::enable_shared_from_this<GameObject> {
 public:
  GameObject(World& w, std::string name);
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject();

  const std::string& name() const { return name_; }
  void setName(std::string n) { name_ = std::move(n); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string t) { tag_ = std::move(t); }
  bool compareTag(std::string_view t) const { return tag_ == t; }
  int layer() const { return layer_; }
  void setLayer(int l) { layer_ = l; }

  bool activeSelf() const { return active_; }
  bool activeInHierarchy() const;
  void setActive(bool on);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  GameObject* parent() const { return parent_; }
  const std::vector<GameObject*>& children() const { return children_; }
  void setParent(GameObject* p, bool worldPositionStays = true);
  GameObject* findChild(std::string_view name) const;  // a direct child, or a path "a/b"
  GameObject* findInChildren(std::string_view name, bool includeInactive = true) const;  // any depth

  World& world() const { return *world_; }
  bool persistent() const { return persistent_; }  // survives scene changes
  bool destroyed() const { return destroyRequested_; }
  int sceneIndex() const { return scene_; }

  template <class T, class... A>
  T& addComponent(A&&... a);
  template <class T>
  T* getComponent() const;
  template <class T>
  std::vector<T*> getComponents() const;
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* getComponentInParent() const;
  const std::vector<std::shared_ptr<Component>>& components() const { return components_; }
  Component* componentByTypeName(std::string_view typeName) const;

 private:
  friend class World;
  friend class Component;
  friend class Transform;
  void attach(std::shared_ptr<Component> c, const TypeInfo* t);
  std::uint64_t chainVersion() const;

  World* world_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool active_ = true;
  bool persistent_ = false;
  bool destroyRequested_ = false;
  bool awakePending_ = false;  // built in a scene or template, not yet woken
  int scene_ = -1;
  GameObject* parent_ = nullptr;
  std::vector<GameObject*> children_;
  std::vector<std::shared_ptr<Component>> components_;
  mutable FoundComponents found_;  // getComponent's answers, until components_ changes
  Transform transform_;
};

}  // namespace engine

#include "engine/core/Object.inl"
