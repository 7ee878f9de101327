#pragma once
// The world: every live scene object, the frame loop, time, scenes, timed calls and
// routines, the engine's systems (physics, sound, tweening, ...), input and the store.
//
// The world's own frame (advance):
//   input, time; start() of new components; 0..n physics steps (fixedUpdate of every
//   component, then the systems' step, which runs physics and delivers its messages);
//   update; systems' update; delayed calls (invoke) that are due; routines whose wait is over;
//   lateUpdate; systems' lateUpdate; onGui; then, at the end of the frame: destruction,
//   a pending scene change, background-load progress, the store's end-of-frame commit.
// Headless, a frame (step) is that alone. In the window, the client's frame loop
// (client/FrameLoop.h) wraps it: poll input, advance, draw, play the sound, swap.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/HookList.h"
#include "engine/core/Input.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeLookups.h"

namespace engine {

class KeyValueStore;

struct Time {
  double deltaTime = 0;  // scaled frame time (inside a physics step: the fixed step)
  double unscaledDeltaTime = 0;
  double time = 0;  // scaled seconds since start
  double unscaledTime = 0;
  double timeScale = 1;
  double fixedDeltaTime = 0.02;  // the physics step, in scaled time
  double fixedTime = 0;
  double maximumDeltaTime = 1.0 / 3.0;  // longest scaled frame the physics catches up on
  std::int64_t frameCount = 0;
  bool inFixedStep = false;
};

// Engine services that take part in the frame (physics, sound, tweening, ...).
class System {
 public:
  virtual ~System() = default;
  virtual int order() const { return 0; }  // lower runs first
  virtual void beginFrame() {}
  virtual void physicsStep(double dt) {}  // after every component's fixedUpdate of that step
  virtual void update() {}                // after every component's update
  virtual void lateUpdate() {}
  virtual void endFrame() {}
  virtual void objectDestroyed(GameObject&) {}
  // A watched object (Transform::watchMoves), or one above it, was just written.
  virtual void watchedObjectMoved(GameObject&) {}
  virtual void componentDestroyed(Component&) {}
  virtual void sceneChanged() {}
};

struct SceneDef {
  std::string name;
  int buildIndex = -1;
  std::function<void(World&)> build;
};

// Every scene of the build, in build order.
class SceneRegistry {
 public:
  int add(std::string name, std::function<void(World&)> build);
  const SceneDef* find(std::string_view name) const;
  const SceneDef* find(int buildIndex) const;
  int count() const { return static_cast<int>(scenes_.size()); }
  const std::vector<SceneDef>& all() const { return scenes_; }
  void clear() { scenes_.clear(); }

 private:
  std::vector<SceneDef> scenes_;
};

// A background scene load. Progress climbs over a few frames to 0.9 ("loaded, waiting for
// activation") and stays there while activation is held; once allowed, the scene switches at
// the end of that frame and the load reports done.
class AsyncLoad {
 public:
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  bool allowSceneActivation = true;
  int buildIndex() const { return target_; }

 private:
  friend class World;
  int target_ = -1;
  int frames_ = 0;
  float progress_ = 0;
  bool done_ = false;
};

class World {
 public:
  World();  // becomes the current world
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;
  static World& current();
  static bool hasCurrent();

  // ---- objects ----
  GameObject& createObject(std::string name = "GameObject", GameObject* parent = nullptr);
  GameObject& instantiate(const Template& t, GameObject* parent = nullptr);
  GameObject& instantiate(const Template& t, Vec3 position, Quat rotation, GameObject* parent = nullptr);
  void destroy(GameObject* o, double delay = 0);  // at the end of the frame (or after delay s)
  void destroy(Component* c);
  void dontDestroyOnLoad(GameObject& o);  // the object's root survives scene changes

  GameObject* find(std::string_view name) const;  // the first active object of that name
  GameObject* findIncludingInactive(std::string_view name) const;
  GameObject* findWithTag(std::string_view tag) const;  // the first active one
  std::vector<GameObject*> findGameObjectsWithTag(std::string_view tag) const;
  template <class T>
  T* findObjectOfType(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> findObjectsOfType(bool includeInactive = false) const;
  // The first component of type T in the order findByTypeName keeps: on an active object if
  // there is one, otherwise on a hidden one.
  template <class T>
  T* findFirstOfType() const {
    if (T* shown = findObjectOfType<T>()) return shown;
    return findObjectOfType<T>(true);
  }
  // The k-th component whose type is (or derives from) typeName: those on active objects
  // first, in creation order, then those on hidden ones.
  Component* findByTypeName(std::string_view typeName, int k = 0) const;
  const std::vector<std::shared_ptr<GameObject>>& objects() const { return objects_; }

  // ---- time and frames ----
  Time& time() { return time_; }
  const Time& time() const { return time_; }
  void setTimeScale(double s) { time_.timeScale = s < 0 ? 0 : s; }
  double frameDelta() const { return frameDelta_; }
  void setFrameDelta(double dt) { frameDelta_ = dt; }
  bool stepping() const { return inStep_; }  // inside advance(): the world's frame is running
  // One frame of frameDelta() (or dt) seconds, whoever asks for it (a scenario's `frames`, a
  // replay, a test): the frame runner's whole frame while a front end has set one (the
  // window's: its input polled, the world advanced, drawn, heard, shown), otherwise the
  // world's own frame alone.
  void step();
  void step(double dt);
  void frames(int n) {
    for (int i = 0; i < n; ++i) step();
  }
  // The world's own frame of dt seconds (the order at the top of this file).
  void advance(double dt);
  // The runner of every frame step() asks for; empty (the default, headless): advance. A
  // runner advances the world once a frame, through advance (step would ask it again).
  void setFrameRunner(std::function<void(double dt)> runner) { frameRunner_ = std::move(runner); }

  // ---- scenes ----
  SceneRegistry& scenes() { return scenes_; }
  const SceneRegistry& scenes() const { return scenes_; }
  const SceneDef* activeScene() const { return active_; }
  std::string activeSceneName() const { return active_ ? active_->name : std::string(); }
  int activeSceneIndex() const { return active_ ? active_->buildIndex : -1; }
  // Plain loads: the scene changes at the end of the frame. A scene not in the build writes an
  // error line, returns false and the current scene stays.
  bool loadScene(std::string_view name);
  bool loadScene(int buildIndex);
  std::shared_ptr<AsyncLoad> loadSceneAsync(std::string_view name);
  std::shared_ptr<AsyncLoad> loadSceneAsync(int buildIndex);
  bool sceneChangePending() const { return pendingScene_ != nullptr || asyncLoad_ != nullptr; }
  // Builds scene content (or a template) so that objects wake only when the builder is done.
  void build(const std::function<void()>& builder);
  bool building() const { return buildDepth_ > 0; }

  // ---- systems ----
  template <class S>
  S& system();
  template <class S>
  S* findSystem() const;
  // The first system, in running order, that offers I (derives from it), or none: a service
  // found by what it offers, by code that may not know the system's own type.
  template <class I>
  I* findSystemOffering() const;

  // ---- input, store ----
  Input& input() { return input_; }
  KeyValueStore& store();
  const KeyValueStore& store() const;
  void setStore(std::unique_ptr<KeyValueStore> s);

  // ---- timed calls and routines (used through Component) ----
  void addInvoke(Component& c, std::string_view op, double delay, double rate);
  void cancelInvokes(Component& c, std::string_view op);  // empty op: all of c's
  bool isInvoking(const Component& c, std::string_view op) const;
  struct PendingInvoke {
    Ref<Component> owner;
    std::string op;
  };
  std::vector<PendingInvoke> pendingInvokes() const;  // the delayed calls still to run, by name
  void startRoutine(Component& c, Routine r, std::string_view name);
  void stopRoutines(Component& c, std::string_view name);  // empty name: all of c's
  std::size_t routineCount() const { return routines_.size(); }

  // Internal: components reach the world for their hooks.
  void componentAdded(Component& c);
  void refreshActivation(GameObject& root);
  void deliverEnableState(Component& c);
  void watchedObjectMoved(GameObject& o);

 private:
  struct InvokeEntry {
    std::weak_ptr<Component> owner;
    std::string op;
    double due;
    double rate;
    bool cancelled = false;
    bool held = false;  // came due while its component was disabled or hidden
  };
  struct RoutineEntry {
    std::weak_ptr<Component> owner;
    std::string name;
    std::coroutine_handle<Routine::promise_type> h;
    double until = 0;
    std::int64_t frame = 0;
    std::shared_ptr<bool> done;  // set when the routine ends; the outer routine waits on it
    std::shared_ptr<bool> innerDone;
    bool stopped = false;
  };
  struct DelayedDestroy {
    std::weak_ptr<GameObject> obj;
    double due;
  };

  void runStarts();
  void runInvokes();
  void runRoutines();
  void resume(RoutineEntry& e);
  void arm(RoutineEntry& e);
  void wake(GameObject& o);
  void processDestroys();
  void finishDestroy(GameObject& o);
  void finishDestroy(Component& c);
  void switchScene(const SceneDef& def);
  void endOfFrame();
  void collectSubtree(GameObject& o, std::vector<GameObject*>& out);

  std::vector<std::shared_ptr<GameObject>> objects_;
  // The answers of findObjectOfType and findObjectsOfType; changed(c) for every component added,
  // marked to go, or shown or hidden with its object.
  mutable TypeLookups lookups_;
  // Per frame hook (fixed step, update, late update, gui): the components that may have it, in
  // order of addition (engine/core/HookList.h).
  HookList fixedHooks_{Component::kNoFixedUpdate}, updateHooks_{Component::kNoUpdate},
      lateHooks_{Component::kNoLateUpdate}, guiHooks_{Component::kNoOnGui};
  std::uint64_t hookOrders_ = 0;
  std::array<HookList*, 4> hookLists() { return {&fixedHooks_, &updateHooks_, &lateHooks_, &guiHooks_}; }
  std::vector<Component*> pendingStart_;  // enabled since the last pass and not started yet
  std::vector<GameObject*> destroyQueue_;
  std::vector<Component*> componentDestroyQueue_;
  std::vector<DelayedDestroy> delayedDestroys_;
  std::vector<GameObject*> buildObjects_;
  int buildDepth_ = 0;
  bool anyDestroyed_ = false;

  std::vector<InvokeEntry> invokes_;
  std::vector<RoutineEntry> routines_;

  SceneRegistry scenes_;
  const SceneDef* active_ = nullptr;
  const SceneDef* pendingScene_ = nullptr;
  std::shared_ptr<AsyncLoad> asyncLoad_;

  std::vector<std::unique_ptr<System>> systems_;
  std::unordered_map<std::type_index, System*> systemByType_;

  Time time_;
  double frameDelta_ = 1.0 / 60.0;
  double fixedAccumulator_ = 0;
  bool inStep_ = false;
  std::function<void(double dt)> frameRunner_;
  Input input_;
  std::unique_ptr<KeyValueStore> store_;
  World* previous_ = nullptr;
};

// Short forms for game code: the current world's services.
inline World& world() { return World::current(); }
KeyValueStore& store();
namespace time {
inline double deltaTime() { return World::current().time().deltaTime; }
inline double unscaledDeltaTime() { return World::current().time().unscaledDeltaTime; }
inline double timeScale() { return World::current().time().timeScale; }
inline void setTimeScale(double s) { World::current().setTimeScale(s); }
inline double now() { return World::current().time().time; }
inline double unscaledNow() { return World::current().time().unscaledTime; }
inline double fixedDeltaTime() { return World::current().time().fixedDeltaTime; }
inline std::int64_t frameCount() { return World::current().time().frameCount; }
}  // namespace time
namespace scenes {
inline bool load(std::string_view name) { return World::current().loadScene(name); }
inline bool load(int buildIndex) { return World::current().loadScene(buildIndex); }
inline std::string activeName() { return World::current().activeSceneName(); }
inline int activeIndex() { return World::current().activeSceneIndex(); }
}  // namespace scenes

// ---- templates ----
template <class T>
T* World::findObjectOfType(bool includeInactive) const {
  if (const auto* hit = lookups_.find(&typeid(T), includeInactive, true))
    return hit->empty() ? nullptr : static_cast<T*>(hit->front());
  T* first = nullptr;
  for (const auto& o : objects_) {
    if (o->destroyRequested_ || (!includeInactive && !o->activeInHierarchy())) continue;
    for (const auto& c : o->components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed()) {
        first = t;
        break;
      }
    if (first) break;
  }
  lookups_.keep(&typeid(T), &TypeLookups::isA<T>, includeInactive, true,
                first ? std::vector<void*>{first} : std::vector<void*>{});
  return first;
}

template <class T>
std::vector<T*> World::findObjectsOfType(bool includeInactive) const {
  std::vector<T*> out;
  if (const auto* hit = lookups_.find(&typeid(T), includeInactive, false)) {
    for (void* p : *hit) out.push_back(static_cast<T*>(p));
    return out;
  }
  std::vector<void*> found;
  for (const auto& o : objects_) {
    if (o->destroyRequested_ || (!includeInactive && !o->activeInHierarchy())) continue;
    for (const auto& c : o->components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed()) {
        out.push_back(t);
        found.push_back(t);
      }
  }
  lookups_.keep(&typeid(T), &TypeLookups::isA<T>, includeInactive, false, std::move(found));
  return out;
}

template <class S>
S& World::system() {
  if (auto* s = findSystem<S>()) return *s;
  auto owned = std::make_unique<S>();
  S* raw = owned.get();
  systemByType_[std::type_index(typeid(S))] = raw;
  auto it = systems_.begin();
  while (it != systems_.end() && (*it)->order() <= raw->order()) ++it;
  systems_.insert(it, std::move(owned));
  return *raw;
}

template <class S>
S* World::findSystem() const {
  auto it = systemByType_.find(std::type_index(typeid(S)));
  return it == systemByType_.end() ? nullptr : static_cast<S*>(it->second);
}

template <class I>
I* World::findSystemOffering() const {
  for (const auto& s : systems_)
    if (auto* offered = dynamic_cast<I*>(s.get())) return offered;
  return nullptr;
}

}  // namespace engine
