/*
 * Keeps the named sounds, score makers and group volumes, and checks each request before handing
 * it to the virtual hooks that a backend implements. The bookkeeping is updated before the hook
 * runs, so a backend already sees the new state through the accessors.
 */
#include "engine/audio/audio_service.h"

#include "engine/audio/sdl_audio.h"
#include "engine/log/log.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

float DecibelsToGain(float decibels) {
    if (!(decibels > kMutedDecibels)) return 0.0f;  // NaN is silence too
    // Decibels are a ratio of amplitudes: -20 dB gives 0.1. Volumes above 0 dB are capped at a
    // gain of 1.
    return std::min(1.0f, std::pow(10.0f, decibels / 20.0f));
}

AudioService& AudioService::Of(Engine& engine) {
    if (auto* s = engine.GetModule<AudioService>()) return *s;
    return Install(engine, std::make_unique<SdlAudio>(engine.settings().headless));
}

AudioService& AudioService::Install(Engine& engine, std::unique_ptr<AudioService> service) {
    return *engine.AddModule<AudioService>(std::move(service));
}

void AudioService::Define(const std::string& name, const SynthSound& sound) {
    sounds_[name] = sound;
    OnDefine(name, sound);
}

void AudioService::DefineMusic(const std::string& name, ScoreMaker make) { scores_[name] = std::move(make); }

std::unique_ptr<MusicScore> AudioService::MakeScore(const std::string& name) const {
    auto it = scores_.find(name);
    // An empty maker counts as unknown, since calling an empty std::function throws.
    return it == scores_.end() || !it->second ? nullptr : it->second();
}

void AudioService::PlayEffect(const std::string& name) {
    if (!Has(name)) {
        log::Warning("audio: no sound named \"" + name + "\"");
        return;
    }
    if (DecibelsToGain(effectsDb_) > 0) StartEffect(name);
}

void AudioService::PlayMusic(const std::string& name) {
    if (!HasMusic(name)) {
        log::Warning("audio: no music named \"" + name + "\"");
        return;
    }
    if (music_ == name) return;  // already playing: a restart would go back to its first phrase
    music_ = name;
    StartMusic(name);
}

void AudioService::StopMusic() {
    // Forgetting the name lets PlayMusic start the same music again.
    music_.clear();
    StopMusicNow();
}

void AudioService::SetMusicTension(float tension) {
    tension_ = tension > 0 ? std::min(tension, 1.0f) : 0.0f;  // NaN is calm
    ApplyTension(tension_);
}

void AudioService::SetVolume(AudioGroup group, float decibels) {
    (group == AudioGroup::Music ? musicDb_ : effectsDb_) = decibels;
    // The decibels are stored as given, so Volume returns them unclamped; only the gain is
    // limited.
    ApplyVolume(group, DecibelsToGain(decibels));
}

}  // namespace engine
