#pragma once
// Game systems: scene components whose lifecycle the framework drives through nine hooks instead
// of the engine's callbacks. A system overrides only the hooks it needs, and a state calls a hook
// only on the systems whose class overrides it. Which hooks a class overrides is decided at compile
// time (the member-function pointer of a hook that is not overridden still names GameSystem's) and
// recorded when the class registers:
//
//   SG_SYSTEM(EnemiesSystem, Vornel::GameSystem) { SG_FIELD(enemies); }
//
// SG_SYSTEM is SG_TYPE plus that record; the .cpp that uses it includes engine/core/register.h. A GameSystem class registered with plain SG_TYPE still
// works, but every hook is called on it and a warning says so once.
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "framework/injection.h"
#include "framework/signal_bus.h"

#include <cstdint>
#include <type_traits>
#include <typeindex>

namespace Vornel {

class PlayerData;
class GameData;
class GameConfig;
class ABConfig;
class AbilitiesConfig;
class ParamsConfig;
class ExperienceConfig;
class DifficultyConfig;

// The nine hooks, in the interface's slot order.
class IGameSystem {
public:
    virtual ~IGameSystem() = default;
    virtual void OnGameStart() = 0;
    virtual void OnStateEnter() = 0;
    virtual void OnInit() = 0;
    virtual void OnUpdate() = 0;
    virtual void OnLateUpdate() = 0;
    virtual void OnFixedUpdate() = 0;
    virtual void OnCustomTick() = 0;
    virtual void OnStateExit() = 0;
    virtual void OnGameEnd() = 0;
};

enum GameHook : uint32_t {
    kHookGameStart = 1u << 0,
    kHookStateEnter = 1u << 1,
    kHookInit = 1u << 2,
    kHookUpdate = 1u << 3,
    kHookLateUpdate = 1u << 4,
    kHookFixedUpdate = 1u << 5,
    kHookCustomTick = 1u << 6,
    kHookStateExit = 1u << 7,
    kHookGameEnd = 1u << 8,
    kAllHooks = (1u << 9) - 1,
};

class GameSystem : public engine::Component, public IGameSystem {
public:
    void OnCustomTick() override {}
    void OnFixedUpdate() override {}
    void OnGameEnd() override {}
    void OnGameStart() override {}
    void OnInit() override {}
    void OnLateUpdate() override {}
    void OnStateEnter() override {}
    void OnStateExit() override {}
    void OnUpdate() override {}

    static void Describe(engine::TypeBuilder<GameSystem>& t);

protected:
    // Filled by the injection before any hook runs.
    engine::Ref<PlayerData> player;
    engine::Ref<GameConfig> config;
    engine::Ref<GameData> game;
    engine::Ref<ABConfig> ab;
    engine::Ref<AbilitiesConfig> abilities;
    engine::Ref<ParamsConfig> parametres;
    engine::Ref<ExperienceConfig> exp;
    engine::Ref<DifficultyConfig> difficulty;
    // The system's signal subscriptions: they end with the system.
    Connections listening;
};

template <class T>
constexpr uint32_t HookFlagsOf() {
    if constexpr (!std::is_base_of_v<GameSystem, T>) {
        return kAllHooks;  // an IGameSystem of its own: every hook is its own
    } else {
        using Default = void (GameSystem::*)();
        uint32_t f = 0;
        if constexpr (!std::is_same_v<decltype(&T::OnGameStart), Default>) f |= kHookGameStart;
        if constexpr (!std::is_same_v<decltype(&T::OnStateEnter), Default>) f |= kHookStateEnter;
        if constexpr (!std::is_same_v<decltype(&T::OnInit), Default>) f |= kHookInit;
        if constexpr (!std::is_same_v<decltype(&T::OnUpdate), Default>) f |= kHookUpdate;
        if constexpr (!std::is_same_v<decltype(&T::OnLateUpdate), Default>) f |= kHookLateUpdate;
        if constexpr (!std::is_same_v<decltype(&T::OnFixedUpdate), Default>) f |= kHookFixedUpdate;
        if constexpr (!std::is_same_v<decltype(&T::OnCustomTick), Default>) f |= kHookCustomTick;
        if constexpr (!std::is_same_v<decltype(&T::OnStateExit), Default>) f |= kHookStateExit;
        if constexpr (!std::is_same_v<decltype(&T::OnGameEnd), Default>) f |= kHookGameEnd;
        return f;
    }
}

void RegisterSystemHooks(std::type_index type, uint32_t hooks);
// The hooks the runtime class of `system` overrides.
uint32_t SystemHooksOf(const IGameSystem& system);

template <class T>
struct SystemHooksRegistrar {
    SystemHooksRegistrar() {
        static_assert(std::is_base_of_v<IGameSystem, T>, "SG_SYSTEM registers game systems only");
        RegisterSystemHooks(std::type_index(typeid(T)), HookFlagsOf<T>());
    }
};

// A system that also receives one registered screen of class T (see UIManager) in `screen`.
// Register the base once per screen class with SG_SCREEN_SYSTEM_BASE(ScreenClass).
template <class T>
class GameSystemWithScreen : public GameSystem {
public:
    static void Describe(engine::TypeBuilder<GameSystemWithScreen>& t) {
        // Written out: this header stays free of the registration header and the JSON library.
        t.Field("screen", &GameSystemWithScreen::screen, engine::kFieldTransient);
    }

protected:
    engine::Ref<T> screen;
};

}  // namespace Vornel

#define SG_SYSTEM(Class, Base)                                                                   \
    static const ::Vornel::SystemHooksRegistrar<Class> SG_TYPE_CONCAT(sgSystemHooks_, __LINE__); \
    SG_TYPE(Class, Base)

#define SG_SCREEN_SYSTEM_BASE(Screen)                                       \
    SG_INJECTABLE(Screen);                                                  \
    SG_TYPE_NAMED(Vornel::GameSystemWithScreen<Screen>, Vornel::GameSystem, \
                  "GameSystemWithScreen<" #Screen ">") {                    \
        Vornel::GameSystemWithScreen<Screen>::Describe(t);                  \
    }
