#include "engine/audio/synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <utility>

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
    SynthJob job(sound, sampleRate);
    job.Step(SIZE_MAX);
    return job.TakeSamples();
}

SynthJob::SynthJob(SynthSound sound, int sampleRate) : sound_(std::move(sound)), rate_(sampleRate) {
    done_ = rate_ <= 0;
}

void SynthJob::BeginVoice() {
    const SynthVoice& v = sound_.voices[voice_];
    first_ = static_cast<size_t>(v.offset * static_cast<float>(rate_));
    count_ = static_cast<size_t>(v.length * static_cast<float>(rate_));
    const double startHz = std::max(1.0f, v.startHz), endHz = std::max(1.0f, v.endHz);
    // The glide and the fall are exponentials of the voice's progress: each sample multiplies
    // them by a constant step rather than calling pow and exp again.
    glide_ = std::pow(endHz / startHz, 1.0 / static_cast<double>(count_));
    decay_ = std::exp(-v.release / static_cast<double>(count_));
    floor_ = std::exp(-v.release);
    hz_ = startHz;
    fallen_ = 1;  // exp(-release * u)
    phase_ = 0;
    at_ = 0;
    voiceBegun_ = true;
}

size_t SynthJob::Step(size_t budget) {
    if (!done_ && !started_) {
        // Here rather than on construction: a job handed to a worker costs its caller nothing. The
        // buffers are only reserved: their pages are touched as they grow, a slice at a time, so no
        // one step takes the page faults of a whole music loop.
        total_ = static_cast<size_t>(std::ceil(SoundLength(sound_) * static_cast<float>(rate_)));
        mix_.reserve(total_);
        out_.reserve(total_);
        started_ = true;
    }
    while (!done_ && budget > 0) {
        if (mix_.size() < total_) {
            // Zeroing the mix costs a quarter of a unit a sample.
            const size_t grow = std::min(total_ - mix_.size(), budget > SIZE_MAX / 4 ? total_ : budget * 4);
            mix_.resize(mix_.size() + grow, 0.0f);
            budget -= std::min(budget, (grow + 3) / 4);
            continue;
        }
        if (voice_ < sound_.voices.size()) {
            const SynthVoice& v = sound_.voices[voice_];
            if (v.length <= 0 || v.offset < 0) {
                ++voice_;
                continue;
            }
            if (!voiceBegun_) BeginVoice();
            const size_t end = std::min(count_, total_ > first_ ? total_ - first_ : 0);
            const size_t stop = std::min(end, at_ + budget);
            budget -= stop - at_;
            for (size_t i = at_; i < stop; ++i) {
                const double t = static_cast<double>(i) / rate_;
                const double u = static_cast<double>(i) / static_cast<double>(count_);  // 0..1 through the voice
                const double rise = v.attack > 0 ? std::min(1.0, t / v.attack) : 1.0;
                // The exponential fall, pulled to exactly 0 at the voice's end.
                const double fall = (fallen_ - floor_) / (1 - floor_);
                const double env = rise * (v.release > 0 ? fall : 1 - u);
                mix_[first_ + i] += static_cast<float>(v.gain * env) * Oscillator(v.wave, phase_, noise_);
                phase_ += hz_ / rate_;
                hz_ *= glide_;
                fallen_ *= decay_;
            }
            at_ = stop;
            if (at_ == end) {
                ++voice_;
                voiceBegun_ = false;
                at_ = 0;
            }
            continue;
        }
        const size_t stop = std::min(total_, out_.size() + budget);
        budget -= stop - out_.size();
        for (size_t i = out_.size(); i < stop; ++i)
            out_.push_back(static_cast<int16_t>(std::lround(std::tanh(mix_[i]) * 32000.0f)));
        if (out_.size() == total_) {
            done_ = true;
            mix_ = {};
        }
    }
    return budget;
}

}  // namespace engine
