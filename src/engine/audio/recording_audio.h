#pragma once
// Audio kept in memory, for tests: the effects that played, in order, and the music's history.
#include "engine/audio/audio_service.h"

#include <string>
#include <vector>

namespace engine {

class RecordingAudio final : public AudioService {
public:
    std::vector<std::string> effects;
    std::vector<std::string> musicStarted;
    int suspends = 0, resumes = 0;

    // Installs a fresh recorder as the engine's audio service.
    static RecordingAudio& InstallOn(Engine& engine);
    int Count(const std::string& name) const;

    void Suspend() override { ++suspends; }
    void Resume() override { ++resumes; }

protected:
    void StartEffect(const std::string& name) override { effects.push_back(name); }
    void StartMusic(const std::string& name) override { musicStarted.push_back(name); }
    void StopMusicNow() override {}
    void ApplyVolume(AudioGroup, float) override {}
};

}  // namespace engine
