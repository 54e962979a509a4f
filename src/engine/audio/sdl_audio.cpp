/*
 * Opens SDL's mixer and connects it to the game: effects play as chunks on its channels, while two
 * hooks on the audio thread render the music and then limit the finished mix. A definition goes
 * from OnDefine to the synth worker, comes back through Land into its clip, and is wrapped as the
 * chunk StartEffect plays. The game's thread and the audio thread share the music player, whose
 * score is swapped under musicMutex_, and the suspended_ flag. Close removes both hooks before it
 * frees the chunks.
 */
#include "engine/audio/sdl_audio.h"

#include "engine/audio/audio_format.h"
#include "engine/log/log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <mutex>
#include <utility>

namespace engine {

namespace {
constexpr int kChannels = 16;
constexpr int kEffectsTag = 1;
constexpr size_t kFrameBytes = sizeof(float) * kAudioChannels;
bool mixerTaken = false;  // SDL_mixer is one per process
}  // namespace

SdlAudio::SdlAudio(bool headless) : headless_(headless), musicPlayer_(kAudioRate), limiter_(kAudioRate) {
    musicPlayer_.SetGain(kMusicLevel);
    Open();
}

SdlAudio::~SdlAudio() { Close(); }

bool SdlAudio::Open() {
    if (open_) return true;
    if (mixerTaken) {
        log::Info("audio: another audio service holds the mixer; this one stays silent");
        return false;
    }
    if (headless_) SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    // Stays true when only the device below fails to open, so a retry does not start the subsystem
    // twice and Close quits it once.
    if (!sdlInit_) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Unavailable(SDL_GetError());
            return false;
        }
        sdlInit_ = true;
    }
    // Exactly this format: the samples need no conversion, and float mixing never clamps the sum
    // before the limiter sees it.
    if (Mix_OpenAudioDevice(kAudioRate, AUDIO_F32SYS, kAudioChannels, kAudioBufferFrames, nullptr, 0) != 0) {
        Unavailable(Mix_GetError());
        return false;
    }
    open_ = mixerTaken = true;
    unavailable_.clear();
    Mix_AllocateChannels(kChannels);
    Mix_GroupChannels(0, kChannels - 1, kEffectsTag);
    Mix_HookMusic(&SdlAudio::MixMusic, this);
    Mix_SetPostMix(&SdlAudio::MixLimit, this);
    log::Info(std::string("audio: ") + SDL_GetCurrentAudioDriver() + " device at " + std::to_string(kAudioRate) +
              " Hz, stereo");
    // Land makes no chunks while the device is closed, so samples that arrived by then get theirs
    // here. Effect volumes and music asked for in that time were skipped too, and are applied
    // below.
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
        // Nothing of this object is touched by the mixer after this, whether the device closes or not.
        Mix_HookMusic(nullptr, nullptr);
        Mix_SetPostMix(nullptr, nullptr);
        Mix_HaltChannel(-1);
        // A quick-loaded chunk does not own its samples: freeing it leaves clip.samples whole.
        for (auto& [name, clip] : clips_) {
            if (clip.chunk) Mix_FreeChunk(clip.chunk);
            clip.chunk = nullptr;
        }
        if (leftToExit_) return;  // the mixer stays taken: the process ends next
        Mix_CloseAudio();
        open_ = mixerTaken = false;
    }
    if (sdlInit_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    sdlInit_ = false;
}

void SdlAudio::StopForExit() {
    // Closing the device joins SDL's audio thread, which sleeps out two buffers first (a tenth of
    // a second at the old rate, most of a short run's exit). The process's end closes it as well.
    if (!open_) return;
    suspended_ = true;
    Mix_Pause(-1);
    leftToExit_ = true;
}

void SdlAudio::MixMusic(void* self, uint8_t* stream, int bytes) {
    auto* audio = static_cast<SdlAudio*>(self);
    // Without Render the music does not advance, so it goes on from the same place after Resume.
    if (audio->suspended_.load(std::memory_order_relaxed)) return;
    std::lock_guard lock(audio->musicMutex_);
    // A frame is two floats, 8 bytes: a 4096-byte stream asks for 512 frames.
    audio->musicPlayer_.Render(reinterpret_cast<float*>(stream), static_cast<size_t>(bytes) / kFrameBytes);
}

void SdlAudio::MixLimit(void* self, uint8_t* stream, int bytes) {
    static_cast<SdlAudio*>(self)->limiter_.Process(reinterpret_cast<float*>(stream),
                                                   static_cast<size_t>(bytes) / kFrameBytes);
}

// The chunk points into clip.samples, so that vector must not be changed while the chunk can still
// play.
void SdlAudio::MakeChunk(Clip& clip) {
    if (clip.chunk) Mix_FreeChunk(clip.chunk);
    clip.chunk = nullptr;
    if (clip.samples.empty()) return;
    clip.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(clip.samples.data()),
                                   static_cast<Uint32>(clip.samples.size() * sizeof(float)));
}

void SdlAudio::OnDefine(const std::string& name, const SynthSound& sound) {
    clips_[name].wanted = synth_.Add(sound, kAudioRate);
}

void SdlAudio::Land() {
    if (!synth_.HasDone()) return;
    for (SynthWorker::Done& done : synth_.Take()) {
        for (auto& [name, clip] : clips_) {
            // A sound defined again carries a newer ticket: with tickets 3 and then 5 for one
            // name, the samples of 3 match no clip and are dropped.
            if (clip.wanted != done.ticket) continue;
            // A playing chunk must not lose its samples under it.
            if (open_ && clip.chunk) Mix_HaltChannel(-1);
            clip.samples = std::move(done.samples);
            clip.landed = done.ticket;
            if (open_) MakeChunk(clip);
        }
    }
}

SdlAudio::Clip* SdlAudio::Ready(const std::string& name) {
    auto it = clips_.find(name);
    if (it == clips_.end()) return nullptr;
    Land();
    // Still behind after the first Land means the newest definition is not made yet; Wait blocks
    // until it is, and the second Land brings it in.
    if (it->second.landed != it->second.wanted) {
        synth_.Wait(it->second.wanted);
        Land();
    }
    return &it->second;
}

void SdlAudio::StartEffect(const std::string& name) {
    // The device check comes first, so a silent service never waits for samples.
    if (!open_ || leftToExit_ || !startedThisFrame_.insert(name).second) return;
    Clip* clip = Ready(name);
    if (!clip || !clip->chunk) return;
    int channel = Mix_GroupAvailable(kEffectsTag);
    if (channel < 0) channel = Mix_GroupOldest(kEffectsTag);  // a busy moment drops the oldest sound
    Mix_PlayChannel(channel, clip->chunk, 0);
}

void SdlAudio::StartMusic(const std::string& name) {
    if (!open_) return;
    // Made before the lock is taken, so the audio thread is not held up while the score is built.
    std::unique_ptr<MusicScore> score = MakeScore(name);
    std::lock_guard lock(musicMutex_);
    musicPlayer_.Start(std::move(score));
}

void SdlAudio::StopMusicNow() {
    if (!open_) return;
    std::lock_guard lock(musicMutex_);
    musicPlayer_.Start(nullptr);
}

void SdlAudio::ApplyVolume(AudioGroup group, float gain) {
    if (group == AudioGroup::Music) {
        // Set even with no device, as the player exists without one; the gain is atomic and needs
        // no mutex.
        musicPlayer_.SetGain(gain * kMusicLevel);
        return;
    }
    if (!open_) return;
    // At gain 1 this is 0.8 * 128 = 102.4, so volume 102; at 0.5 it is 51.
    const int volume = static_cast<int>(std::lround(gain * kEffectsLevel * MIX_MAX_VOLUME));
    for (int c = 0; c < kChannels; ++c) Mix_Volume(c, volume);
}

void SdlAudio::Suspend() {
    if (!open_) return;
    suspended_ = true;
    Mix_Pause(-1);
}

void SdlAudio::Resume() {
    // Suspend does nothing while closed, so suspended_ needs no clearing on this path.
    if (!open_) {
        Open();
        return;
    }
    if (leftToExit_) return;
    suspended_ = false;
    Mix_Resume(-1);
}

}  // namespace engine
