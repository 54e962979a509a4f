// The game's music made directly from its score: no two phrases of its first minutes alike, its
// first and second minute different, loud enough under its headroom and never touching the
// game's own generator.
#include "engine/audio/music.h"
#include "engine/audio/sdl_audio.h"
#include "engine/core/engine.h"
#include "settings/night_music.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

constexpr int kRate = 8000;  // enough to tell minutes apart, and cheap

std::vector<float> Minutes(uint32_t seed, float tension, float minutes) {
    engine::MusicPlayer player(kRate);
    player.SetTension(tension);
    player.Start(std::make_unique<Vornel::NightMusic>(seed));
    std::vector<float> out(2 * static_cast<size_t>(minutes * 60 * kRate), 0.0f);
    const size_t block = 1024;
    for (size_t at = 0; at < out.size(); at += 2 * block) player.Render(out.data() + at, std::min(block, (out.size() - at) / 2));
    return out;
}

double Rms(const std::vector<float>& s, size_t from, size_t to, const std::vector<float>* minus = nullptr, size_t lag = 0) {
    double sum = 0;
    for (size_t i = from; i < to; ++i) {
        const double d = s[i] - (minus ? (*minus)[i - lag] : 0.0f);
        sum += d * d;
    }
    return std::sqrt(sum / static_cast<double>(to - from));
}

bool SameVoices(const engine::SynthSound& a, const engine::SynthSound& b) {
    if (a.voices.size() != b.voices.size()) return false;
    for (size_t i = 0; i < a.voices.size(); ++i) {
        const engine::SynthVoice &x = a.voices[i], &y = b.voices[i];
        if (x.wave != y.wave || x.startHz != y.startHz || x.endHz != y.endHz || x.offset != y.offset ||
            x.length != y.length || x.gain != y.gain || x.pan != y.pan)
            return false;
    }
    return true;
}

}  // namespace

TEST(NightMusic, NoPhraseOfItsFirstMinutesComesBackAlikeAndEachSeedIsItsOwnPiece) {
    Vornel::NightMusic score(1), again(1), other(2);
    std::vector<engine::MusicPhrase> phrases;
    bool otherDiffers = false;
    for (int i = 0; i < 24; ++i) {  // over five minutes
        phrases.push_back(score.Next());
        const engine::MusicPhrase replay = again.Next(), elsewhere = other.Next();
        EXPECT_TRUE(SameVoices(replay.calm, phrases.back().calm) && SameVoices(replay.tense, phrases.back().tense));
        otherDiffers = otherDiffers || !SameVoices(elsewhere.calm, phrases.back().calm);
        EXPECT_GT(phrases.back().length, 10.0f);
        EXPECT_FALSE(phrases.back().calm.voices.empty());
        EXPECT_FALSE(phrases.back().tense.voices.empty());
    }
    EXPECT_TRUE(otherDiffers);
    for (size_t a = 0; a < phrases.size(); ++a)
        for (size_t b = a + 1; b < phrases.size(); ++b)
            EXPECT_FALSE(SameVoices(phrases[a].calm, phrases[b].calm) && SameVoices(phrases[a].tense, phrases[b].tense))
                << "phrases " << a << " and " << b;
}

// Heard, not only written: the second minute is no copy of the first, nor of the first shifted by
// a whole number of phrases, in either layer.
TEST(NightMusic, TheFirstAndSecondMinuteDiffer) {
    for (const float tension : {0.0f, 1.0f}) {
        const std::vector<float> music = Minutes(7, tension, 2);
        const size_t minute = 2 * 60 * kRate;
        const double loudness = Rms(music, minute, 2 * minute);
        EXPECT_GT(loudness, 0.02) << tension;
        const size_t phrase = 2 * static_cast<size_t>(std::lround(
            Vornel::NightMusic::kBarsPerPhrase * Vornel::NightMusic::kBeatsPerBar * Vornel::NightMusic::kBeat * kRate));
        for (size_t lag = phrase; lag <= minute; lag += phrase) {
            const size_t from = std::max(minute, lag);
            EXPECT_GT(Rms(music, from, 2 * minute, &music, lag), 0.5 * loudness) << "lag " << lag / 2 << ", tension " << tension;
        }
        EXPECT_GT(Rms(music, minute, 2 * minute, &music, minute), 0.5 * loudness) << tension;
    }
}

// The music alone, in a fight, stays under the limiter's ceiling: it is the effects' piles the
// limiter is for, and the music does not pump with it.
TEST(NightMusic, AtFullTensionItStaysUnderTheCeilingOnItsOwn) {
    const std::vector<float> music = Minutes(3, 1, 2);
    float peak = 0;
    for (float s : music) peak = std::max(peak, std::abs(s));
    EXPECT_LT(peak * engine::SdlAudio::kMusicLevel, 0.89f);
    EXPECT_GT(peak * engine::SdlAudio::kMusicLevel, 0.1f);
}

TEST(NightMusic, ComposingNeverDrawsFromTheGamesGenerator) {
    engine::Engine e;
    engine::Random copy = e.random();
    Vornel::NightMusic score(5);
    for (int i = 0; i < 20; ++i) score.Next();
    EXPECT_EQ(e.random().Value(), copy.Value());
}
