#pragma once
// The haptics service: short pulses of a strength for some milliseconds, each with a label that
// says what asked for it. The game reaches it through HapticsService::Of(engine); SdlHaptics plays
// them through SDL's haptic API where a device offers rumble, RecordingHaptics keeps them for tests.
#include "engine/core/engine.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct HapticPulse {
    float strength = 0.5f;  // 0..1
    uint32_t milliseconds = 20;
};

class HapticsService : public EngineModule {
public:
    // The engine's service; an SdlHaptics is installed on first use (no device when headless).
    static HapticsService& Of(Engine& engine);
    static HapticsService& Install(Engine& engine, std::unique_ptr<HapticsService> service);

    // A pulse of zero strength or length is nothing to play.
    void Play(const std::string& label, HapticPulse pulse);

protected:
    virtual void Pulse(const std::string& label, HapticPulse pulse) = 0;
};

class RecordingHaptics final : public HapticsService {
public:
    struct Played {
        std::string label;
        HapticPulse pulse;
    };
    std::vector<Played> played;

    static RecordingHaptics& InstallOn(Engine& engine);

protected:
    void Pulse(const std::string& label, HapticPulse pulse) override { played.push_back({label, pulse}); }
};

}  // namespace engine
