#pragma once
// A small synthesiser for the game's sounds, so the game ships no sound files.
//
// A sound is a sum of voices. Each voice is one oscillator (sine, triangle, square, saw or white
// noise) whose pitch glides exponentially from `startHz` to `endHz` over its length, shaped by a
// linear attack and an exponential release to silence at its end. Voices start at their own
// offset, so a chord, an arpeggio or a hit followed by a ring are lists of voices. The mix is
// soft-clipped (tanh) so stacked voices never wrap around, and every voice ends at zero amplitude
// so a looped sound has no click at its seam.
//
// Output is mono signed 16-bit at the rate asked for; everything is deterministic (the noise has a
// fixed seed), so a sound is the same on every run and in every test.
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
};

struct SynthSound {
    std::vector<SynthVoice> voices;
};

// The samples of `sound`: as long as its last voice, at `sampleRate` samples a second.
std::vector<int16_t> Synthesize(const SynthSound& sound, int sampleRate);

// The same samples made a slice at a time, so the work can be spread over frames: each step does
// up to `budget` units (one sample of one voice, one sample of the final soft clip, or four
// samples of the mix zeroed).
class SynthJob {
public:
    SynthJob(SynthSound sound, int sampleRate);
    // Returns what is left of the budget: more than 0 only once the samples are done.
    size_t Step(size_t budget);
    bool done() const { return done_; }
    std::vector<int16_t> TakeSamples() { return std::move(out_); }

private:
    void BeginVoice();

    SynthSound sound_;
    int rate_;
    size_t total_ = 0;  // samples of the sound
    std::vector<float> mix_;
    std::vector<int16_t> out_;
    uint32_t noise_ = 0x5eed;
    size_t voice_ = 0;     // the voice being made; past the last, the soft clip
    size_t at_ = 0;        // its next sample
    bool started_ = false;
    bool voiceBegun_ = false;
    bool done_ = false;
    // The voice being made: where it starts, how long it is, and its running pitch and fall.
    size_t first_ = 0, count_ = 0;
    double glide_ = 1, decay_ = 1, floor_ = 0, hz_ = 0, fallen_ = 1, phase_ = 0;
};

// Seconds until the last voice ends.
float SoundLength(const SynthSound& sound);

}  // namespace engine
