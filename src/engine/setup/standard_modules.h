#pragma once
// The one set-up of the modules the game runs with, shared by the app and every test harness, so
// that a test world joins the frame in the same order as the game:
//   input, the pointer fed to the interface, physics, tweens, the wall clock, analytics, audio,
//   haptics, the HTTP client, interface.
// Windows add the renderer after these (app/window_host). The real audio and haptics, which open
// devices and say so, are left to InstallDeviceServices once the first scene has loaded, so a
// start-up that fails on a broken scene prints its one-line reason alone.
#include "engine/core/engine.h"
#include "engine/input/input_script.h"

#include <string>
#include <vector>

namespace engine {

class Input;
class PhysicsWorld;
class TweenManager;
class AnalyticsService;
class RecordingAnalytics;
class AudioService;
class RecordingAudio;
class HapticsService;
class RecordingHaptics;
class HttpClient;
class RecordingHttpClient;
class WallClock;
class FakeWallClock;
namespace ui {
class UiModule;
}

struct ModuleSetup {
    // Services that record what they were asked instead of acting on it, and a fake wall clock (tests).
    bool recordingServices = false;
    // Without recording services: HTTP requests fail at once instead of reaching the network
    // (headless runs, so that no test run depends on the network).
    bool offline = false;
    std::vector<InputScriptEvent> inputScript;
};

struct StandardModules {
    Input* input = nullptr;
    PhysicsWorld* physics = nullptr;
    TweenManager* tweens = nullptr;
    AnalyticsService* analytics = nullptr;
    RecordingAnalytics* recordingAnalytics = nullptr;  // the recording ones set with recordingServices
    AudioService* audio = nullptr;
    RecordingAudio* recordingAudio = nullptr;
    HapticsService* haptics = nullptr;
    RecordingHaptics* recordingHaptics = nullptr;
    WallClock* clock = nullptr;
    FakeWallClock* fakeClock = nullptr;  // with recordingServices
    HttpClient* http = nullptr;
    RecordingHttpClient* recordingHttp = nullptr;  // with recordingServices
    ui::UiModule* ui = nullptr;
};

// False with a reason when a module's configuration is broken (configs/physics.json).
bool InstallStandardModules(Engine& engine, ModuleSetup setup, StandardModules& out, std::string& error);
// The real audio and haptics, unless recording ones are installed already.
void InstallDeviceServices(Engine& engine, StandardModules& out);

}  // namespace engine
