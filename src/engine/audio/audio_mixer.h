#pragma once
// An audio mixer of the scene: one group of the audio service with its exposed "Volume" in dB.
// Scenes reference it wherever a setting turns a group up or down.
#include "engine/audio/audio_service.h"
#include "engine/core/component.h"
#include "engine/core/enum_names.h"

#include <string_view>

namespace engine {

class AudioMixer final : public Component {
public:
    AudioGroup group = AudioGroup::Effects;

    // Sets an exposed parameter; only "Volume" (dB) is exposed. False for any other name.
    bool SetFloat(std::string_view parameter, float value);
    bool GetFloat(std::string_view parameter, float& value) const;
};

}  // namespace engine

SG_ENUM_NAMES(engine::AudioGroup, {engine::AudioGroup::Effects, "Effects"}, {engine::AudioGroup::Music, "Music"});
