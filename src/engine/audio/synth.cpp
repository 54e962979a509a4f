#include "engine/audio/synth.h"

#include "engine/audio/audio_format.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <utility>

namespace engine {

static_assert(kAudioChannels == 2, "voices are panned between two sides");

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

VoiceRender::VoiceRender(const SynthVoice& voice, int sampleRate) : v_(voice), rate_(std::max(1, sampleRate)) {
    count_ = v_.length > 0 ? static_cast<size_t>(v_.length * static_cast<float>(rate_)) : 0;
    const float pan = std::clamp(v_.pan, -1.0f, 1.0f);
    left_ = std::min(1.0f, 1 - pan);
    right_ = std::min(1.0f, 1 + pan);
    if (count_ == 0) return;
    const double startHz = std::max(1.0f, v_.startHz), endHz = std::max(1.0f, v_.endHz);
    glide_ = std::pow(endHz / startHz, 1.0 / static_cast<double>(count_));
    decay_ = std::exp(-v_.release / static_cast<double>(count_));
    floor_ = std::exp(-v_.release);
    hz_ = startHz;
}

void VoiceRender::AddTo(float* out, size_t frames, uint32_t& noise) {
    const size_t stop = std::min(count_, at_ + frames);
    for (size_t i = at_; i < stop; ++i, out += 2) {
        const double t = static_cast<double>(i) / rate_;
        const double u = static_cast<double>(i) / static_cast<double>(count_);  // 0..1 through the voice
        const double rise = v_.attack > 0 ? std::min(1.0, t / v_.attack) : 1.0;
        // The exponential fall, pulled to exactly 0 at the voice's end.
        const double fall = (fallen_ - floor_) / (1 - floor_);
        const double env = rise * (v_.release > 0 ? fall : 1 - u);
        const float s = static_cast<float>(v_.gain * env) * Oscillator(v_.wave, phase_, noise);
        out[0] += s * left_;
        out[1] += s * right_;
        phase_ += hz_ / rate_;
        hz_ *= glide_;
        fallen_ *= decay_;
    }
    at_ = stop;
}

std::vector<float> Synthesize(const SynthSound& sound, int sampleRate) {
    SynthJob job(sound, sampleRate);
    job.Step(SIZE_MAX);
    return job.TakeSamples();
}

SynthJob::SynthJob(SynthSound sound, int sampleRate) : sound_(std::move(sound)), rate_(sampleRate) {
    done_ = rate_ <= 0;
}

size_t SynthJob::Step(size_t budget) {
    if (!done_ && !started_) {
        // Here rather than on construction: a job handed to a worker costs its caller nothing. The
        // buffers are only reserved: their pages are touched as they grow, a slice at a time, so no
        // one step takes the page faults of a whole long sound.
        total_ = 2 * static_cast<size_t>(std::ceil(SoundLength(sound_) * static_cast<float>(rate_)));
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
            if (!voiceBegun_) {
                render_ = VoiceRender(v, rate_);
                first_ = v.offset >= 0 ? static_cast<size_t>(v.offset * static_cast<float>(rate_)) : total_;
                voiceBegun_ = true;
            }
            // A voice of no length, or one that starts before the sound, makes nothing.
            const size_t room = 2 * first_ < total_ ? (total_ - 2 * first_) / 2 : 0;
            const size_t end = std::min(render_.length(), room);
            const size_t made = std::min(render_.made(), end);
            const size_t n = std::min(end - made, budget);
            render_.AddTo(mix_.data() + 2 * (first_ + made), n, noise_);
            budget -= n;
            if (made + n == end) {
                ++voice_;
                voiceBegun_ = false;
            }
            continue;
        }
        const size_t stop = std::min(total_, out_.size() + budget);
        budget -= stop - out_.size();
        for (size_t i = out_.size(); i < stop; ++i) out_.push_back(std::tanh(mix_[i]));
        if (out_.size() == total_) {
            done_ = true;
            mix_ = {};
        }
    }
    return budget;
}

}  // namespace engine
