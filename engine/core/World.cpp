/*
 * Runs the game's frame and owns what lives in it: objects with their components, systems, timed
 * calls, routines and the scene switch. advance() takes a frame through clocks, starts, fixed
 * steps, updates, timed calls, routines and late updates, and endOfFrame() then frees and loads.
 * Destroying, cancelling and stopping only set marks, because hooks may ask for them while the
 * lists are being walked; processDestroys() delivers the destroy hooks and compacts the lists once
 * anyDestroyed_ is set. Since hooks can also add things, the walks go by index, over a copy or
 * through weak pointers.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <cmath>

#include "engine/core/KeyValueStore.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"

namespace engine {
namespace {
World* g_current = nullptr;
constexpr double kEps = 1e-9;  // so that 90 frames of 1/60 s count as 1.5 s
// At this many fixed steps advance() drops the remaining backlog, so one slow frame does not load
// the following ones with catching up.
constexpr int kMaxPhysicsStepsPerFrame = 20;

// Runs fn on every system as they stood when the pass began: a hook may reach a service for
// the first time (a task on the main-thread queue unpausing sound, say), and creating it then
// must not disturb the pass.
template <class Fn>
void eachSystem(const std::vector<std::unique_ptr<System>>& systems, Fn&& fn) {
  // Plain pointers survive growth of the list, since a reallocation moves the owning unique_ptrs
  // and not the systems. A system created during the pass is first reached by the next pass.
  std::vector<System*> pass;
  pass.reserve(systems.size());
  for (const auto& s : systems) pass.push_back(s.get());
  for (auto* s : pass) fn(*s);
}
}  // namespace

// ---------------- scenes ----------------

int SceneRegistry::add(std::string name, std::function<void(World&)> build) {
  // The index is the position in scenes_, which find(int) relies on: entries must stay in the
  // order they were added. Names are not checked for duplicates, and a lookup by name gives the
  // first.
  int index = static_cast<int>(scenes_.size());
  scenes_.push_back(SceneDef{std::move(name), index, std::move(build)});
  return index;
}

const SceneDef* SceneRegistry::find(std::string_view name) const {
  for (const auto& s : scenes_)
    if (s.name == name) return &s;
  return nullptr;
}

const SceneDef* SceneRegistry::find(int index) const {
  if (index < 0 || index >= count()) return nullptr;
  return &scenes_[static_cast<std::size_t>(index)];
}

// ---------------- world ----------------

World::World() : store_(makeMemoryStore()), previous_(g_current) { g_current = this; }

// The order matters: disable and destroy hooks run while the systems and the store still exist,
// and the store is flushed after them so that what they wrote is included.
World::~World() {
  // Everything goes, persistent objects too, with their disable and destroy hooks.
  for (auto& o : objects_)
    if (!o->parent_) destroy(o.get());
  processDestroys();
  // A coroutine handle does not own its frame, so any routine still listed has to be destroyed by
  // hand.
  for (auto& r : routines_)
    if (r.h) r.h.destroy();
  routines_.clear();
  systems_.clear();
  if (store_) store_->flush();
  // Worlds nest like a stack: each puts back the one that was current when it was made, so they
  // must be destroyed in reverse order of creation.
  g_current = previous_;
}

World& World::current() { return *g_current; }
bool World::hasCurrent() { return g_current != nullptr; }

KeyValueStore& World::store() { return *store_; }
const KeyValueStore& World::store() const { return *store_; }
// Null selects a fresh memory store, which keeps store() free to dereference store_ without a
// check.
void World::setStore(std::unique_ptr<KeyValueStore> s) { store_ = s ? std::move(s) : makeMemoryStore(); }
KeyValueStore& store() { return World::current().store(); }

GameObject& World::createObject(std::string name, GameObject* parent) {
  auto o = std::make_shared<GameObject>(*this, std::move(name));
  GameObject& ref = *o;
  ref.scene_ = activeSceneIndex();
  objects_.push_back(std::move(o));
  // Inside a build the object is only noted, and awakePending_ holds back the hooks of its
  // components until the outermost build ends. Outside one, componentAdded() wakes each component
  // as it is added.
  if (building()) {
    ref.awakePending_ = true;
    buildObjects_.push_back(&ref);
  }
  if (parent) ref.setParent(parent, false);
  return ref;
}

void World::build(const std::function<void()>& builder) {
  ++buildDepth_;
  std::size_t first = buildObjects_.size();
  try {
    builder();
  } catch (...) {
    --buildDepth_;
    throw;
  }
  --buildDepth_;
  if (buildDepth_ > 0) return;  // the outermost build wakes everything
  // Taken out before anything wakes: the depth is back to 0, so an awake hook that instantiates
  // something runs a full build of its own, which fills and clears buildObjects_ again.
  std::vector<GameObject*> built(buildObjects_.begin() + static_cast<std::ptrdiff_t>(first), buildObjects_.end());
  buildObjects_.clear();
  std::vector<std::weak_ptr<GameObject>> keep;
  keep.reserve(built.size());
  // The pending marks are cleared on all objects before the first one wakes, so a component that
  // an awake hook adds to another object of the same build is no longer held back.
  for (auto* o : built) {
    o->awakePending_ = false;
    keep.push_back(o->weak_from_this());
  }
  for (auto& w : keep)
    if (auto o = w.lock(); o && !o->destroyRequested_ && o->activeInHierarchy()) wake(*o);
}

GameObject& World::instantiate(const Template& t, GameObject* parent) {
  GameObject* root = nullptr;
  build([&] {
    root = &t.build(*this);
    if (parent) root->setParent(parent, false);
  });
  return *root;
}

GameObject& World::instantiate(const Template& t, Vec3 position, Quat rotation, GameObject* parent) {
  GameObject* root = nullptr;
  // Parent and pose are set inside the builder, so the components' awake() and onEnable() already
  // see them. Called within another build, this returns an object that has not woken yet.
  build([&] {
    root = &t.build(*this);
    if (parent) root->setParent(parent, false);
    root->transform().setPosition(position);
    root->transform().setRotation(rotation);
  });
  return *root;
}

void World::componentAdded(Component& c) {
  lookups_.changed(c);
  c.hookOrder_ = ++hookOrders_;
  for (HookList* l : hookLists()) l->add(c);
  GameObject& o = c.gameObject();
  // On a hidden or still pending object the component stays asleep; wake() catches up on awake()
  // once the object is shown or its build ends.
  if (o.awakePending_ || o.destroyRequested_ || !o.activeInHierarchy()) return;
  c.awoken_ = true;
  c.awake();
  deliverEnableState(c);
}

void World::wake(GameObject& o) {
  // Components may add components or hide the object while waking: go by index, re-check.
  for (std::size_t i = 0; i < o.components_.size(); ++i) {
    if (!o.activeInHierarchy() || o.destroyRequested_) return;
    Component& c = *o.components_[i];
    if (c.destroyRequested_) continue;
    if (!c.awoken_) {
      // Set before the hook runs, so that an awake() which leads back here, by hiding and showing
      // its object for instance, is not called a second time.
      c.awoken_ = true;
      c.awake();
    }
    deliverEnableState(c);
  }
}

// Compares what the component should be with what it was last told, so calling it again without a
// change delivers nothing. Disabling a component on a shown object gives one onDisable() and sets
// heldWhileDisabled_; hiding the object afterwards gives a second. Hiding the object of an enabled
// component gives just one.
void World::deliverEnableState(Component& c) {
  if (!c.awoken_) return;
  bool should = c.isActiveAndEnabled();
  if (should && !c.enableDelivered_) {
    c.enableDelivered_ = true;
    c.heldWhileDisabled_ = false;
    // A component switched off and on again before its start is listed twice; runStarts() passes
    // over the second entry by its started_ flag.
    if (!c.started_) pendingStart_.push_back(&c);
    if (c.parkedHooks_)
      for (HookList* l : hookLists()) l->returned(c);
    c.onEnable();
  } else if (!should && c.enableDelivered_) {
    c.enableDelivered_ = false;
    c.heldWhileDisabled_ = !c.destroyRequested_ && c.owner_->activeInHierarchy();
    c.onDisable();
  } else if (!should && c.heldWhileDisabled_ && (c.destroyRequested_ || !c.owner_->activeInHierarchy())) {
    // Disabled earlier while its object stayed: now the object goes or hides, and with it
    // whatever the component kept.
    c.heldWhileDisabled_ = false;
    c.onDisable();
  }
}

void World::collectSubtree(GameObject& o, std::vector<GameObject*>& out) {
  out.push_back(&o);
  for (auto* ch : o.children_) collectSubtree(*ch, out);
}

void World::refreshActivation(GameObject& root) {
  std::vector<GameObject*> sub;
  collectSubtree(root, sub);
  // Every kept lookup is dropped before the first hook runs, so a hook that searches by type
  // already gets the new state of the whole subtree.
  for (auto* o : sub)
    for (const auto& c : o->components_) lookups_.changed(*c);
  std::vector<std::weak_ptr<GameObject>> keep;
  for (auto* o : sub) keep.push_back(o->weak_from_this());
  for (auto& w : keep) {
    auto o = w.lock();
    if (!o || o->destroyRequested_ || o->awakePending_) continue;
    bool active = o->activeInHierarchy();
    if (active) {
      wake(*o);
    } else {
      // onDisable() may add components to the object, hence the index and the size read anew on
      // each turn.
      for (std::size_t i = 0; i < o->components_.size(); ++i) {
        Component& c = *o->components_[i];
        deliverEnableState(c);
        // Routines end when their object is hidden.
        stopRoutines(c, {});
      }
    }
  }
}

// Without a delay the whole subtree is marked at once but only its root is queued; the hooks
// follow in processDestroys(). A second request for anything already marked does nothing.
void World::destroy(GameObject* o, double delay) {
  if (!o || o->destroyRequested_) return;
  if (delay > 0) {
    // The delay runs in scaled time: 2 seconds asked for at time 10 fall due at 12, and a time
    // scale of 0 holds them off. The weak pointer lets the entry lapse if the object goes earlier.
    delayedDestroys_.push_back({o->weak_from_this(), time_.time + delay});
    return;
  }
  std::vector<GameObject*> sub;
  collectSubtree(*o, sub);
  for (auto* s : sub) {
    s->destroyRequested_ = true;
    for (auto& c : s->components_) {
      c->destroyRequested_ = true;
      lookups_.changed(*c);
    }
    s->found_.forget();
  }
  destroyQueue_.push_back(o);
}

void World::destroy(Component* c) {
  if (!c || c->destroyRequested_) return;
  lookups_.changed(*c);
  // Until the end of the frame the component stays in its object's list with this mark, so code
  // walking that list has to check it.
  c->destroyRequested_ = true;
  c->owner_->found_.forget();
  componentDestroyQueue_.push_back(c);
}

void World::dontDestroyOnLoad(GameObject& o) {
  // switchScene() looks at the mark on roots alone, so marking the root keeps the entire tree, not
  // just o.
  GameObject* root = &o;
  while (root->parent_) root = root->parent_;
  root->persistent_ = true;
}

void World::finishDestroy(Component& c) {
  // Nothing the component registered may outlive it: an enabled one gets its onDisable, and so
  // does one that was disabled while its object stayed shown (it may have kept things then).
  if (c.enableDelivered_ || c.heldWhileDisabled_) {
    c.enableDelivered_ = false;
    c.heldWhileDisabled_ = false;
    c.onDisable();
  }
  // A component that never woke gets no onDestroy(), yet the systems are still told, after its own
  // hooks have run.
  if (c.awoken_) c.onDestroy();
  eachSystem(systems_, [&](System& s) { s.componentDestroyed(c); });
}

void World::finishDestroy(GameObject& root) {
  std::vector<GameObject*> sub;
  collectSubtree(root, sub);
  for (auto* o : sub)
    for (std::size_t i = 0; i < o->components_.size(); ++i) finishDestroy(*o->components_[i]);
  for (auto* o : sub) eachSystem(systems_, [&](System& s) { s.objectDestroyed(*o); });
  // Unlinking keeps a surviving parent from pointing at a freed child. It also keeps hooks from
  // running twice: when a child is destroyed and then its parent, the child comes first in the
  // queue and is no longer in the parent's subtree when that is collected.
  if (root.parent_) {
    auto& sib = root.parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), &root), sib.end());
    root.parent_ = nullptr;
  }
  anyDestroyed_ = true;
}

void World::processDestroys() {
  // Destroy hooks may destroy more: loop until nothing is left.
  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    // The queues are moved out before the walk, because the hooks may push onto them; the loop
    // picks up such additions on its next turn.
    auto comps = std::move(componentDestroyQueue_);
    componentDestroyQueue_.clear();
    for (auto* c : comps) {
      if (c->gameObject().destroyRequested_) continue;  // goes with its object
      finishDestroy(*c);
      anyDestroyed_ = true;
    }
    auto objs = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (auto* o : objs) finishDestroy(*o);
  }
  // Cancelled calls and stopped routines set this flag too, so the clearing below also runs in
  // frames where no object went.
  if (!anyDestroyed_) return;
  anyDestroyed_ = false;
  auto gone = [](Component* c) { return c->destroyRequested_ || c->gameObject().destroyRequested_; };
  // The hook lists and pendingStart_ hold plain pointers, so they are cleared before the owning
  // pointers are released further down.
  for (HookList* l : hookLists()) l->removeIf(gone);
  pendingStart_.erase(std::remove_if(pendingStart_.begin(), pendingStart_.end(), gone), pendingStart_.end());
  for (auto& o : objects_) {
    if (o->destroyRequested_) continue;
    auto& cs = o->components_;
    cs.erase(std::remove_if(cs.begin(), cs.end(), [](const auto& c) { return c->destroyRequested_; }), cs.end());
  }
  // Releasing the owning pointers is what makes references read empty.
  objects_.erase(std::remove_if(objects_.begin(), objects_.end(), [](const auto& o) { return o->destroyRequested_; }),
                 objects_.end());
  std::vector<std::coroutine_handle<Routine::promise_type>> ended;
  routines_.erase(std::remove_if(routines_.begin(), routines_.end(),
                                 [&ended](RoutineEntry& e) {
                                   // Owners read as expired only because objects_ was cleared
                                   // first. Setting done lets an outer routine waiting on this one
                                   // go on.
                                   if (e.owner.expired() || e.stopped) {
                                     if (e.h) ended.push_back(e.h);
                                     if (e.done) *e.done = true;
                                     return true;
                                   }
                                   return false;
                                 }),
                  routines_.end());
  // Destroying an ended routine runs its locals' destructors (AtEnd): only once the list is
  // whole again, since what they do may hide objects or start routines.
  for (auto h : ended) h.destroy();
  invokes_.erase(std::remove_if(invokes_.begin(), invokes_.end(),
                                [](const InvokeEntry& e) { return e.owner.expired() || e.cancelled; }),
                 invokes_.end());
}

void World::watchedObjectMoved(GameObject& o) {
  // Straight over the list: the systems told do not create others.
  for (const auto& s : systems_) s->watchedObjectMoved(o);
}

// ---------------- finding ----------------

GameObject* World::find(std::string_view name) const {
  // Objects are appended when created and erased without reordering, so among several matches the
  // oldest one is returned.
  for (const auto& o : objects_)
    if (!o->destroyRequested_ && o->name_ == name && o->activeInHierarchy()) return o.get();
  return nullptr;
}

GameObject* World::findIncludingInactive(std::string_view name) const {
  // A shown object wins over a hidden one of the same name, even if the hidden one is older.
  if (auto* o = find(name)) return o;
  for (const auto& o : objects_)
    if (!o->destroyRequested_ && o->name_ == name) return o.get();
  return nullptr;
}

GameObject* World::findWithTag(std::string_view tag) const {
  for (const auto& o : objects_)
    if (!o->destroyRequested_ && o->tag_ == tag && o->activeInHierarchy()) return o.get();
  return nullptr;
}

std::vector<GameObject*> World::findGameObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (const auto& o : objects_)
    if (!o->destroyRequested_ && o->tag_ == tag && o->activeInHierarchy()) out.push_back(o.get());
  return out;
}

Component* World::findByTypeName(std::string_view typeName, int k) const {
  if (k < 0) return nullptr;
  // k counts on through both passes, shown objects first and hidden ones after. With two matches
  // shown and one hidden, k of 0 and 1 give the shown ones, 2 the hidden one and 3 null.
  for (int pass = 0; pass < 2; ++pass) {
    for (const auto& o : objects_) {
      if (o->destroyRequested_ || o->activeInHierarchy() != (pass == 0)) continue;
      for (const auto& c : o->components_) {
        if (c->destroyRequested_ || !c->typeInfo() || !c->typeInfo()->isA(typeName)) continue;
        if (k-- == 0) return c.get();
      }
    }
  }
  return nullptr;
}

// ---------------- timed calls ----------------

void World::addInvoke(Component& c, std::string_view op, double delay, double rate) {
  // Due times are in scaled time and a negative delay counts as 0. At time 10, a delay of 2 with a
  // rate of 0.5 falls due at 12, then 12.5; a rate of 0 or less means a single call.
  invokes_.push_back({c.weak_from_this(), std::string(op), time_.time + std::max(0.0, delay), rate});
}

void World::cancelInvokes(Component& c, std::string_view op) {
  // Entries are only marked, since the call may come from an operation that runInvokes() is
  // running right now. An empty op matches all calls of the component.
  for (auto& e : invokes_)
    if (e.owner.lock().get() == &c && (op.empty() || e.op == op)) e.cancelled = true;
  anyDestroyed_ = true;  // compacted at the end of the frame
}

bool World::isInvoking(const Component& c, std::string_view op) const {
  for (const auto& e : invokes_)
    if (!e.cancelled && e.owner.lock().get() == &c && (op.empty() || e.op == op)) return true;
  return false;
}

std::vector<World::PendingInvoke> World::pendingInvokes() const {
  std::vector<PendingInvoke> out;
  for (const auto& e : invokes_)
    if (!e.cancelled) out.push_back({Ref<Component>(e.owner.lock()), e.op});
  return out;
}

void World::runInvokes() {
  // The count is fixed up front, so a call added by an operation waits for the next frame even
  // when its delay is 0.
  std::size_t n = invokes_.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (invokes_[i].cancelled || time_.time + kEps < invokes_[i].due) continue;
    auto owner = invokes_[i].owner.lock();
    if (!owner || owner->destroyRequested_) {
      invokes_[i].cancelled = true;
      continue;
    }
    if (!owner->isActiveAndEnabled()) {
      invokes_[i].held = true;  // waits for the component to be enabled and shown again
      continue;
    }
    // Copied because the operation may add invokes, which can move the entries and the string with
    // them.
    std::string op = invokes_[i].op;
    if (invokes_[i].rate > 0) {
      // After a wait the rhythm starts again from now rather than catching up in a burst.
      invokes_[i].due = invokes_[i].held ? time_.time + invokes_[i].rate : invokes_[i].due + invokes_[i].rate;
      invokes_[i].held = false;
    } else {
      // Marked before the call, so inside the operation isInvoking() no longer counts this entry
      // and the operation may schedule itself again.
      invokes_[i].cancelled = true;
    }
    owner->call(op);  // may add invokes: index access stays valid
  }
  invokes_.erase(std::remove_if(invokes_.begin(), invokes_.end(), [](const InvokeEntry& e) { return e.cancelled; }),
                 invokes_.end());
}

// ---------------- routines ----------------

void World::arm(RoutineEntry& e) {
  // Turns the wait just asked for into a fixed point that runRoutines() can compare with. Until
  // and Inner need none, as they are asked again every frame.
  auto& w = e.h.promise().wait;
  switch (w.kind) {
    case RoutineWait::Kind::Scaled:
      e.until = time_.time + w.seconds;
      break;
    case RoutineWait::Kind::Real:
      e.until = time_.unscaledTime + w.seconds;
      break;
    // Waiting from outside a frame (a test, a scenario command between frames) means the
    // coming frame; from inside one, the frame after it.
    case RoutineWait::Kind::NextFrame:
      // runRoutines() resumes once frameCount exceeds this. Asked for inside frame 7 it stores 7
      // and resumes in frame 8; asked for between frames, with the count already at 8, it also
      // stores 7 and resumes in the coming frame 8.
      e.frame = inStep_ ? time_.frameCount : time_.frameCount - 1;
      break;
    default:
      break;
  }
}

void World::startRoutine(Component& c, Routine r, std::string_view name) {
  // From here the world is responsible for the coroutine frame: it has to be destroyed below or
  // handed to an entry in routines_.
  auto h = r.release();
  if (!h) return;
  if (c.destroyRequested_ || !c.gameObject().activeInHierarchy()) {
    log::error(cat("Coroutine '", name, "' couldn't be started because the game object '", c.name(), "' is inactive!"));
    // A routine starts suspended, so nothing of its body has run at this point.
    h.destroy();
    return;
  }
  RoutineEntry e;
  e.owner = c.weak_from_this();
  e.name = std::string(name);
  e.h = h;
  e.done = std::make_shared<bool>(false);
  routines_.push_back(std::move(e));
  resume(routines_.back());  // runs to its first wait now
}

void World::resume(RoutineEntry& entry) {
  // Resuming may start routines (push_back): never keep the reference across it.
  auto h = entry.h;
  std::size_t index = static_cast<std::size_t>(&entry - routines_.data());
  // Clears the finished wait. Without this, a routine's old wait would still be there after it
  // resumes.
  h.promise().wait = RoutineWait{};
  h.resume();
  // The index still holds because entries are erased in processDestroys() and not while routines
  // run; the earlier reference may not.
  RoutineEntry& e = routines_[index];
  if (h.promise().error) {
    try {
      std::rethrow_exception(h.promise().error);
    } catch (const std::exception& ex) {
      log::error(cat("Coroutine '", e.name, "' failed: ", ex.what()));
    } catch (...) {
      log::error(cat("Coroutine '", e.name, "' failed"));
    }
    // The frame stays allocated until processDestroys(). A failed inner routine counts as
    // finished, so the routine awaiting it carries on.
    e.stopped = true;
    anyDestroyed_ = true;
    return;
  }
  if (h.done()) {
    e.stopped = true;
    anyDestroyed_ = true;
    return;
  }
  auto& w = h.promise().wait;
  if (w.kind == RoutineWait::Kind::Inner) {
    // The awaiter gave up its ownership of the inner routine, so the child entry takes it over. It
    // shares the outer's owner and name, which makes stopRoutines() stop both together. The typed
    // handle can be rebuilt because InnerAwaiter stores nothing but a Routine::Handle.
    auto inner = std::coroutine_handle<Routine::promise_type>::from_address(w.inner.address());
    w.inner = {};
    RoutineEntry child;
    child.owner = e.owner;
    child.name = e.name;
    child.h = inner;
    child.done = std::make_shared<bool>(false);
    routines_[index].innerDone = child.done;
    routines_.push_back(std::move(child));
    resume(routines_.back());
    return;
  }
  arm(routines_[index]);
}

void World::stopRoutines(Component& c, std::string_view name) {
  // Marking is all that may happen here: a routine can stop itself, and destroying a coroutine
  // while it runs is undefined.
  for (auto& e : routines_)
    if (!e.stopped && e.owner.lock().get() == &c && (name.empty() || e.name == name)) {
      e.stopped = true;
      anyDestroyed_ = true;
    }
}

void World::runRoutines() {
  // Routines started during this pass have already run to their first wait, so they are not looked
  // at again until the next frame.
  std::size_t n = routines_.size();
  for (std::size_t i = 0; i < n; ++i) {
    RoutineEntry& e = routines_[i];
    if (e.stopped) continue;
    auto owner = e.owner.lock();
    if (!owner || owner->destroyRequested_) {
      e.stopped = true;
      anyDestroyed_ = true;
      continue;
    }
    auto& w = e.h.promise().wait;
    bool ready = false;
    switch (w.kind) {
      case RoutineWait::Kind::None:
        ready = true;
        break;
      case RoutineWait::Kind::NextFrame:
        ready = time_.frameCount > e.frame;
        break;
      case RoutineWait::Kind::Scaled:
        ready = time_.time + kEps >= e.until;
        break;
      case RoutineWait::Kind::Real:
        ready = time_.unscaledTime + kEps >= e.until;
        break;
      case RoutineWait::Kind::Until:
        ready = !w.pred || w.pred();
        break;
      case RoutineWait::Kind::Inner:
        ready = !e.innerDone || *e.innerDone;
        break;
    }
    if (ready) {
      // Indexed anew, since the predicate of an Until wait may have started routines and moved the
      // entries.
      routines_[i].innerDone.reset();
      resume(routines_[i]);
    }
  }
  // Mark finished inner routines so outer ones continue next frame.
  for (auto& e : routines_)
    if (e.stopped && e.done) *e.done = true;
}

// ---------------- frame ----------------

void World::runStarts() {
  // Only components enabled since the last pass can be waiting for their start.
  auto waiting = std::move(pendingStart_);
  // Components enabled by a start() go into the emptied list and wait for the next pass.
  pendingStart_.clear();
  for (Component* c : waiting) {
    // One that is disabled by now is dropped, not kept waiting: deliverEnableState() lists it
    // again when it is enabled.
    if (c->started_ || !c->awoken_ || !c->isActiveAndEnabled()) continue;
    c->started_ = true;
    c->start();
  }
}

void World::step() { step(frameDelta_); }

void World::step(double dt) {
  // With a frameRunner_ set, whether and how often the frame advances is up to that function.
  if (frameRunner_)
    frameRunner_(dt);
  else
    advance(dt);
}

void World::advance(double dt) {
  if (dt < 0) dt = 0;
  inStep_ = true;
  input_.beginFrame();
  time_.unscaledDeltaTime = dt;
  time_.unscaledTime += dt;
  time_.deltaTime = dt * time_.timeScale;
  time_.time += time_.deltaTime;
  eachSystem(systems_, [&](System& s) { s.beginFrame(); });

  runStarts();

  // Fixed steps consume scaled time in equal portions and carry the rest over. With a fixed step
  // of 0.02, a frame of 0.05 runs two steps and leaves 0.01 for the next.
  fixedAccumulator_ += std::min(time_.deltaTime, time_.maximumDeltaTime);
  int steps = 0;
  double frameDelta = time_.deltaTime;
  while (fixedAccumulator_ + kEps >= time_.fixedDeltaTime && steps < kMaxPhysicsStepsPerFrame) {
    time_.inFixedStep = true;
    // During a fixed step deltaTime reads as the step's length, so code shared with update() works
    // in both; the frame's own value is put back after each step.
    time_.deltaTime = time_.fixedDeltaTime;
    fixedHooks_.pass([](Component& c) { c.fixedUpdate(); });
    eachSystem(systems_, [&](System& s) { s.physicsStep(time_.fixedDeltaTime); });
    time_.fixedTime += time_.fixedDeltaTime;
    fixedAccumulator_ -= time_.fixedDeltaTime;
    ++steps;
    time_.inFixedStep = false;
    time_.deltaTime = frameDelta;
  }
  if (steps == kMaxPhysicsStepsPerFrame) fixedAccumulator_ = 0;

  // A second pass, so that components enabled during the fixed steps are started before their
  // first update().
  runStarts();
  updateHooks_.pass([](Component& c) { c.update(); });
  eachSystem(systems_, [&](System& s) { s.update(); });
  runInvokes();
  runRoutines();
  lateHooks_.pass([](Component& c) { c.lateUpdate(); });
  eachSystem(systems_, [&](System& s) { s.lateUpdate(); });
  guiHooks_.pass([](Component& c) { c.onGui(); });

  endOfFrame();
}

void World::endOfFrame() {
  for (std::size_t i = 0; i < delayedDestroys_.size();) {
    auto o = delayedDestroys_[i].obj.lock();
    if (!o) {
      delayedDestroys_.erase(delayedDestroys_.begin() + static_cast<std::ptrdiff_t>(i));
    } else if (time_.time + kEps >= delayedDestroys_[i].due) {
      // The entry goes before destroy() is called, and i stays put because the next entry has
      // moved into its place.
      delayedDestroys_.erase(delayedDestroys_.begin() + static_cast<std::ptrdiff_t>(i));
      destroy(o.get());
    } else {
      ++i;
    }
  }
  processDestroys();

  if (asyncLoad_) {
    AsyncLoad& a = *asyncLoad_;
    // Progress is counted in frames: 0.3, 0.6 and 0.9 after the first three. The switch can happen
    // from the fourth on, and waits at 0.9 for as long as allowSceneActivation is false.
    if (a.frames_ < 3) {
      ++a.frames_;
      a.progress_ = a.frames_ == 3 ? 0.9f : 0.3f * static_cast<float>(a.frames_);
    } else if (a.allowSceneActivation && !pendingScene_) {
      pendingScene_ = scenes_.find(a.target_);
    }
  }
  if (pendingScene_) {
    const SceneDef* def = pendingScene_;
    // Both requests are taken out before switching, so a load asked for while the new scene wakes
    // is kept for a later frame. An async load of some other scene is dropped here and never
    // reports done.
    pendingScene_ = nullptr;
    auto a = std::move(asyncLoad_);
    switchScene(*def);
    if (a && a->target_ == def->buildIndex) {
      a->progress_ = 1.0f;
      a->done_ = true;
    }
  }
  eachSystem(systems_, [&](System& s) { s.endFrame(); });
  if (store_) store_->endFrame();
  input_.endFrame();
  ++time_.frameCount;
  inStep_ = false;
}

bool World::loadScene(std::string_view name) {
  const SceneDef* d = scenes_.find(name);
  if (!d) {
    log::error(cat("Scene '", name,
                   "' couldn't be loaded because it has not been added to the build settings or the "
                   "AssetBundle has not been loaded."));
    return false;
  }
  // Only noted here; the switch comes in endOfFrame(), so the running frame finishes in the old
  // scene and the last request made wins.
  pendingScene_ = d;
  return true;
}

bool World::loadScene(int index) {
  const SceneDef* d = scenes_.find(index);
  if (!d) {
    log::error(cat("Scene with build index ", index, " couldn't be loaded because it is not in the build (",
                   scenes_.count(), " scenes)."));
    return false;
  }
  pendingScene_ = d;
  return true;
}

std::shared_ptr<AsyncLoad> World::loadSceneAsync(std::string_view name) {
  const SceneDef* d = scenes_.find(name);
  if (!d) {
    loadScene(name);  // writes the error line
    return nullptr;
  }
  return loadSceneAsync(d->buildIndex);
}

std::shared_ptr<AsyncLoad> World::loadSceneAsync(int index) {
  if (!scenes_.find(index)) {
    loadScene(index);
    return nullptr;
  }
  // One async load is tracked at a time: a new one replaces the one under way, whose handle then
  // makes no further progress.
  asyncLoad_ = std::make_shared<AsyncLoad>();
  asyncLoad_->target_ = index;
  return asyncLoad_;
}

void World::switchScene(const SceneDef& def) {
  for (auto& o : objects_)
    if (!o->parent_ && !o->persistent_) destroy(o.get());
  // The old scene's objects are gone, hooks included, before active_ changes, and the systems hear
  // of the change before the new scene's first object is built.
  processDestroys();
  active_ = &def;
  eachSystem(systems_, [&](System& s) { s.sceneChanged(); });
  if (def.build) build([&] { def.build(*this); });
}

}  // namespace engine
