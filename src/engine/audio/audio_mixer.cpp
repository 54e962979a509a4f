/*
 * Passes a mixer's volume to and from the audio service. The component stores only its group, so
 * mixers of one group share a volume.
 */
#include "engine/audio/audio_mixer.h"

#include "engine/core/register.h"

namespace engine {

bool AudioMixer::SetFloat(std::string_view parameter, float value) {
    if (parameter != "Volume") return false;
    AudioService::Of(Engine::Get()).SetVolume(group, value);
    return true;
}

// On false, value is left untouched.
bool AudioMixer::GetFloat(std::string_view parameter, float& value) const {
    if (parameter != "Volume") return false;
    value = AudioService::Of(Engine::Get()).Volume(group);
    return true;
}

SG_TYPE(AudioMixer, Component) { SG_FIELD(group); }

}  // namespace engine
