#pragma once
// Haptics through SDL's haptic API: the first device that offers rumble. Without one (always when
// headless) one log line says so and every pulse is a debug line.
#include "engine/haptics/haptics_service.h"

struct _SDL_Haptic;

namespace engine {

class SdlHaptics final : public HapticsService {
public:
    explicit SdlHaptics(bool headless);
    ~SdlHaptics() override;
    SdlHaptics(const SdlHaptics&) = delete;
    SdlHaptics& operator=(const SdlHaptics&) = delete;

    bool hasDevice() const { return device_ != nullptr; }

protected:
    void Pulse(const std::string& label, HapticPulse pulse) override;

private:
    _SDL_Haptic* device_ = nullptr;
    bool sdlInit_ = false;
};

}  // namespace engine
