#pragma once
// The audio service: named sounds made by the synthesiser (engine/audio/synth.h), named music
// played live from a score (engine/audio/music.h), and two mixer groups, effects and music, each
// with a "Volume" in decibels (0 dB = full, -80 dB = off). The game reaches it through
// AudioService::Of(engine); SdlAudio plays through SDL2_mixer, RecordingAudio keeps what was asked
// for in memory for tests.
//
// A request to a group at -80 dB plays nothing, so "muted" means the same in every implementation.
#include "engine/audio/music.h"
#include "engine/audio/synth.h"
#include "engine/core/engine.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace engine {

enum class AudioGroup { Effects, Music };

inline constexpr float kMutedDecibels = -80.0f;

// The linear gain of a volume in dB; -80 dB and below is silence.
float DecibelsToGain(float decibels);

class AudioService : public EngineModule {
public:
    // The engine's service; an SdlAudio (SDL's dummy driver when headless) is installed on first use.
    // Install another one (or call Of) at start-up, outside the engine's module walks.
    static AudioService& Of(Engine& engine);
    static AudioService& Install(Engine& engine, std::unique_ptr<AudioService> service);

    // Makes the sound `name` from its recipe; a later definition replaces the earlier one.
    void Define(const std::string& name, const SynthSound& sound);
    bool Has(const std::string& name) const { return sounds_.count(name) != 0; }

    // Makes the music `name` play from a fresh score of `make` each time it starts.
    using ScoreMaker = std::function<std::unique_ptr<MusicScore>()>;
    void DefineMusic(const std::string& name, ScoreMaker make);
    bool HasMusic(const std::string& name) const { return scores_.count(name) != 0; }

    // Plays a defined sound once on the effects group. An unknown name is a warning.
    void PlayEffect(const std::string& name);
    // Plays defined music on the music group in place of what played there.
    void PlayMusic(const std::string& name);
    void StopMusic();
    const std::string& music() const { return music_; }
    // How tense the moment is, 0 (calm) .. 1 (a fight): the music's layers follow it.
    void SetMusicTension(float tension);
    float musicTension() const { return tension_; }

    void SetVolume(AudioGroup group, float decibels);
    float Volume(AudioGroup group) const { return group == AudioGroup::Music ? musicDb_ : effectsDb_; }

    // The app went to the background / came back: output stops, and on return the device is
    // opened again if it was lost (or never there).
    virtual void Suspend() {}
    virtual void Resume() {}
    // The process ends next, its save on disk: output stops now, and what would only wait for the
    // device (its thread's last sleep) is left to the process's end.
    virtual void StopForExit() {}

protected:
    const std::map<std::string, SynthSound>& sounds() const { return sounds_; }
    virtual void OnDefine(const std::string& /*name*/, const SynthSound& /*sound*/) {}
    virtual void StartEffect(const std::string& name) = 0;
    virtual void StartMusic(const std::string& name) = 0;
    virtual void StopMusicNow() = 0;
    virtual void ApplyVolume(AudioGroup group, float gain) = 0;
    virtual void ApplyTension(float /*tension*/) {}
    // A fresh score of the music `name`, or null for an unknown name.
    std::unique_ptr<MusicScore> MakeScore(const std::string& name) const;

private:
    std::map<std::string, SynthSound> sounds_;
    std::map<std::string, ScoreMaker> scores_;
    std::string music_;
    float effectsDb_ = 0, musicDb_ = 0, tension_ = 0;
};

}  // namespace engine
