/*
 * Adds the engine's modules in a fixed sequence and fills StandardModules with pointers to them,
 * while the engine owns the modules. ModuleSetup chooses between recording and real services; with
 * real ones, audio and haptics stay null until InstallDeviceServices runs. Each frame PointerFeed
 * copies the pointer state from the input module to the interface, and a hook lets the interface
 * project world points through the main camera.
 */
#include "engine/setup/standard_modules.h"

#include "engine/audio/audio_service.h"
#include "engine/audio/recording_audio.h"
#include "engine/haptics/haptics_service.h"
#include "engine/input/input.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/services/analytics.h"
#include "engine/services/http_client.h"
#include "engine/services/recording_analytics.h"
#include "engine/services/wall_clock.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/ui_module.h"

#include <memory>

namespace engine {

namespace {
// Runs at step 1, after the input module, so the interface sees this frame's pointer.
class PointerFeed final : public EngineModule {
public:
    PointerFeed(Input& input, ui::UiModule& ui) : input_(input), ui_(ui) {}
    void OnInput() override {
        ui::PointerState s;
        s.position = input_.pointerPosition();
        s.pressed = input_.GetPointerDown();
        s.released = input_.GetPointerUp();
        s.held = input_.GetPointer();
        ui_.SetPointer(s);
    }

private:
    Input& input_;
    ui::UiModule& ui_;
};
}  // namespace

bool InstallStandardModules(Engine& engine, ModuleSetup setup, StandardModules& out, std::string& error) {
    // Clears pointers from an earlier call, so those this setup does not fill are null.
    out = {};
    out.input = engine.AddModule(std::make_unique<Input>(engine.time()));
    out.input->PlayScript(std::move(setup.inputScript));
    // The interface exists before anything reads it; the feed is walked right after the input.
    auto ui = std::make_unique<ui::UiModule>(engine);
    // The feed keeps a reference to the interface. Handing the unique_ptr to the engine further
    // down does not move the object itself, so that reference still holds.
    engine.AddModule(std::make_unique<PointerFeed>(*out.input, *ui));
    out.physics = PhysicsWorld::Install(engine, error);
    if (!out.physics) return false;
    out.tweens = &TweenManager::Of(engine);
    // The clock comes before analytics, which stamps events with it.
    if (setup.recordingServices) {
        out.fakeClock = &FakeWallClock::InstallOn(engine);
        out.clock = out.fakeClock;
        out.recordingAnalytics = &RecordingAnalytics::InstallOn(engine);
        out.analytics = out.recordingAnalytics;
        out.recordingAudio = &RecordingAudio::InstallOn(engine);
        out.audio = out.recordingAudio;
        out.recordingHaptics = &RecordingHaptics::InstallOn(engine);
        out.haptics = out.recordingHaptics;
        out.recordingHttp = &RecordingHttpClient::InstallOn(engine);
        out.http = out.recordingHttp;
    } else {
        out.clock = &WallClock::Of(engine);
        out.analytics = &AnalyticsService::Of(engine);
        // Installing the offline client now means a later HttpClient::Of finds it instead of
        // creating the platform client.
        out.http = setup.offline ? &HttpClient::Install(engine, std::make_unique<OfflineHttpClient>(engine))
                                 : &HttpClient::Of(engine);
    }
    // Created early but added last, so the interface joins after the modules above.
    out.ui = engine.AddModule(std::move(ui));
    // Looks the camera up on each call, so a change of main camera is followed and no camera
    // pointer is kept. Without one the result is (0, 0, -1).
    out.ui->SetWorldToScreen([&engine](const Vector3& world) {
        Camera* cam = Camera::main(engine);
        return cam ? cam->WorldToScreenPoint(world) : Vector3{0, 0, -1};
    });
    return true;
}

// Call this after InstallStandardModules, which resets the struct and would clear both pointers.
void InstallDeviceServices(Engine& engine, StandardModules& out) {
    out.audio = &AudioService::Of(engine);
    out.haptics = &HapticsService::Of(engine);
}

}  // namespace engine
