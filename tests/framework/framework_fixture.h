/*
 * Supplies the recording systems, probes and base fixture that the framework tests share. A test
 * loads a scene by name, runs frames so that the Bootstrap starts up and calls the hooks, then
 * looks up objects by name and compares their state or the shared call log with what it expects.
 * Hooks and installers write to that one log, so its order shows the order of calls across
 * objects.
 */
#pragma once
// A fresh engine per test over the framework's fixture scenes (tests/fixtures/framework), with a
// data directory of its own, and the small systems those scenes place.
#include "engine/core/engine.h"
#include "engine/storage/storage_support.h"
#include "engine/test_support.h"
#include "framework/bootstrap.h"
#include "framework/configs.h"
#include "framework/game_config.h"
#include "framework/game_data.h"
#include "framework/game_system.h"
#include "framework/installer.h"
#include "framework/player_data.h"
#include "framework/singleton.h"
#include "framework/ui_screen.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace fw_test {

using testing_support::Calls;

// Logs "<object>.<hook>" for every hook; remembers whether the records were injected by its first hook.
class RecSystem : public Vornel::GameSystem {
public:
    void OnGameStart() override { Rec("OnGameStart"); }
    void OnStateEnter() override { Rec("OnStateEnter"); }
    void OnInit() override { Rec("OnInit"); }
    void OnUpdate() override { Rec("OnUpdate"); }
    void OnLateUpdate() override { Rec("OnLateUpdate"); }
    void OnFixedUpdate() override { Rec("OnFixedUpdate"); }
    void OnCustomTick() override { Rec("OnCustomTick"); }
    void OnStateExit() override { Rec("OnStateExit"); }
    void OnGameEnd() override { Rec("OnGameEnd"); }

    bool hooked = false;
    bool injectedBeforeFirstHook = false;
    Vornel::PlayerData* Player() const { return player.Get(); }
    Vornel::GameData* Game() const { return game.Get(); }

private:
    void Rec(const char* hook);
};

// One class per system of a scene.
class RecA : public RecSystem {};
class RecB : public RecSystem {};
class RecC : public RecSystem {};
class RecD : public RecSystem {};

// Overrides a single hook, so it belongs in the list of initing systems and in no other hook list.
class InitOnlySystem : public Vornel::GameSystem {
public:
    void OnInit() override { Calls().Add(gameObject().name + ".OnInit"); }
};

// Overrides no hook; shows what the injection stored.
class InjectProbe : public Vornel::GameSystem {
public:
    Vornel::PlayerData* Player() const { return player.Get(); }
    Vornel::GameConfig* Config() const { return config.Get(); }
    Vornel::GameData* Game() const { return game.Get(); }
    Vornel::ABConfig* Ab() const { return ab.Get(); }
    Vornel::AbilitiesConfig* Abilities() const { return abilities.Get(); }
    Vornel::ParamsConfig* Parametres() const { return parametres.Get(); }
    Vornel::ExperienceConfig* Exp() const { return exp.Get(); }
    Vornel::DifficultyConfig* Difficulty() const { return difficulty.Get(); }
};

// Has a private reference of the same type as the one in SecretDerived. On a SecretDerived object
// the injection fills the derived field and leaves this one null, which the pair of accessors
// makes visible.
class SecretBase : public Vornel::GameSystem {
public:
    Vornel::GameData* BaseSecret() const { return baseSecret.Get(); }
    static void Describe(engine::TypeBuilder<SecretBase>& t);

private:
    engine::Ref<Vornel::GameData> baseSecret;
};

class SecretDerived : public SecretBase {
public:
    Vornel::GameData* OwnSecret() const { return ownSecret.Get(); }
    static void Describe(engine::TypeBuilder<SecretDerived>& t);

private:
    engine::Ref<Vornel::GameData> ownSecret;
};

class TestScreen : public Vornel::UIScreen {
public:
    // Counts calls instead of setting a flag, so that a second subscription would show.
    int subscribed = 0;
    void Subscribe() override { ++subscribed; }
};

// Declares no reference of its own: the screen it exposes comes from the template base and is
// filled by injection.
class ScreenSystem : public Vornel::GameSystemWithScreen<TestScreen> {
public:
    TestScreen* Screen() const { return screen.Get(); }
};

// Logs whether `panel` is active when its state is left and entered.
class PanelProbe : public Vornel::GameSystem {
public:
    engine::Ref<engine::GameObject> panel;
    void OnStateEnter() override { Log("enter"); }
    void OnStateExit() override { Log("exit"); }

private:
    void Log(const char* when) {
        // An unset panel is logged as closed, the same as an inactive one. Only the panel's own
        // active flag counts, not that of its parents.
        Calls().Add(std::string("probe.") + when +
                    (panel && panel->activeSelf() ? ": panel open" : ": panel closed"));
    }
};

class RecInstaller : public Vornel::Installer {
public:
    std::string label;
    int order = 0;
    // Returns the authored number, so a scene decides the installation order; installers with
    // equal numbers keep their relative order.
    int Order() const override { return order; }
    void Process() override { Calls().Add("install " + label); }
};

// The value tells the surviving instance from a newly loaded copy, which would hold 0.
class Persist : public Vornel::DontDestroySingleton<Persist> {
public:
    int value = 0;
};

class FrameworkTest : public ::testing::Test {
protected:
    // The call log is shared between tests, so lines left by the previous one must go first.
    void SetUp() override { Calls().Clear(); }

    engine::EngineSettings Settings() const {
        engine::EngineSettings s = testing_support::FixtureSettings();
        s.assetsRoot = std::string(SOULGATE_FIXTURES) + "/framework";
        s.dataDir = dataDir.path();
        return s;
    }
    // Loads a fixture scene by name ("startup" is scenes/startup.scene.json); its start-up runs in
    // the next frame.
    void Load(const std::string& scene) {
        std::string error;
        // A failed ASSERT leaves only this helper. The test body carries on after the call, with
        // the failure recorded.
        ASSERT_TRUE(engine->LoadBuildList(error)) << error;
        ASSERT_TRUE(engine->LoadSceneNow("scenes/" + scene + ".scene.json", error)) << error;
    }
    void Frames(int n = 1) {
        // A frame lasts about 0.0167 s, less than the 0.02 s fixed step: the first frame has no
        // fixed update, and the second, at 0.0333 s, has one.
        for (int i = 0; i < n; ++i) engine->Frame(1.0 / 60);
    }
    // A new process on the same data directory.
    void RestartProcess() {
        // The old engine must be gone before the new one is built. Assignment alone would
        // construct the new engine first, and both would exist for a while on one data directory.
        engine.reset();
        engine = std::make_unique<engine::Engine>(Settings());
    }
    // Needs a loaded scene with a Bootstrap in it, since the instance is dereferenced unchecked.
    // The reference does not outlast RestartProcess.
    Vornel::Bootstrap& Boot() { return *Vornel::Bootstrap::Instance(); }
    // Finds the component T on an object by name, inactive objects included. An object with the
    // right name but no T is passed over and the search goes on; the result is null when nothing
    // fits.
    template <class T>
    T* On(const std::string& objectName) {
        T* found = nullptr;
        engine->ForEachObject(true, [&](engine::GameObject* g) {
            if (!found && g->name == objectName) found = g->GetComponent<T>();
        });
        return found;
    }

    // Must stay above the engine: the engine's initializer calls Settings, which reads this path,
    // and members are destroyed in reverse order, so the engine closes before its directory goes.
    testing_support::TempDataDir dataDir;
    std::unique_ptr<engine::Engine> engine = std::make_unique<engine::Engine>(Settings());
};

}  // namespace fw_test
