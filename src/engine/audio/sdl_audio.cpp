/*
 * Plays synthesised sounds through SDL_mixer. A definition takes a ticket from the worker; Land
 * matches finished tickets to clips and wraps their samples in chunks, which the play calls hand
 * to the mixer. Clips do not depend on the device: while it is closed their samples still land,
 * without chunks, and Open then builds the chunks, applies both volumes and starts the current
 * music.
 */
#include "engine/audio/sdl_audio.h"

#include "engine/log/log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <utility>

namespace engine {

namespace {
constexpr int kChannels = 16;
constexpr int kMusicChannel = 0;
constexpr int kEffectsTag = 1;
bool mixerTaken = false;  // SDL_mixer is one per process
}  // namespace

SdlAudio::SdlAudio(bool headless) : headless_(headless) { Open(); }

SdlAudio::~SdlAudio() { Close(); }

bool SdlAudio::Open() {
    if (open_) return true;
    if (mixerTaken) {
        log::Info("audio: another audio service holds the mixer; this one stays silent");
        return false;
    }
    // SDL reads the hint when it starts the audio subsystem, so it has to be set before that.
    if (headless_) SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    if (!sdlInit_) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Unavailable(SDL_GetError());
            return false;
        }
        // Stays set if the mixer then fails to open, so a retry goes straight to the mixer and
        // Close still balances this init.
        sdlInit_ = true;
    }
    // Exactly this format, so the synthesised samples need no conversion.
    if (Mix_OpenAudioDevice(kSampleRate, AUDIO_S16SYS, 1, 1024, nullptr, 0) != 0) {
        Unavailable(Mix_GetError());
        return false;
    }
    open_ = mixerTaken = true;
    unavailable_.clear();
    Mix_AllocateChannels(kChannels);
    Mix_ReserveChannels(1);
    // Channels 1 to 15. Leaving out channel 0 keeps effects from taking the music's place.
    Mix_GroupChannels(kMusicChannel + 1, kChannels - 1, kEffectsTag);
    log::Info(std::string("audio: ") + SDL_GetCurrentAudioDriver() + " device at " + std::to_string(kSampleRate) +
              " Hz");
    for (auto& [name, clip] : clips_) MakeChunk(clip);
    ApplyVolume(AudioGroup::Effects, DecibelsToGain(Volume(AudioGroup::Effects)));
    ApplyVolume(AudioGroup::Music, DecibelsToGain(Volume(AudioGroup::Music)));
    if (!music().empty()) StartMusic(music());
    return true;
}

void SdlAudio::Unavailable(const std::string& reason) {
    if (reason == unavailable_) return;
    unavailable_ = reason;
    log::Info("audio: no audio device (" + reason + "); the game stays silent");
}

void SdlAudio::Close() {
    if (open_) {
        Mix_HaltChannel(-1);
        for (auto& [name, clip] : clips_) {
            if (clip.chunk) Mix_FreeChunk(clip.chunk);
            clip.chunk = nullptr;
        }
        Mix_CloseAudio();
        open_ = mixerTaken = false;
    }
    if (sdlInit_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    sdlInit_ = false;
}

// The chunk borrows the sample buffer without copying it, so the buffer must not be changed or
// freed while the chunk can play. Empty samples leave the chunk null, which the play calls take as
// nothing to play.
void SdlAudio::MakeChunk(Clip& clip) {
    if (clip.chunk) Mix_FreeChunk(clip.chunk);
    clip.chunk = nullptr;
    if (clip.samples.empty()) return;
    clip.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(clip.samples.data()),
                                   static_cast<Uint32>(clip.samples.size() * sizeof(int16_t)));
}

// Only the wanted ticket changes here; the old samples and chunk stay in place until Land replaces
// them.
void SdlAudio::OnDefine(const std::string& name, const SynthSound& sound) {
    clips_[name].wanted = synth_.Add(sound, kSampleRate);
}

void SdlAudio::Land() {
    if (!synth_.HasDone()) return;
    bool restartMusic = false;
    for (SynthWorker::Done& done : synth_.Take()) {
        for (auto& [name, clip] : clips_) {
            // A sound redefined before its samples land wants the newer ticket: with `wanted` at
            // 5, the result of ticket 3 matches no clip and is dropped.
            if (clip.wanted != done.ticket) continue;
            if (open_ && clip.chunk) {
                Mix_HaltChannel(-1);  // a playing chunk must not lose its samples under it
                // The halt silenced the music channel too, so the loop has to start again even
                // when the clip replaced was an effect.
                restartMusic = true;
            }
            clip.samples = std::move(done.samples);
            clip.landed = done.ticket;
            if (open_) MakeChunk(clip);
            if (name == music() && musicWaiting_) restartMusic = true;
        }
    }
    // StartMusic calls Land again; that nested call returns at once unless the worker has finished
    // more since Take.
    if (restartMusic && !music().empty()) StartMusic(music());
}

SdlAudio::Clip* SdlAudio::Ready(const std::string& name) {
    auto it = clips_.find(name);
    if (it == clips_.end()) return nullptr;
    Land();
    if (it->second.landed != it->second.wanted) {
        // This blocks the caller until the samples are made. Land has to run again afterwards,
        // since Wait does not move them into the clip.
        synth_.Wait(it->second.wanted);
        Land();
    }
    return &it->second;
}

void SdlAudio::StartEffect(const std::string& name) {
    if (!open_) return;
    Clip* clip = Ready(name);
    if (!clip || !clip->chunk) return;
    int channel = Mix_GroupAvailable(kEffectsTag);
    if (channel < 0) channel = Mix_GroupOldest(kEffectsTag);  // a busy moment drops the oldest sound
    Mix_PlayChannel(channel, clip->chunk, 0);
}

void SdlAudio::StartMusic(const std::string& name) {
    auto it = clips_.find(name);
    if (!open_ || it == clips_.end()) return;
    Land();
    musicWaiting_ = it->second.landed != it->second.wanted;
    if (musicWaiting_) Mix_HaltChannel(kMusicChannel);  // the old loop stops; the new one starts as it lands
    else if (it->second.chunk) Mix_PlayChannel(kMusicChannel, it->second.chunk, -1);
}

void SdlAudio::StopMusicNow() {
    musicWaiting_ = false;
    if (open_) Mix_HaltChannel(kMusicChannel);
}

void SdlAudio::ApplyVolume(AudioGroup group, float gain) {
    if (!open_) return;
    // MIX_MAX_VOLUME is 128, so a gain of 0.1 gives 12.8, rounded to 13.
    const int volume = static_cast<int>(std::lround(gain * MIX_MAX_VOLUME));
    if (group == AudioGroup::Music) {
        Mix_Volume(kMusicChannel, volume);
        return;
    }
    for (int c = kMusicChannel + 1; c < kChannels; ++c) Mix_Volume(c, volume);
}

void SdlAudio::Suspend() {
    if (open_) Mix_Pause(-1);
}

void SdlAudio::Resume() {
    if (!open_) {
        Open();
        return;
    }
    Mix_Resume(-1);
}

}  // namespace engine
