/*
 * Owns the game objects, drives component callbacks and runs one frame at a time. Objects are
 * built detached, and joining the scene computes which of them are active and wakes their
 * components; components then enter frame lists sorted by execution order, from which Frame calls
 * them. Callbacks may create, disable or destroy almost anything, so loops over components hold
 * ids and look each one up again just before its turn. Lists being walked take newcomers through a
 * pending list that is merged when the outermost walk ends. Destruction and scene changes asked
 * for during a frame wait until its end, after rendering.
 */
#include "engine/core/engine.h"

#include "engine/core/tree_copy.h"
#include "engine/log/log.h"
#include "engine/scene/asset_store.h"
#include "engine/scene/scene_builder.h"
#include "engine/storage/preferences.h"

#include <nlohmann/json.hpp>
#include <algorithm>
#include <atomic>
#include <cassert>
#include <utility>

namespace engine {

namespace {
// The engine built last. The constructor saves the one before it in previous_ and the destructor
// puts that back, so nested engines must be destroyed in reverse order of creation.
Engine* gEngine = nullptr;

// A component without registered type information sorts as order 0, among the classes that ask for
// no special place.
int ExecutionOrderOf(const Component& c) {
    // Sorts ask this for every comparison: the type the component remembers, not a registry lookup.
    const TypeInfo* t = c.registeredType();
    return t ? t->executionOrder : 0;
}

bool Alive(ObjectId id) { return objects::Find(id) != nullptr; }
}  // namespace

// random_ reads the seed from settings_, since the parameter has been moved from by then;
// settings_ must therefore stay declared before random_. One bad dimension replaces both, so 800x0
// becomes the default size and not a mix of the two.
Engine::Engine(EngineSettings settings) : settings_(std::move(settings)), random_(settings_.seed) {
    if (settings_.screenWidth <= 0 || settings_.screenHeight <= 0) {
        settings_.screenWidth = EngineSettings{}.screenWidth;
        settings_.screenHeight = EngineSettings{}.screenHeight;
    }
    previous_ = gEngine;
    // Set before the scheduler and asset store are built, so code reached from their constructors
    // can already call Get().
    gEngine = this;
    // The scheduler is given the addresses of the clock fields, not their values, so time_ has to
    // outlive it.
    routines_ = std::make_unique<RoutineScheduler>(&time_.time, &time_.realtimeSinceStartup, &time_.frameCount);
    assets_ = std::make_unique<AssetStore>(*this, settings_.assetsRoot);
}

// The order matters: callbacks run first, while assets, modules and Get() still work.
// owned_.clear() then frees what no root list held, such as detached trees, without OnDestroy.
// Modules go after the objects, and gEngine is restored last.
Engine::~Engine() {
    routines_->StopAll();
    // Scene objects get their OnDisable/OnDestroy; templates and persistent objects too.
    DestroyRoots(sceneRoots_);
    DestroyRoots(persistentRoots_);
    assets_.reset();
    owned_.clear();
    modules_.clear();
    routines_.reset();
    gEngine = previous_;
}

// Needs a living engine. The assert vanishes when NDEBUG is defined, so code that may run without
// an engine must ask Exists() first.
Engine& Engine::Get() {
    assert(gEngine && "no engine exists");
    return *gEngine;
}

bool Engine::Exists() { return gEngine != nullptr; }

// Created on first use. The pause and quit paths test preferences_ directly instead of calling
// this, so they do not create a store merely to flush it.
Preferences& Engine::preferences() {
    if (!preferences_)
        preferences_ = std::make_unique<Preferences>(settings_.dataDir.empty() ? DefaultDataDir() : settings_.dataDir);
    return *preferences_;
}

void Engine::SetScreenSize(int width, int height) {
    if (width <= 0 || height <= 0) {
        log::Warning("SetScreenSize: " + std::to_string(width) + "x" + std::to_string(height) + " ignored");
        return;
    }
    settings_.screenWidth = width;
    settings_.screenHeight = height;
}

// ---------------------------------------------------------------- objects

GameObject* Engine::CreateDetached(const std::string& name) {
    auto* go = new GameObject(*this, name);
    // Invariant: owned_[go->ownedAt_] is go. DestroyTree relies on it to free an object without
    // searching, so whatever reorders owned_ must update the index too.
    go->ownedAt_ = owned_.size();
    owned_.push_back(std::unique_ptr<GameObject>(go));
    return go;
}

GameObject* Engine::CreateGameObject(const std::string& name, Transform* parent) {
    GameObject* go = CreateDetached(name);
    AddToScene(*go, parent);
    return go;
}


// Expects a root that has no parent and is in no root list, since nothing is unlinked here.
// Components wake last, when the whole tree is linked and marked, so an Awake can already reach
// its parent, siblings and children.
void Engine::AddToScene(GameObject& root, Transform* parent) {
    if (parent) {
        root.transform_->parent_ = parent;
        parent->children_.push_back(root.transform_);
        root.transform_->Moved();
    } else {
        sceneRoots_.push_back(&root);
    }
    // inScene_ must be set on the whole tree before UpdateHierarchyActivity runs, because an
    // object without it counts as inactive.
    std::vector<GameObject*> stack{&root};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        g->inScene_ = true;
        for (Transform* c : g->transform().children()) stack.push_back(&c->gameObject());
    }
    std::vector<Component*> woke, slept;
    bool parentActive = parent ? parent->gameObject().activeInHierarchy() : true;
    UpdateHierarchyActivity(root, parentActive, woke, slept);
    Wake(woke);
}

// On a detached or inactive object nothing runs yet; the component is woken with the others once
// its object becomes active. The trigger-stay flag is raised before that test, so it covers those
// components as well.
void Engine::OnComponentAttached(Component& c) {
    if (c.callbacks() & kCallsTriggerStay) triggerStayHeard_ = true;
    GameObject& go = c.gameObject();
    if (!go.inScene_ || !go.activeInHierarchy_) return;
    Wake({&c});
}


// Only records changes and calls no component code, so the child and component lists cannot change
// under the recursion. Callers run Sleep and Wake on the results afterwards. Parents are listed
// before their children.
void Engine::UpdateHierarchyActivity(GameObject& go, bool parentActive, std::vector<Component*>& woke,
                                     std::vector<Component*>& slept) {
    // activeSelf_ is left alone: switching off a parent makes an active child inactive in the
    // hierarchy, and the child comes back by itself when the parent does.
    bool now = go.inScene_ && parentActive && go.activeSelf_;
    if (now != go.activeInHierarchy_) {
        go.activeInHierarchy_ = now;
        for (auto& c : go.components_) (now ? woke : slept).push_back(c.get());
    }
    for (Transform* ch : go.transform_->children_) UpdateHierarchyActivity(ch->gameObject(), now, woke, slept);
}

// Each component gets Awake and then OnEnable before the next one gets its Awake. A disabled
// component on an active object still gets Awake, but no OnEnable until it is enabled.
void Engine::Wake(const std::vector<Component*>& comps) {
    std::vector<ObjectId> ids;
    ids.reserve(comps.size());
    for (Component* c : comps) ids.push_back(c->Id());
    for (ObjectId id : ids) {
        auto* c = static_cast<Component*>(objects::Find(id));
        if (!c || c->destroyed_ || !c->gameObject().activeInHierarchy_) continue;
        if (!c->awoken_) {
            // Set before the call, so a nested Wake started from inside Awake does not run it a
            // second time.
            c->awoken_ = true;
            c->Awake();
            // Awake may have destroyed the component or deactivated its object, so the pointer is
            // looked up again and the tests repeated before OnEnable.
            c = static_cast<Component*>(objects::Find(id));
            if (!c || c->destroyed_ || !c->gameObject().activeInHierarchy_) continue;
        }
        if (c->enabled_ && !c->enableCalled_) EnableComponent(*c);
    }
}

void Engine::Sleep(const std::vector<Component*>& comps) {
    std::vector<ObjectId> ids;
    for (Component* c : comps) ids.push_back(c->Id());
    for (ObjectId id : ids) {
        auto* c = static_cast<Component*>(objects::Find(id));
        if (!c) continue;
        if (c->enableCalled_) DisableComponent(*c);
        // Runs for disabled components too, as their routines may still be going.
        // SetComponentEnabled calls DisableComponent alone, so disabling a component leaves its
        // routines running, while deactivating its object stops them.
        c->StopAllRoutines();
    }
}

void Engine::EnableComponent(Component& c) {
    // Marked before OnEnable runs, so a component that disables itself there is seen as enabled
    // and gets its matching OnDisable.
    c.enableCalled_ = true;
    // AddToList turns away a component whose inList_ flag is set, so the flag must be raised after
    // the call and not before.
    if (c.callbacks_ & kCallsUpdate) AddToList(update_, c), c.inList_[0] = true;
    if (c.callbacks_ & kCallsLateUpdate) AddToList(lateUpdate_, c), c.inList_[1] = true;
    if (c.callbacks_ & kCallsFixedUpdate) AddToList(fixedUpdate_, c), c.inList_[2] = true;
    // A component toggled before its first Start can be queued twice; RunPendingStarts skips the
    // second entry by testing started_.
    if (!c.started_) pendingStart_.push_back(c.Id());
    c.OnEnable();
}

// List entries stay where they are and the lists are only marked; the end of the next outermost
// Walk sweeps them. Clearing enableCalled_ first makes a walk in progress pass over the component
// at once. If it is enabled again before the sweep, its old entry simply serves on.
void Engine::DisableComponent(Component& c) {
    c.enableCalled_ = false;
    // Destroying goes through here too, so this is the one way out of a frame list.
    FrameList* lists[] = {&update_, &lateUpdate_, &fixedUpdate_};
    for (int i = 0; i < 3; ++i)
        if (c.inList_[i]) lists[i]->left = true;
    c.OnDisable();
}

void Engine::AddToList(FrameList& list, Component& c) {
    int idx = &list == &update_ ? 0 : &list == &lateUpdate_ ? 1 : 2;
    if (c.inList_[idx]) return;
    ListEntry e{ExecutionOrderOf(c), c.sequence_, c.Id()};
    // Inserting now could shift entries under the walk's index, so the newcomer waits in pending
    // and gets its first call on a later walk.
    if (list.walking > 0) {
        list.pending.push_back(e);
        return;
    }
    auto less = [](const ListEntry& a, const ListEntry& b) {
        return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
    };
    // Keeps the list sorted by (order, sequence). With (-10,7), (0,2), (0,9) present, a new (0,5)
    // goes just before (0,9).
    list.entries.insert(std::upper_bound(list.entries.begin(), list.entries.end(), e, less), e);
}

// walking counts nesting, as a callback may start another walk of the same list. Only the
// outermost walk changes entries, so indexes stay valid in all of them.
void Engine::Walk(FrameList& list, void (Component::*fn)()) {
    int idx = &list == &update_ ? 0 : &list == &lateUpdate_ ? 1 : 2;
    ++list.walking;
    size_t n = list.entries.size();
    for (size_t i = 0; i < n; ++i) {
        auto* c = static_cast<Component*>(objects::Find(list.entries[i].id));
        // Frame calls begin after Start, which the next pending-start pass runs.
        if (!c || !c->enableCalled_ || c->destroyed_ || !c->started_) continue;
        (c->*fn)();
    }
    if (--list.walking > 0) return;
    // Drop what left the list, then merge what joined during the walk.
    if (std::exchange(list.left, false)) {
        // Clearing inList_ for a component that is still alive lets a later enable add it to this
        // list again.
        std::erase_if(list.entries, [idx](const ListEntry& e) {
            auto* c = static_cast<Component*>(objects::Find(e.id));
            if (c && c->enableCalled_ && !c->destroyed_) return false;
            if (c) c->inList_[idx] = false;
            return true;
        });
    }
    std::vector<ListEntry> pending;
    pending.swap(list.pending);
    for (const ListEntry& e : pending) {
        auto* c = static_cast<Component*>(objects::Find(e.id));
        if (!c || !c->enableCalled_) continue;
        // The flag was raised when the component was queued, and AddToList would return early on
        // it; it is dropped for the call and then restored. walking is 0 here, so the entry goes
        // straight to its sorted place.
        c->inList_[idx] = false;
        AddToList(list, *c);
        c->inList_[idx] = true;
    }
}

void Engine::SetObjectActive(GameObject& go, bool value) {
    if (go.activeSelf_ == value) return;
    go.activeSelf_ = value;
    // A detached object only remembers the value; AddToScene applies it when the tree joins.
    if (!go.inScene_) return;
    bool parentActive = go.transform_->parent_ ? go.transform_->parent_->gameObject().activeInHierarchy_ : true;
    std::vector<Component*> woke, slept;
    // Under an inactive parent nothing changes in the hierarchy, so both lists stay empty and no
    // callback runs.
    UpdateHierarchyActivity(go, parentActive, woke, slept);
    Sleep(slept);
    Wake(woke);
}

void Engine::SetComponentEnabled(Component& c, bool value) {
    if (c.enabled_ == value) return;
    c.enabled_ = value;
    // On an inactive object only the flag changes; Wake reads it when the object becomes active.
    if (!c.gameObject().inScene_ || !c.gameObject().activeInHierarchy_) return;
    if (value) {
        Wake({&c});
    } else if (c.enableCalled_) {
        DisableComponent(c);
    }
}

// Relinks first and runs callbacks last, so OnDisable and OnEnable already see the new parent. The
// transform becomes the last child of its new parent, or the last root.
void Engine::ReparentTransform(Transform& t, Transform* newParent) {
    GameObject& go = t.gameObject();
    if (t.parent_) {
        std::erase(t.parent_->children_, &t);
    } else if (go.inScene_) {
        RemoveRoot(&go);  // a detached root is in no root list: building a tree need not search them
    }
    t.parent_ = newParent;
    t.Moved();
    if (newParent) {
        newParent->children_.push_back(&t);
    } else if (go.inScene_) {
        (go.persistent_ ? persistentRoots_ : sceneRoots_).push_back(&go);
    }
    if (!go.inScene_) return;
    std::vector<Component*> woke, slept;
    bool parentActive = newParent ? newParent->gameObject().activeInHierarchy_ : true;
    // A move from an active parent to an inactive one puts the subtree to sleep, and the opposite
    // move wakes it. Between two active parents no callback runs.
    UpdateHierarchyActivity(go, parentActive, woke, slept);
    Sleep(slept);
    Wake(woke);
}

void Engine::RunPendingStarts() {
    if (pendingStart_.empty()) return;
    std::vector<ObjectId> batch;
    // Taking the queue by swap leaves components enabled by a Start for the next pass, so this one
    // always works on a fixed batch.
    batch.swap(pendingStart_);
    std::vector<Component*> comps;
    for (ObjectId id : batch)
        if (auto* c = static_cast<Component*>(objects::Find(id))) comps.push_back(c);
    std::stable_sort(comps.begin(), comps.end(), [](Component* a, Component* b) {
        int oa = ExecutionOrderOf(*a), ob = ExecutionOrderOf(*b);
        return oa != ob ? oa < ob : a->sequence_ < b->sequence_;
    });
    // Back to ids after sorting, because one Start may destroy a component that is still waiting
    // for its own.
    std::vector<ObjectId> ids;
    for (Component* c : comps) ids.push_back(c->Id());
    for (ObjectId id : ids) {
        auto* c = static_cast<Component*>(objects::Find(id));
        if (!c || c->started_ || c->destroyed_) continue;
        // Disabled since it was enabled: it starts when it is enabled again.
        if (!c->enableCalled_) continue;
        c->started_ = true;
        c->Start();
    }
}

// Only queues the object: it goes on getting callbacks until FlushDestroyQueue at the end of the
// frame. Frames skipped by a pause do not flush, so it waits through those as well.
void Engine::Destroy(GameObject* go) {
    if (!go || go->destroyQueued_) return;
    go->destroyQueued_ = true;
    destroyQueue_.push_back(go->Id());
}

void Engine::Destroy(Component* c) {
    if (!c) return;
    if (dynamic_cast<Transform*>(c)) {
        log::Error("Destroy: a Transform cannot be removed from its object; destroy the object instead");
        return;
    }
    if (c->destroyQueued_) return;
    c->destroyQueued_ = true;
    destroyQueue_.push_back(c->Id());
}

// Takes effect during the call, inactive children included. Each pass works from ids, since a
// callback may destroy other members of the tree.
void Engine::DestroyImmediate(GameObject* go) {
    if (!go || !Alive(go->Id())) return;
    // OnDisable for the whole tree first, then OnDestroy, then the memory goes.
    std::vector<GameObject*> tree;
    VisitTree(go, true, [&](GameObject* g) { tree.push_back(g); });
    std::vector<Component*> all;
    for (GameObject* g : tree)
        for (auto& c : g->components_) all.push_back(c.get());
    std::vector<ObjectId> ids;
    for (Component* c : all) ids.push_back(c->Id());
    for (ObjectId id : ids) {
        auto* c = static_cast<Component*>(objects::Find(id));
        if (c && c->enableCalled_) DisableComponent(*c);
    }
    for (ObjectId id : ids) {
        auto* c = static_cast<Component*>(objects::Find(id));
        if (!c || c->destroyed_) continue;
        // Set before OnDestroy, so a nested destroy of the same component does not call it again.
        c->destroyed_ = true;
        c->StopAllRoutines();
        // OnDestroy pairs with Awake: a component whose object was never active gets neither.
        if (c->awoken_) c->OnDestroy();
    }
    if (!Alive(go->Id())) return;  // an OnDestroy destroyed it already
    Transform& t = go->transform();
    if (t.parent_) {
        std::erase(t.parent_->children_, &t);
        t.parent_ = nullptr;
    } else {
        RemoveRoot(go);
    }
    DestroyTree(go);
}

// An object in neither list, such as the root of a detached tree, is not an error: both searches
// miss and nothing changes.
void Engine::RemoveRoot(GameObject* go) {
    // A teardown goes front to back, so the root is found at once and leaves in constant time.
    for (auto* roots : {&sceneRoots_, &persistentRoots_})
        if (auto it = std::find(roots->begin(), roots->end(), go); it != roots->end()) {
            roots->erase(it);
            return;
        }
}

void Engine::DestroyRoots(const std::deque<GameObject*>& roots) {
    // By id: a root's OnDestroy may destroy a later root at once.
    std::vector<ObjectId> ids;
    ids.reserve(roots.size());
    // The argument is the engine's own list, which RemoveRoot shrinks while the loop below runs.
    // Roots added meanwhile are not covered; UnloadScene repeats the call for them.
    for (GameObject* r : roots) ids.push_back(r->Id());
    for (ObjectId id : ids)
        if (auto* go = static_cast<GameObject*>(objects::Find(id))) DestroyImmediate(go);
}

// The caller must have unlinked go from its parent or root list already. The tree is collected
// afresh, since callbacks may have changed it since DestroyImmediate gathered it.
void Engine::DestroyTree(GameObject* go) {
    std::vector<GameObject*> tree;
    VisitTree(go, true, [&](GameObject* g) { tree.push_back(g); });
    // Links are cut throughout before anything is freed, so no child list is left pointing at an
    // object that the loop below has already deleted.
    for (GameObject* g : tree) g->transform_->children_.clear();
    // Each object leaves the owning list in its place, the last one moving in: freeing a tree costs
    // its size, not the number of objects alive, so tearing down a large scene stays linear.
    for (GameObject* g : tree) {
        size_t at = g->ownedAt_;
        // Held until the end of the iteration, so the destructor runs when owned_ is consistent
        // again. Example: with five objects, freeing index 1 moves the one at 4 into slot 1, sets
        // its ownedAt_ to 1 and shrinks the list to four.
        std::unique_ptr<GameObject> freed = std::move(owned_[at]);
        if (at + 1 != owned_.size()) {
            owned_[at] = std::move(owned_.back());
            owned_[at]->ownedAt_ = at;
        }
        owned_.pop_back();
    }
}

// Given a Transform, this destroys the whole object, whereas the queued Destroy refuses one with
// an error.
void Engine::DestroyImmediate(Component* c) {
    if (!c || !Alive(c->Id())) return;
    if (dynamic_cast<Transform*>(c)) {
        DestroyImmediate(&c->gameObject());
        return;
    }
    if (c->enableCalled_) DisableComponent(*c);
    if (!Alive(c->Id())) return;
    if (!c->destroyed_) {
        c->destroyed_ = true;
        c->StopAllRoutines();
        if (c->awoken_) c->OnDestroy();
    }
    if (!Alive(c->Id())) return;
    auto& comps = c->gameObject().components_;
    std::erase_if(comps, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
}

void Engine::FlushDestroyQueue() {
    for (size_t i = 0; i < destroyQueue_.size(); ++i) {  // may grow while OnDestroy runs
        Object* o = objects::Find(destroyQueue_[i]);
        // A child queued after its parent has already gone with it by now, and its id finds
        // nothing.
        if (!o) continue;
        if (auto* go = dynamic_cast<GameObject*>(o)) {
            DestroyImmediate(go);
        } else if (auto* c = dynamic_cast<Component*>(o)) {
            DestroyImmediate(c);
        }
    }
    destroyQueue_.clear();
}

// Moves the whole tree to the list that UnloadScene does not touch. A child cannot be kept alone,
// so its root is kept instead. Detached trees are ignored.
void Engine::DontDestroyOnLoad(GameObject* go) {
    if (!go) return;
    GameObject* root = &go->transform().root().gameObject();
    if (root != go) log::Warning("DontDestroyOnLoad works on root objects; keeping the root of " + go->name);
    if (root->persistent_ || !root->inScene_) return;
    std::erase(sceneRoots_, root);
    root->persistent_ = true;
    persistentRoots_.push_back(root);
}

GameObject* Engine::Instantiate(const GameObject& original, Transform* parent) {
    GameObject* copy = CopyTree(*this, original);
    // Named before AddToScene, whose Awake and OnEnable calls may read the name.
    copy->name = original.name + "(Clone)";
    // The copy keeps the original's local pose, now relative to `parent`.
    AddToScene(*copy, parent);
    return copy;
}

GameObject* Engine::Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                                Transform* parent) {
    GameObject* copy = CopyTree(*this, original);
    copy->name = original.name + "(Clone)";
    Transform& t = *copy->transform_;
    // The arguments are in world space but the copy has no parent link yet, so they are converted
    // by hand, and before Awake can read the pose. Under a parent turned 90 degrees, a wanted 120
    // about the same axis is stored as 30.
    t.SetLocalPosition(parent ? parent->InverseTransformPoint(position) : position);
    t.SetLocalRotation(parent ? glm::normalize(Inverse(parent->rotation()) * rotation) : rotation);
    AddToScene(*copy, parent);
    return copy;
}

// ---------------------------------------------------------------- queries

void Engine::VisitTree(GameObject* go, bool includeInactive, const std::function<void(GameObject*)>& fn) {
    // An inactive object cuts off its whole branch, as nothing below it can be active in the
    // hierarchy.
    if (!includeInactive && !go->activeInHierarchy_) return;
    fn(go);
    // Index walk: the callback may add children.
    for (size_t i = 0; i < go->transform_->children_.size(); ++i)
        VisitTree(&go->transform_->children_[i]->gameObject(), includeInactive, fn);
}

// Works on a snapshot: objects that fn creates are not visited, and those it destroys before their
// turn are skipped.
void Engine::ForEachObject(bool includeInactive, const std::function<void(GameObject*)>& fn) {
    std::vector<GameObject*> all;
    auto collect = [&](GameObject* g) { all.push_back(g); };
    for (GameObject* r : sceneRoots_) VisitTree(r, includeInactive, collect);
    for (GameObject* r : persistentRoots_) VisitTree(r, includeInactive, collect);
    std::vector<ObjectId> ids;
    for (GameObject* g : all) ids.push_back(g->Id());
    for (ObjectId id : ids)
        if (auto* g = static_cast<GameObject*>(objects::Find(id))) fn(g);
}

void Engine::ForEachComponent(bool includeInactive, const std::function<void(Component*)>& fn) {
    std::vector<ObjectId> ids;
    ForEachObject(includeInactive, [&](GameObject* g) {
        for (auto& c : g->components_) {
            // The object's own transform is exempt from the enabled test, so a query for active
            // components still reports it.
            if (!includeInactive && !c->enabled_ && c.get() != g->transform_) {
                // Queries for active components skip disabled ones, as the platform does.
                continue;
            }
            ids.push_back(c->Id());
        }
    });
    for (ObjectId id : ids)
        if (auto* c = static_cast<Component*>(objects::Find(id))) fn(c);
}

// Searches walk the live tree and stop at the first match: nothing they call changes the scene, so
// unlike ForEachObject they need no snapshot of it.
GameObject* Engine::FirstInTree(GameObject* go, bool includeInactive,
                                const std::function<bool(GameObject&)>& matches) {
    // Depth first, parent before children, so an earlier sibling's descendants win over a later
    // sibling. The live child lists are iterated, so matches must not add, move or destroy
    // objects.
    if (!includeInactive && !go->activeInHierarchy_) return nullptr;
    if (matches(*go)) return go;
    for (Transform* child : go->transform_->children_)
        if (GameObject* found = FirstInTree(&child->gameObject(), includeInactive, matches)) return found;
    return nullptr;
}

GameObject* Engine::FirstObject(bool includeInactive, const std::function<bool(GameObject&)>& matches) {
    // Scene roots are searched first, so a scene object wins over a persistent one that also
    // matches.
    for (const auto* roots : {&sceneRoots_, &persistentRoots_})
        for (GameObject* r : *roots)
            if (GameObject* found = FirstInTree(r, includeInactive, matches)) return found;
    return nullptr;
}

Component* Engine::FirstComponent(bool includeInactive, const std::function<bool(Component&)>& matches) {
    Component* found = nullptr;
    // The object search is used only for its order and early stop: the lambda stores the matching
    // component in found, and the object returned is ignored.
    FirstObject(includeInactive, [&](GameObject& g) {
        for (auto& c : g.components_) {
            // Queries for active components skip disabled ones, as ForEachComponent does.
            if (!includeInactive && !c->enabled_ && c.get() != g.transform_) continue;
            if (matches(*c)) {
                found = c.get();
                return true;
            }
        }
        return false;
    });
    return found;
}

// Searches active objects only, so Find and FindWithTag return null for a match that is inactive.
GameObject* Engine::FindFirst(const std::function<bool(const GameObject&)>& matches) {
    return FirstObject(false, [&](GameObject& g) { return matches(g); });
}

GameObject* Engine::Find(const std::string& name) {
    return FindFirst([&](const GameObject& g) { return g.name == name; });
}

GameObject* Engine::FindWithTag(const std::string& tag) {
    return FindFirst([&](const GameObject& g) { return g.tag == tag; });
}

std::vector<GameObject*> Engine::FindGameObjectsWithTag(const std::string& tag) {
    std::vector<GameObject*> out;
    ForEachObject(false, [&](GameObject* g) {
        if (g->tag == tag) out.push_back(g);
    });
    return out;
}

// Returns a copy, so a caller may change the scene while going through it. Persistent roots come
// last, matching the searches above.
std::vector<GameObject*> Engine::RootObjects() const {
    std::vector<GameObject*> r(sceneRoots_.begin(), sceneRoots_.end());
    r.insert(r.end(), persistentRoots_.begin(), persistentRoots_.end());
    return r;
}

// ---------------------------------------------------------------- scenes

bool Engine::LoadBuildList(std::string& error) {
    const Json* doc = assets_->Document("scenes/build", error);
    if (!doc) return false;
    auto it = doc->find("scenes");
    if (it == doc->end() || !it->is_array()) {
        error = assets_->Resolve("scenes/build").string() + ": field 'scenes': expected an array of scene paths";
        return false;
    }
    // An entry's position in this list is its build index, the number LoadScene and LoadSceneNow
    // take.
    buildList_.clear();
    for (const auto& s : *it) {
        if (!s.is_string()) {
            error = assets_->Resolve("scenes/build").string() + ": field 'scenes': expected scene paths as strings";
            return false;
        }
        buildList_.push_back(s.get<std::string>());
    }
    return true;
}

// Both sides are normalized, so two spellings of one path still match. Returns the first match for
// a scene listed twice, and -1 for one loaded from outside the list.
int Engine::currentSceneIndex() const {
    for (size_t i = 0; i < buildList_.size(); ++i)
        if (AssetStore::Normalize(buildList_[i]) == AssetStore::Normalize(currentScene_)) return static_cast<int>(i);
    return -1;
}

// Persistent roots stay. Each DestroyRoots round sees only the roots present when it began, so
// roots spawned by teardown callbacks need a further round.
void Engine::UnloadScene() {
    // The old scene's OnDisable/OnDestroy may still make tweens or delayed calls: the modules
    // forget the scene only after it is gone, so none of that survives into the next one. Objects
    // they spawn belong to the old scene too; a spawner that keeps at it is left after a few rounds.
    for (int round = 0; round < 4 && !sceneRoots_.empty(); ++round) DestroyRoots(sceneRoots_);
    if (!sceneRoots_.empty())
        log::Warning("scene unload: objects kept spawning while the scene was torn down; " +
                     std::to_string(sceneRoots_.size()) + " roots, the first \"" + sceneRoots_.front()->name +
                     "\", stay in the next scene");
    WalkModules(&EngineModule::OnSceneUnload);
}

bool Engine::LoadSceneNow(const std::string& scenePath, std::string& error) {
    // Build the new scene aside first: a broken file leaves the running one untouched.
    std::vector<GameObject*> roots;
    if (!BuildScene(*this, scenePath, roots, error)) return false;
    UnloadScene();
    // Changed only after the unload, so the old scene's teardown callbacks still see its own path
    // as current.
    currentScene_ = scenePath;
    std::vector<Component*> woke;
    for (GameObject* r : roots) {
        sceneRoots_.push_back(r);
        std::vector<GameObject*> stack{r};
        while (!stack.empty()) {
            GameObject* g = stack.back();
            stack.pop_back();
            g->inScene_ = true;
            for (Transform* c : g->transform().children()) stack.push_back(&c->gameObject());
        }
    }
    std::vector<Component*> slept;
    // All roots are linked and marked by now, and no callback has run, so the first Awake already
    // finds the complete scene.
    for (GameObject* r : roots) UpdateHierarchyActivity(*r, true, woke, slept);
    // A scene's creation callbacks run by execution order, then hierarchy order.
    std::stable_sort(woke.begin(), woke.end(),
                     [](Component* a, Component* b) { return ExecutionOrderOf(*a) < ExecutionOrderOf(*b); });
    Wake(woke);
    // Listeners run after Awake and OnEnable but before Start, which waits for the next
    // RunPendingStarts.
    SceneLoaded.Invoke();
    return true;
}

bool Engine::LoadSceneNow(int buildIndex, std::string& error) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(buildList_.size())) {
        error = "scene build index " + std::to_string(buildIndex) + " is not in scenes/build.json";
        return false;
    }
    return LoadSceneNow(buildList_[buildIndex], error);
}

// Only notes the request; Frame loads the scene at its end. A later call in the same frame
// replaces it. The index is checked here, so a bad one leaves an earlier request standing.
void Engine::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(buildList_.size())) {
        log::Error("LoadScene: build index " + std::to_string(buildIndex) + " is not in scenes/build.json");
        return;
    }
    pendingScene_ = buildList_[buildIndex];
}

// The path is not checked until the load. An empty one amounts to no request, and cancels one
// already waiting.
void Engine::LoadScene(const std::string& scenePath) { pendingScene_ = scenePath; }

// ---------------------------------------------------------------- modules

size_t Engine::NextTypeKey() {
    // Keys are shared by all engines in the process and count up from 0, so they can index
    // moduleByKey_ directly.
    static std::atomic<size_t> next{0};
    return next++;
}

void Engine::RegisterModule(size_t key, std::unique_ptr<EngineModule> m) {
    // Key 5 with a table of two grows it to six and leaves slots 2 to 4 null, so a lookup must
    // expect gaps.
    if (key >= moduleByKey_.size()) moduleByKey_.resize(key + 1, nullptr);
    // The module can be looked up at once, even when its ownership waits in modulesAdded_. Adding
    // to modules_ during a walk could reallocate the vector being iterated; the new module joins
    // when the outermost walk ends.
    moduleByKey_[key] = m.get();
    (walkingModules_ > 0 ? modulesAdded_ : modules_).push_back(std::move(m));
}

void Engine::WalkModules(void (EngineModule::*fn)()) {
    ++walkingModules_;
    for (auto& m : modules_) (m.get()->*fn)();
    EndModuleWalk();
}

void Engine::EndModuleWalk() {
    if (--walkingModules_ > 0) return;
    for (auto& m : modulesAdded_) modules_.push_back(std::move(m));
    modulesAdded_.clear();
}

// ---------------------------------------------------------------- frame

void Engine::Post(std::function<void()> fn) {
    std::lock_guard<std::mutex> lock(postMutex_);
    posted_.push_back(std::move(fn));
}

void Engine::RunDeferredNow() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard<std::mutex> lock(postMutex_);
        // Taken under the lock but run outside it: a function that calls Post would otherwise
        // block on the mutex its own thread holds. What it posts runs in the next batch.
        batch.swap(posted_);
    }
    for (auto& fn : batch) fn();
}

void Engine::Frame(double realDelta) {
    // While paused the clock stands still and only rendering goes on. Queued starts, posted
    // functions, destroys and scene loads all wait.
    if (paused_) {
        WalkModules(&EngineModule::OnRender);
        return;
    }
    if (realDelta < 0) realDelta = 0;
    if (resuming_) {
        // The time spent paused is not game time.
        resuming_ = false;
        // With fps 60, returning after 30 s gives a step of at most 1/60 s. The inner max keeps an
        // fps of 0 from dividing by zero.
        realDelta = std::min(realDelta, 1.0 / std::max(settings_.fps, 1));
    }
    // Time beyond the maximum is dropped, not made up later: with a limit of 0.1, a stall of 2 s
    // advances the game by 0.1 s.
    double clamped = std::min(realDelta, static_cast<double>(time_.maximumDeltaTime));
    if (settings_.headless) clamped = realDelta;  // headless time is exact
    time_.unscaledDeltaTime = static_cast<float>(clamped);
    time_.frameStep = clamped;
    time_.unscaledTime += clamped;
    // Follows the clamped total, so it can fall behind the wall clock after stalls and pauses.
    time_.realtimeSinceStartup = time_.unscaledTime;
    // A timeScale of 0 stops game time and fixed steps, while the unscaled values keep moving.
    time_.deltaTime = static_cast<float>(clamped * time_.timeScale);
    time_.time += clamped * time_.timeScale;
    ++time_.frameCount;

    WalkModules(&EngineModule::OnInput);

    RunPendingStarts();
    fixedAccumulator_ += clamped * time_.timeScale;
    const double fixedDt = time_.fixedDeltaTime;
    int steps = 0;
    // With a step of 0.02, a frame of 0.05 runs two steps and carries 0.01 over; another 0.05 then
    // makes 0.06 and runs three. The 1e-9 lets a remainder that rounding left just under a full
    // step count as one.
    while (fixedAccumulator_ + 1e-9 >= fixedDt && steps < 50) {
        fixedAccumulator_ -= fixedDt;
        time_.fixedTime += fixedDt;
        Walk(fixedUpdate_, &Component::FixedUpdate);
        // WalkModules takes only functions without arguments, so this loop keeps the walk count
        // itself; without it, a module registered during OnFixedStep would be added to the vector
        // being iterated.
        ++walkingModules_;
        for (auto& m : modules_) m->OnFixedStep(static_cast<float>(fixedDt));
        EndModuleWalk();
        ++steps;
    }
    // At the cap the rest is dropped. Carrying it over would let a slow machine pile up more steps
    // with each frame.
    if (steps == 50) fixedAccumulator_ = 0;

    // Second pass, for components enabled during the fixed steps, so they get Start before their
    // first Update. Those enabled from here on start next frame.
    RunPendingStarts();
    Walk(update_, &Component::Update);
    // Work posted during Update still runs in this frame, ahead of routines and tweens.
    RunDeferredNow();
    routines_->Tick();
    WalkModules(&EngineModule::OnTweens);
    Walk(lateUpdate_, &Component::LateUpdate);
    WalkModules(&EngineModule::OnLayout);
    WalkModules(&EngineModule::OnRender);
    // After rendering, so objects destroyed during the frame are still there for LateUpdate,
    // layout and drawing.
    FlushDestroyQueue();

    if (!pendingScene_.empty()) {
        std::string path = std::move(pendingScene_);
        // Cleared before the load, so a LoadScene call made by the new scene's callbacks survives
        // as the request for the next frame. A moved-from string has no guaranteed content, hence
        // the explicit clear.
        pendingScene_.clear();
        sceneLoadError_.clear();
        if (!LoadSceneNow(path, sceneLoadError_)) log::Error(sceneLoadError_);
    }
}

void Engine::SetApplicationFocus(bool focused) {
    ForEachComponent(false, [&](Component* c) { c->OnApplicationFocus(focused); });
}

void Engine::SetApplicationPause(bool paused) {
    if (paused_ == paused) return;
    paused_ = paused;
    // Tells the next Frame to cap its delta, which may include the time spent paused.
    if (!paused) resuming_ = true;
    ForEachComponent(false, [&](Component* c) { c->OnApplicationPause(paused); });
    // A paused app may be killed without another word: what was saved must be on disk by then.
    if (paused && preferences_) preferences_->Flush();
}

// Sets the flag and tells active components once; Frame itself does not stop on it. The flush
// comes after the callbacks, so what they save is written too.
void Engine::Quit() {
    if (quitRequested_) return;
    quitRequested_ = true;
    ForEachComponent(false, [&](Component* c) { c->OnApplicationQuit(); });
    if (preferences_) preferences_->Flush();
}

}  // namespace engine
