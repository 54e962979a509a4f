#pragma once
// Audio through SDL2_mixer: 16 mixing channels, the first reserved for the music loop and the rest
// grouped as effects, each group's volume set from its dB value. Sounds are synthesised into mono
// 16-bit chunks in the device's exact format, on a worker thread (held to one core: a slice a
// frame): a definition returns at once and the samples land once a frame (OnInput). An effect
// asked for before its samples landed waits for them; music asked for early starts when they land.
//
// No device (or a second SdlAudio while one holds the mixer) is never a failure: one log line says
// why and the service stays silent; Resume tries to open the device again.
#include "engine/audio/audio_service.h"
#include "engine/audio/synth_worker.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace engine {

class SdlAudio final : public AudioService {
public:
    static constexpr int kSampleRate = 22050;

    // Headless runs use SDL's dummy driver: the mixer runs, nothing is heard.
    explicit SdlAudio(bool headless);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    bool isOpen() const { return open_; }
    void Suspend() override;
    void Resume() override;
    void OnInput() override {
        synth_.Pump();
        Land();
    }

protected:
    void OnDefine(const std::string& name, const SynthSound& sound) override;
    void StartEffect(const std::string& name) override;
    void StartMusic(const std::string& name) override;
    void StopMusicNow() override;
    void ApplyVolume(AudioGroup group, float gain) override;

private:
    struct Clip {
        std::vector<int16_t> samples;  // owned here: the chunk only points at them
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

    bool headless_;
    bool open_ = false;
    bool sdlInit_ = false;
    std::string unavailable_;  // the reason last said, so a retry on every focus gain says it once
    std::map<std::string, Clip> clips_;
    bool musicWaiting_ = false;  // music() starts when its samples land
    SynthWorker synth_;          // last: its thread stops before the clips go
};

}  // namespace engine
