#pragma once
// A small synthesiser for the game's sounds and music, so the game ships no sound files.
//
// A sound is a sum of voices. Each voice is one oscillator (sine, triangle, square, saw or white
// noise) whose pitch glides exponentially from `startHz` to `endHz` over its length, shaped by a
// linear attack and an exponential release to silence at its end, and placed between the two
// speakers by its pan. Voices start at their own offset, so a chord, an arpeggio or a hit followed
// by a ring are lists of voices. A finished sound is soft-clipped (tanh), so stacked voices bend
// rather than break, and every voice ends at zero amplitude, so nothing clicks where it stops.
//
// Output is in the game's audio format (engine/audio/audio_format.h: stereo floats) at the rate
// asked for; everything is deterministic (the noise has a fixed seed), so a sound is the same on
// every run and in every test.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

enum class Waveform { Sine, Triangle, Square, Saw, Noise };

struct SynthVoice {
    Waveform wave = Waveform::Sine;
    float startHz = 440;   // pitch at the voice's start
    float endHz = 440;     // pitch at its end (an exponential glide)
    float offset = 0;      // seconds from the sound's start
    float length = 0.2f;   // seconds
    float attack = 0.005f; // seconds of linear rise
    float release = 6;     // decay rate of the exponential fall, per second of the voice
    float gain = 0.5f;     // peak amplitude, 0..1
    float pan = 0;         // -1 left only, 0 full on both sides, 1 right only
};

struct SynthSound {
    std::vector<SynthVoice> voices;
};

// One voice being played: its oscillator and envelope stepped a frame at a time, so a sound can be
// made in slices and the music can play its notes as their time comes.
class VoiceRender {
public:
    VoiceRender() = default;
    VoiceRender(const SynthVoice& voice, int sampleRate);
    size_t length() const { return count_; }  // frames
    size_t made() const { return at_; }
    bool finished() const { return at_ >= count_; }
    // Adds the voice's next `frames` frames (no more than it has left) to interleaved stereo
    // `out`; `noise` is the generator a noise voice draws from.
    void AddTo(float* out, size_t frames, uint32_t& noise);

private:
    SynthVoice v_;
    int rate_ = 1;
    size_t count_ = 0, at_ = 0;
    float left_ = 0, right_ = 0;  // the pan's gain on each side
    // The glide and the fall are exponentials of the voice's progress: each frame multiplies them
    // by a constant step rather than calling pow and exp again.
    double glide_ = 1, decay_ = 1, floor_ = 0, hz_ = 0, fallen_ = 1, phase_ = 0;
};

// The samples of `sound`: as long as its last voice, at `sampleRate` frames a second.
std::vector<float> Synthesize(const SynthSound& sound, int sampleRate);

// The same samples made a slice at a time, so the work can be spread over frames: each step does
// up to `budget` units (one frame of one voice, one sample of the final soft clip, or four samples
// of the mix zeroed).
class SynthJob {
public:
    SynthJob(SynthSound sound, int sampleRate);
    // Returns what is left of the budget: more than 0 only once the samples are done.
    size_t Step(size_t budget);
    bool done() const { return done_; }
    std::vector<float> TakeSamples() { return std::move(out_); }

private:
    SynthSound sound_;
    int rate_;
    size_t total_ = 0;  // samples of the sound, both sides
    std::vector<float> mix_;
    std::vector<float> out_;
    uint32_t noise_ = 0x5eed;
    size_t voice_ = 0;  // the voice being made; past the last, the soft clip
    size_t first_ = 0;  // the frame it starts at
    VoiceRender render_;
    bool started_ = false;
    bool voiceBegun_ = false;
    bool done_ = false;
};

// Seconds until the last voice ends.
float SoundLength(const SynthSound& sound);

}  // namespace engine
