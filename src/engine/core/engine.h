#pragma once
// The engine: owns every scene object, runs the frame order and the object lifecycle.
//
// Frame order (the same in the window and headless):
//  1. platform events and input                       (modules: OnInput)
//  2. fixed steps as the elapsed game time asks: FixedUpdate, physics step, contact callbacks
//                                                     (modules: OnFixedStep after FixedUpdate)
//  3. Update by execution order (pending Starts first)
//  4. the main-thread queue of deferred continuations
//  5. routines
//  6. tweens                                          (modules: OnTweens)
//  7. LateUpdate by execution order
//  8. interface layout and hit tests for the next frame (modules: OnLayout)
//  9. render, window only                             (modules: OnRender)
// 10. end-of-frame destruction, then a requested scene load
//
// Changing the tree while it is walked is safe: walks go by handle and skip what has gone, and
// components enabled during a walk join the lists after it.
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "engine/routine/routine.h"
#include "engine/time/random.h"
#include "engine/time/time.h"

#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

class AssetStore;
class Preferences;

// A part of the engine that joins the frame at fixed points (physics, tweens, interface, renderer).
class EngineModule {
public:
    virtual ~EngineModule() = default;
    virtual void OnInput() {}
    virtual void OnFixedStep(float /*dt*/) {}
    virtual void OnTweens() {}
    virtual void OnLayout() {}
    virtual void OnRender() {}
    // Every non-persistent object has just been destroyed for a scene load.
    virtual void OnSceneUnload() {}
};

struct EngineSettings {
    std::filesystem::path assetsRoot = "assets";
    uint64_t seed = 1;
    // Headless runs advance by exactly 1/fps of real and game time per frame.
    bool headless = true;
    // Whether anyone sees the frames (a window). Work that changes only what is seen, never the game,
    // asks `Presented()` and is skipped when not: see docs/architecture.md (Performance). Tests keep
    // it on, so that what they look at is made.
    bool presented = true;
    int fps = 60;
    // Where the preference store lives; empty means DefaultDataDir() (engine/storage/preferences.h).
    std::filesystem::path dataDir;
    // The logical screen in pixels (--screen): what the interface, the camera and input speak.
    int screenWidth = 1080;
    int screenHeight = 1920;
};

class Engine {
public:
    explicit Engine(EngineSettings settings = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine of this process (the newest one constructed).
    static Engine& Get();
    static bool Exists();

    const EngineSettings& settings() const { return settings_; }
    Time& time() { return time_; }
    Random& random() { return random_; }
    RoutineScheduler& routines() { return *routines_; }
    AssetStore& assets() { return *assets_; }
    // The preference store under settings().dataDir, opened on first use.
    Preferences& preferences();
    // The logical screen (engine/platform/screen.h); a size that is not positive is ignored.
    int screenWidth() const { return settings_.screenWidth; }
    int screenHeight() const { return settings_.screenHeight; }
    void SetScreenSize(int width, int height);

    // --- objects ---
    // A new active root object of the scene (Awake/OnEnable as components are added).
    GameObject* CreateGameObject(const std::string& name, Transform* parent = nullptr);
    // A detached object, neither in the scene nor awake; the loader builds templates this way.
    GameObject* CreateDetached(const std::string& name);
    // Puts a detached tree into the scene under `parent` and wakes it.
    void AddToScene(GameObject& root, Transform* parent);
    GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
    GameObject* Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                            Transform* parent = nullptr);

    void Destroy(GameObject* go);
    void Destroy(Component* c);
    void DestroyImmediate(GameObject* go);
    void DestroyImmediate(Component* c);
    void DontDestroyOnLoad(GameObject* go);

    // --- queries, in hierarchy order: scene roots in order, then persistent roots; depth first ---
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
        std::vector<T*> out;
        ForEachComponent(includeInactive, [&](Component* c) {
            if (auto* p = ComponentAs<T>(c)) out.push_back(p);
        });
        return out;
    }
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) {
        Component* c = FirstComponent(includeInactive, [](Component& k) { return ComponentAs<T>(&k) != nullptr; });
        return c ? ComponentAs<T>(c) : nullptr;
    }
    // The first component `matches` accepts; the search stops there. `matches` must not change the scene.
    Component* FirstComponent(bool includeInactive, const std::function<bool(Component&)>& matches);
    GameObject* Find(const std::string& name);  // active objects only
    GameObject* FindWithTag(const std::string& tag);
    // The first active object, in hierarchy order, that `matches` accepts.
    GameObject* FindFirst(const std::function<bool(const GameObject&)>& matches);
    std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);
    std::vector<GameObject*> RootObjects() const;
    void ForEachComponent(bool includeInactive, const std::function<void(Component*)>& fn);
    void ForEachObject(bool includeInactive, const std::function<void(GameObject*)>& fn);

    // --- scenes ---
    // Reads assets/scenes/build.json. False with a reason when the list is broken.
    bool LoadBuildList(std::string& error);
    const std::vector<std::string>& buildList() const { return buildList_; }
    // Replaces the scene at once. False with a message naming file, object and field.
    bool LoadSceneNow(const std::string& scenePath, std::string& error);
    bool LoadSceneNow(int buildIndex, std::string& error);
    // Reload at the end of this frame.
    void LoadScene(int buildIndex);
    void LoadScene(const std::string& scenePath);
    const std::string& currentScenePath() const { return currentScene_; }
    int currentSceneIndex() const;
    // The last deferred load's error, empty when it succeeded; the app stops on it.
    const std::string& sceneLoadError() const { return sceneLoadError_; }
    Event<> SceneLoaded;

    // --- frame ---
    // One frame with the given real seconds elapsed (headless passes exactly 1/fps).
    void Frame(double realDelta);
    // Called from any thread; runs on the main thread at step 4 of the next frame.
    void Post(std::function<void()> fn);
    void RunDeferredNow();

    // --- application ---
    void SetApplicationFocus(bool focused);
    // Focus lost or the app sent to the background: OnApplicationPause(true) reaches every active
    // component, and frames run nothing but the renderer until the pause ends. The first frame
    // after it counts at most one frame of time (1/fps), so the world does not jump ahead.
    void SetApplicationPause(bool paused);
    bool paused() const { return paused_; }
    void Quit();
    bool quitRequested() const { return quitRequested_; }

    // --- modules ---
    // Modules join the frame in the order they are added. One added while the modules are being
    // walked (a first `Of` from a contact callback) is found by GetModule at once and joins the
    // walks from the next one on. A later module of one type is the one GetModule finds.
    template <class T>
    T* AddModule(std::unique_ptr<T> m) {
        T* raw = m.get();
        RegisterModule(TypeKey<T>(), std::move(m));
        return raw;
    }
    template <class T>
    T* GetModule() const {
        const size_t key = TypeKey<T>();
        return key < moduleByKey_.size() ? static_cast<T*>(moduleByKey_[key]) : nullptr;
    }

    // State of one kind kept per engine, not per process (the enabled-component sets, the camera
    // list): made on first request, gone with the engine, so two engines alive never see each
    // other's members. T is default-constructible.
    template <class T>
    T& Owned() {
        const size_t key = TypeKey<T>();
        if (key >= ownedByKey_.size()) ownedByKey_.resize(key + 1);
        if (!ownedByKey_[key])
            ownedByKey_[key] = ownedState_.emplace(std::type_index(typeid(T)), std::make_shared<T>()).first->second.get();
        return *static_cast<T*>(ownedByKey_[key]);
    }

    // Whether a component of a class that overrides OnTriggerStay was ever attached: until then no
    // stay has a listener anywhere, and physics need not look for one.
    bool TriggerStayHeard() const { return triggerStayHeard_; }

    // Engine internals used by GameObject and Component.
    void OnComponentAttached(Component& c);
    void SetObjectActive(GameObject& go, bool value);
    void SetComponentEnabled(Component& c, bool value);
    uint64_t NextSequence() { return ++sequence_; }
    // Moves a transform under a new parent (null = scene root) and updates activity.
    void ReparentTransform(Transform& t, Transform* newParent);

private:
    struct ListEntry {
        int order;
        uint64_t sequence;
        ObjectId id;
    };
    struct FrameList {
        std::vector<ListEntry> entries;
        std::vector<ListEntry> pending;
        int walking = 0;
        bool left = false;  // an entry's component was disabled or destroyed since the last sweep
    };

    // A small number per type, the same in every engine, for the lookups by type: they run many
    // times a frame, and hashing a type's name each time cost more than some of the work behind them.
    static size_t NextTypeKey();
    template <class T>
    static size_t TypeKey() {
        static const size_t key = NextTypeKey();
        return key;
    }
    void RegisterModule(size_t key, std::unique_ptr<EngineModule> m);
    void WalkModules(void (EngineModule::*fn)());
    void EndModuleWalk();
    void UpdateHierarchyActivity(GameObject& go, bool parentActive, std::vector<Component*>& woke,
                                 std::vector<Component*>& slept);
    void Wake(const std::vector<Component*>& comps);
    void Sleep(const std::vector<Component*>& comps);
    void EnableComponent(Component& c);
    void DisableComponent(Component& c);
    void RunPendingStarts();
    void AddToList(FrameList& list, Component& c);
    void Walk(FrameList& list, void (Component::*fn)());
    void DestroyTree(GameObject* go);
    void DestroyComponentNow(Component* c);
    void FlushDestroyQueue();
    void UnloadScene();
    void VisitTree(GameObject* go, bool includeInactive, const std::function<void(GameObject*)>& fn);
    GameObject* FirstObject(bool includeInactive, const std::function<bool(GameObject&)>& matches);
    GameObject* FirstInTree(GameObject* go, bool includeInactive, const std::function<bool(GameObject&)>& matches);
    void RemoveRoot(GameObject* go);
    void DestroyRoots(const std::deque<GameObject*>& roots);

    EngineSettings settings_;
    Time time_;
    Random random_;
    std::unique_ptr<RoutineScheduler> routines_;
    std::unique_ptr<AssetStore> assets_;
    std::unique_ptr<Preferences> preferences_;
    // Before owned_: objects torn down with the engine still find their sets.
    std::unordered_map<std::type_index, std::shared_ptr<void>> ownedState_;
    std::vector<void*> ownedByKey_;  // ownedState_'s entries by type key
    std::vector<std::unique_ptr<GameObject>> owned_;  // every object, in no order (see DestroyTree)
    // Deques: a teardown removes roots from the front, one at a time, each in constant time.
    std::deque<GameObject*> sceneRoots_;
    std::deque<GameObject*> persistentRoots_;
    std::vector<ObjectId> pendingStart_;
    FrameList update_, lateUpdate_, fixedUpdate_;
    std::vector<ObjectId> destroyQueue_;
    std::mutex postMutex_;
    std::vector<std::function<void()>> posted_;
    std::vector<std::string> buildList_;
    std::string currentScene_;
    std::string pendingScene_;
    std::string sceneLoadError_;
    bool quitRequested_ = false;
    bool paused_ = false;
    bool resuming_ = false;
    uint64_t sequence_ = 0;
    double fixedAccumulator_ = 0;
    std::vector<std::unique_ptr<EngineModule>> modules_;
    std::vector<std::unique_ptr<EngineModule>> modulesAdded_;  // during a walk; joined after it
    int walkingModules_ = 0;
    bool triggerStayHeard_ = false;
    std::vector<EngineModule*> moduleByKey_;
    Engine* previous_ = nullptr;
};

// Shorthands for game code.
inline Time& GetTime() { return Engine::Get().time(); }
// Whether frames are seen; presentation-only work (posing, particles, bars, effects) runs only then.
inline bool Presented() { return Engine::Get().settings().presented; }
inline Random& GetRandom() { return Engine::Get().random(); }
inline void Destroy(GameObject* go) { Engine::Get().Destroy(go); }
inline void Destroy(Component* c) { Engine::Get().Destroy(c); }

}  // namespace engine
