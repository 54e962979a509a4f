#include "engine/audio/music.h"

#include "engine/math/math.h"

#include <algorithm>
#include <utility>

namespace engine {

namespace {
// A crossfade into a fight takes a second and a half, back out of it four.
constexpr float kTensionRiseSeconds = 1.5f;
constexpr float kTensionFallSeconds = 4.0f;
// A change of the group's volume is spread over 50 ms.
constexpr float kGainSeconds = 0.05f;
// Under a fight the calm layer stays, half as loud, so the harmony goes on.
constexpr float kCalmUnderTension = 0.5f;

float CalmGain(float tension) { return 1 - kCalmUnderTension * tension; }
}  // namespace

MusicPlayer::MusicPlayer(int sampleRate) : rate_(std::max(1, sampleRate)) {}

void MusicPlayer::Start(std::unique_ptr<MusicScore> score) {
    score_ = std::move(score);
    notes_.clear();
    nextPhrase_ = now_;
}

void MusicPlayer::Schedule(const SynthSound& sound, MusicLayer layer, uint64_t at) {
    for (const SynthVoice& v : sound.voices) {
        if (v.offset < 0 || v.length <= 0) continue;
        notes_.push_back({at + static_cast<uint64_t>(std::llround(v.offset * static_cast<float>(rate_))), layer,
                          VoiceRender(v, rate_)});
    }
}

void MusicPlayer::Render(float* out, size_t frames) {
    if (!score_ || frames == 0) return;
    const uint64_t end = now_ + frames;
    while (nextPhrase_ < end) {
        const MusicPhrase phrase = score_->Next();
        Schedule(phrase.calm, MusicLayer::Calm, nextPhrase_);
        Schedule(phrase.tense, MusicLayer::Tense, nextPhrase_);
        const auto length = static_cast<uint64_t>(std::llround(phrase.length * static_cast<float>(rate_)));
        nextPhrase_ += std::max<uint64_t>(1, length);
    }

    calmMix_.assign(2 * frames, 0.0f);
    tenseMix_.assign(2 * frames, 0.0f);
    for (Note& note : notes_) {
        if (note.start >= end) continue;
        const size_t from = static_cast<size_t>(std::max(note.start, now_) - now_);
        float* mix = (note.layer == MusicLayer::Calm ? calmMix_ : tenseMix_).data();
        note.voice.AddTo(mix + 2 * from, frames - from, noise_);
    }
    std::erase_if(notes_, [](const Note& n) { return n.voice.finished(); });

    // The layers' and the group's gains move from where they were to where they go, a frame at a time.
    const float seconds = static_cast<float>(frames) / static_cast<float>(rate_);
    const float target = std::clamp(tension_.load(std::memory_order_relaxed), 0.0f, 1.0f);
    const float tension =
        MoveTowards(shownTension_, target, seconds / (target > shownTension_ ? kTensionRiseSeconds : kTensionFallSeconds));
    const float gain = MoveTowards(gainNow_, std::max(0.0f, gain_.load(std::memory_order_relaxed)), seconds / kGainSeconds);
    const float calmTo = CalmGain(tension) * gain, tenseTo = tension * gain;
    const float calmFrom = calm_ * gainNow_, tenseFrom = tense_ * gainNow_;
    const float step = 1.0f / static_cast<float>(frames);
    for (size_t f = 0; f < frames; ++f) {
        const float t = static_cast<float>(f + 1) * step;
        const float c = calmFrom + (calmTo - calmFrom) * t, s = tenseFrom + (tenseTo - tenseFrom) * t;
        out[2 * f] += calmMix_[2 * f] * c + tenseMix_[2 * f] * s;
        out[2 * f + 1] += calmMix_[2 * f + 1] * c + tenseMix_[2 * f + 1] * s;
    }
    shownTension_ = tension;
    calm_ = CalmGain(tension);
    tense_ = tension;
    gainNow_ = gain;
    now_ = end;
}

}  // namespace engine
