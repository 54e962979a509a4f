#include "engine/audio/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

float SoundLength(const SynthSound& sound) {
    float end = 0;
    for (const auto& v : sound.voices) end = std::max(end, v.offset + std::max(0.0f, v.length));
    return end;
}

namespace {
float Oscillator(Waveform wave, double phase, uint32_t& noise) {
    const double p = phase - std::floor(phase);
    switch (wave) {
    case Waveform::Sine: return static_cast<float>(std::sin(2 * std::numbers::pi * p));
    case Waveform::Triangle: return static_cast<float>(p < 0.5 ? 4 * p - 1 : 3 - 4 * p);
    case Waveform::Square: return p < 0.5 ? 1.0f : -1.0f;
    case Waveform::Saw: return static_cast<float>(2 * p - 1);
    case Waveform::Noise:
        noise = noise * 1664525u + 1013904223u;  // a fixed LCG: the same hiss every run
        return static_cast<float>(noise >> 8) / static_cast<float>(1u << 23) - 1.0f;
    }
    return 0;
}
}  // namespace

std::vector<int16_t> Synthesize(const SynthSound& sound, int sampleRate) {
    if (sampleRate <= 0) return {};
    const auto total = static_cast<size_t>(std::ceil(SoundLength(sound) * static_cast<float>(sampleRate)));
    std::vector<float> mix(total, 0.0f);
    uint32_t noise = 0x5eed;
    for (const auto& v : sound.voices) {
        if (v.length <= 0 || v.offset < 0) continue;
        const auto first = static_cast<size_t>(v.offset * static_cast<float>(sampleRate));
        const auto count = static_cast<size_t>(v.length * static_cast<float>(sampleRate));
        const double startHz = std::max(1.0f, v.startHz), endHz = std::max(1.0f, v.endHz);
        // The glide and the fall are exponentials of the voice's progress: each sample multiplies
        // them by a constant step rather than calling pow and exp again.
        const double glide = std::pow(endHz / startHz, 1.0 / static_cast<double>(count));
        const double decay = std::exp(-v.release / static_cast<double>(count));
        const double floor = std::exp(-v.release);
        double hz = startHz, fallen = 1;  // exp(-release * u)
        double phase = 0;
        for (size_t i = 0; i < count && first + i < total; ++i) {
            const double t = static_cast<double>(i) / sampleRate;
            const double u = static_cast<double>(i) / static_cast<double>(count);  // 0..1 through the voice
            const double rise = v.attack > 0 ? std::min(1.0, t / v.attack) : 1.0;
            // The exponential fall, pulled to exactly 0 at the voice's end.
            const double fall = (fallen - floor) / (1 - floor);
            const double env = rise * (v.release > 0 ? fall : 1 - u);
            mix[first + i] += static_cast<float>(v.gain * env) * Oscillator(v.wave, phase, noise);
            phase += hz / sampleRate;
            hz *= glide;
            fallen *= decay;
        }
    }
    std::vector<int16_t> out(total);
    for (size_t i = 0; i < total; ++i) out[i] = static_cast<int16_t>(std::lround(std::tanh(mix[i]) * 32000.0f));
    return out;
}

}  // namespace engine
