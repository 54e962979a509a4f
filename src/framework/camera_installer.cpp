/*
 * Adapts the view values of the chosen cameras to the current screen. Process captures the
 * starting value of each camera in fovDictionary, and Resize derives every new value from that
 * list, not from what the camera holds now. AddCamera appends a camera that comes later. With
 * scaleFOV off, all three leave the cameras alone.
 */
#include "framework/camera_installer.h"

#include "engine/core/engine.h"
#include "engine/core/register.h"
#include "engine/log/log.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace Vornel {

namespace {
constexpr float kDeg2Rad = 3.14159265358979f / 180.0f;
constexpr float kRad2Deg = 180.0f / 3.14159265358979f;
}  // namespace

void CameraInstaller::Process() {
    if (!scaleFOV) return;
    std::vector<LensCamera*> set;
    if (allCameras) {
        set = engine::Engine::Get().FindObjectsOfType<LensCamera>();
    } else {
        for (const auto& c : cameras)
            if (c) set.push_back(c.Get());
    }
    // Run this while the cameras still hold their authored values; after a Resize it would capture
    // adapted values as authored.
    fovDictionary.clear();
    for (LensCamera* c : set) fovDictionary.emplace_back(c, ViewValue(*c));
    Resize();
}

void CameraInstaller::Resize() {
    if (!scaleFOV) {
        engine::log::Info("Resize is disabled in Installer's settings");
        return;
    }
    engine::Vector2 screen = ScreenSize();
    float current = screen.x / screen.y;
    float target = targetResolution.x / targetResolution.y;
    // std::clamp needs x no greater than y. With the default range 0 to 1, a 16:9 target becomes
    // 1.
    if (clampAspectRatio) target = std::clamp(target, screenRatioClamp.x, screenRatioClamp.y);
    std::ostringstream line;
    line << "Current screen size is " << screen.x << "x" << screen.y << ". Aspect ratio is " << current;
    engine::log::Info(line.str());
    for (auto& [camera, authored] : fovDictionary) {
        if (!camera) continue;
        // At a 16:9 target, 60 degrees vertical gives about 91.5 horizontal; a 4:3 screen then
        // needs about 75.2 vertical.
        float horizontal = 2 * std::atan(target * std::tan(authored * kDeg2Rad / 2));
        SetViewValue(*camera, 2 * std::atan(std::tan(horizontal / 2) / current) * kRad2Deg);
    }
}

void CameraInstaller::AddCamera(LensCamera& camera, bool autoResize) {
    if (!scaleFOV) return;
    for (const auto& [c, v] : fovDictionary)
        if (c.Get() == &camera) {
            engine::log::Info("Camera was already added");
            return;
        }
    fovDictionary.emplace_back(&camera, ViewValue(camera));
    // Earlier cameras are recomputed too, without drift, since each starts from its captured
    // value.
    if (autoResize) Resize();
}

SG_TYPE(CameraInstaller, Installer) {
    SG_FIELD(scaleFOV);
    SG_FIELD(allCameras);
    SG_FIELD(clampAspectRatio);
    SG_FIELD(cameras);
    SG_FIELD(targetResolution);
    SG_FIELD(screenRatioClamp);
}

}  // namespace Vornel
