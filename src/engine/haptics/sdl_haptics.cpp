/*
 * Opens the first haptic device that can rumble, plays pulses on it, and releases on destruction
 * just what the constructor acquired.
 */
#include "engine/haptics/sdl_haptics.h"

#include "engine/log/log.h"

#include <SDL.h>

namespace engine {

SdlHaptics::SdlHaptics(bool headless) {
    if (headless) {
        log::Info("haptics: none in a headless run; pulses are logged");
        return;
    }
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) {
        log::Info(std::string("haptics: unavailable (") + SDL_GetError() + "); pulses are logged");
        return;
    }
    // Set only after a successful init, so the destructor's quit balances exactly that one.
    sdlInit_ = true;
    for (int i = 0; i < SDL_NumHaptics() && !device_; ++i) {
        SDL_Haptic* h = SDL_HapticOpen(i);
        // SDL needs the rumble init before any rumble play. A device that opens but fails either
        // test is closed, and the loop tries the next.
        if (h && SDL_HapticRumbleSupported(h) == SDL_TRUE && SDL_HapticRumbleInit(h) == 0) {
            device_ = h;
            log::Info(std::string("haptics: ") + (SDL_HapticName(i) ? SDL_HapticName(i) : "device"));
        } else if (h) {
            SDL_HapticClose(h);
        }
    }
    if (!device_) log::Info("haptics: no device offers rumble; pulses are logged");
}

SdlHaptics::~SdlHaptics() {
    if (device_) SDL_HapticClose(device_);
    if (sdlInit_) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
}

void SdlHaptics::Pulse(const std::string& label, HapticPulse pulse) {
    // A play that fails falls through to the log line.
    if (device_ && SDL_HapticRumblePlay(device_, pulse.strength, pulse.milliseconds) == 0) return;
    log::Debug("haptic " + label + " " + std::to_string(pulse.milliseconds) + " ms");
}

}  // namespace engine
