/*
 * Installs the in-memory recorder as an engine's audio service and counts how many recorded
 * effects bear a given name.
 */
#include "engine/audio/recording_audio.h"

#include <algorithm>

namespace engine {

RecordingAudio& RecordingAudio::InstallOn(Engine& engine) {
    return static_cast<RecordingAudio&>(Install(engine, std::make_unique<RecordingAudio>()));
}

int RecordingAudio::Count(const std::string& name) const {
    return static_cast<int>(std::count(effects.begin(), effects.end(), name));
}

}  // namespace engine
