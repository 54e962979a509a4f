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
#include <cstdint>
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

// Seconds until the last voice ends.
float SoundLength(const SynthSound& sound);

}  // namespace engine
