/*
 * Finds or installs the engine's haptics module, and filters every pulse in Play before the
 * installed service's own Pulse receives it.
 */
#include "engine/haptics/haptics_service.h"

#include "engine/haptics/sdl_haptics.h"

#include <algorithm>

namespace engine {

HapticsService& HapticsService::Of(Engine& engine) {
    if (auto* s = engine.GetModule<HapticsService>()) return *s;
    return Install(engine, std::make_unique<SdlHaptics>(engine.settings().headless));
}

HapticsService& HapticsService::Install(Engine& engine, std::unique_ptr<HapticsService> service) {
    return *engine.AddModule<HapticsService>(std::move(service));
}

void HapticsService::Play(const std::string& label, HapticPulse pulse) {
    pulse.strength = std::clamp(pulse.strength, 0.0f, 1.0f);
    // Written as !(x > 0) so that a NaN strength, which passes through the clamp, is dropped too.
    if (!(pulse.strength > 0) || pulse.milliseconds == 0) return;
    Pulse(label, pulse);
}

RecordingHaptics& RecordingHaptics::InstallOn(Engine& engine) {
    // The cast relies on Install returning the very object passed in.
    return static_cast<RecordingHaptics&>(Install(engine, std::make_unique<RecordingHaptics>()));
}

}  // namespace engine
