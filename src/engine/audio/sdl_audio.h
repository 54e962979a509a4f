#pragma once
// Audio through SDL2_mixer, in the game's one format (engine/audio/audio_format.h). 16 mixing
// channels play the effects, each group's volume set from its dB value; the music is made live
// into the mix ahead of them (the mixer's music hook, engine/audio/music.h), and the whole mix
// passes the limiter last (its post-mix hook), so no pile of sounds clips. Effects carry headroom
// below full scale, the music a little more, so a crowd of them only now and then reaches the
// limiter. SDL's float mixing adds without clamping, which is what lets the limiter see the true
// peaks; the device is opened in that format, so nothing converts on the way.
//
// Effects are synthesised in the device's format on a worker thread (held to one core: a slice a
// frame): a definition returns at once and the samples land once a frame (OnInput). An effect
// asked for before its samples landed waits for them. One sound asked for twice in a frame plays
// once: a crowd killed by one blow is one louder moment, not ten copies stacked.
//
// No device (or a second SdlAudio while one holds the mixer) is never a failure: one log line says
// why and the service stays silent; Resume tries to open the device again.
#include "engine/audio/audio_service.h"
#include "engine/audio/limiter.h"
#include "engine/audio/music.h"
#include "engine/audio/synth_worker.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace engine {

class SdlAudio final : public AudioService {
public:
    // The share of full scale each group plays at before its volume: the headroom of the mix.
    static constexpr float kEffectsLevel = 0.8f;
    static constexpr float kMusicLevel = 0.6f;

    // Headless runs use SDL's dummy driver: the mixer runs, nothing is heard.
    explicit SdlAudio(bool headless);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    bool isOpen() const { return open_; }
    void Suspend() override;
    void Resume() override;
    void StopForExit() override;
    void OnInput() override {
        synth_.Pump();
        Land();
        startedThisFrame_.clear();
    }

protected:
    void OnDefine(const std::string& name, const SynthSound& sound) override;
    void StartEffect(const std::string& name) override;
    void StartMusic(const std::string& name) override;
    void StopMusicNow() override;
    void ApplyVolume(AudioGroup group, float gain) override;
    void ApplyTension(float tension) override { musicPlayer_.SetTension(tension); }

private:
    struct Clip {
        std::vector<float> samples;  // owned here: the chunk only points at them
        Mix_Chunk* chunk = nullptr;
        uint64_t wanted = 0;  // the worker's ticket of the newest definition
        uint64_t landed = 0;  // the ticket `samples` came from
    };
    // Takes in what the worker has finished.
    void Land();
    // The clip with its newest samples, waiting for them if need be; null for an unknown name.
    Clip* Ready(const std::string& name);
    bool Open();
    void Close();
    void MakeChunk(Clip& clip);
    void Unavailable(const std::string& reason);
    static void MixMusic(void* self, uint8_t* stream, int bytes);
    static void MixLimit(void* self, uint8_t* stream, int bytes);

    bool headless_;
    bool open_ = false;
    bool sdlInit_ = false;
    bool leftToExit_ = false;
    std::string unavailable_;  // the reason last said, so a retry on every focus gain says it once
    std::map<std::string, Clip> clips_;
    std::set<std::string> startedThisFrame_;
    // Played on the mixer's thread; started and stopped from the game's under the mutex.
    std::mutex musicMutex_;
    MusicPlayer musicPlayer_;
    Limiter limiter_;
    std::atomic<bool> suspended_{false};
    SynthWorker synth_;  // last: its thread stops before the clips go
};

}  // namespace engine
