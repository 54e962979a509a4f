// The synthesiser, the limiter, the live music, the dB volumes and the SDL services in a headless
// run and through SDL's disk driver.
#include "engine/audio/audio_format.h"
#include "engine/audio/limiter.h"
#include "engine/audio/music.h"
#include "engine/audio/recording_audio.h"
#include "engine/audio/sdl_audio.h"
#include "engine/audio/synth_worker.h"
#include "engine/haptics/haptics_service.h"
#include "engine/haptics/sdl_haptics.h"

#include "engine/storage/storage_support.h"
#include "engine/test_support.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <thread>

using testing_support::LogCapture;

namespace {

engine::SynthVoice Voice(engine::Waveform wave, float offset, float length, float gain = 0.5f) {
    engine::SynthVoice v;
    v.wave = wave;
    v.offset = offset;
    v.length = length;
    v.gain = gain;
    return v;
}

// The loudest of samples [from, to) of interleaved stereo `s`, on the side asked for (or both).
enum Side { kBoth = -1, kLeft = 0, kRight = 1 };
float Peak(const std::vector<float>& s, size_t from = 0, size_t to = SIZE_MAX, Side side = kBoth) {
    float peak = 0;
    for (size_t i = from; i < to && i < s.size(); ++i)
        if (side == kBoth || static_cast<int>(i % 2) == side) peak = std::max(peak, std::abs(s[i]));
    return peak;
}

// A score of one phrase again and again: a calm sine and a tense square as long as the phrase.
class ToyScore final : public engine::MusicScore {
public:
    explicit ToyScore(int* phrases = nullptr, float length = 0.5f) : phrases_(phrases) {
        phrase_.length = length;
        phrase_.calm.voices.push_back(Voice(engine::Waveform::Sine, 0, length, 0.5f));
        phrase_.tense.voices.push_back(Voice(engine::Waveform::Square, 0, length, 0.5f));
        for (auto* layer : {&phrase_.calm, &phrase_.tense}) {
            layer->voices[0].release = 0;
            layer->voices[0].attack = 0;
        }
    }
    engine::MusicPhrase Next() override {
        if (phrases_) ++*phrases_;
        return phrase_;
    }

private:
    int* phrases_;
    engine::MusicPhrase phrase_;
};

std::vector<float> Render(engine::MusicPlayer& player, float seconds, int rate) {
    std::vector<float> out(2 * static_cast<size_t>(seconds * static_cast<float>(rate)), 0.0f);
    // In blocks, as a device asks for them.
    for (size_t at = 0; at < out.size(); at += 2 * 64) player.Render(out.data() + at, std::min<size_t>(64, (out.size() - at) / 2));
    return out;
}

}  // namespace

TEST(Synth, TheSoundLastsUntilItsLastVoiceEndsAndEndsSilent) {
    engine::SynthSound s{{Voice(engine::Waveform::Sine, 0, 0.1f), Voice(engine::Waveform::Square, 0.05f, 0.15f)}};
    const auto samples = engine::Synthesize(s, 1000);
    ASSERT_EQ(samples.size(), 2 * 200u) << "stereo: two samples a frame";
    EXPECT_GT(Peak(samples, 0, 200), 0.03f);
    EXPECT_LT(Peak(samples, 390, 400), 0.012f) << "the release reaches silence at the voice's end";
}

TEST(Synth, StackedVoicesAreSoftClippedAndEveryRunIsTheSame) {
    engine::SynthSound s;
    for (int i = 0; i < 8; ++i) s.voices.push_back(Voice(engine::Waveform::Square, 0, 0.1f, 1.0f));
    s.voices.push_back(Voice(engine::Waveform::Noise, 0, 0.1f, 1.0f));
    const auto a = engine::Synthesize(s, 8000);
    EXPECT_LT(Peak(a), 1.0f);
    EXPECT_GT(Peak(a), 0.95f);
    EXPECT_EQ(a, engine::Synthesize(s, 8000));
}

// The pan moves a voice between the sides; in the middle it is full on both, as a mono sound was.
TEST(Synth, ThePanPlacesAVoiceBetweenTheSides) {
    struct Case {
        float pan, left, right;
    } cases[] = {{-1, 0.5f, 0}, {-0.5f, 0.5f, 0.25f}, {0, 0.5f, 0.5f}, {1, 0, 0.5f}, {3, 0, 0.5f}};
    for (const auto& c : cases) {
        engine::SynthVoice v = Voice(engine::Waveform::Square, 0, 0.1f);
        v.release = 0;  // a straight fall: the first frames are at full gain
        v.attack = 0;
        v.pan = c.pan;
        const auto s = engine::Synthesize({{v}}, 1000);
        EXPECT_NEAR(Peak(s, 0, s.size(), kLeft), std::tanh(c.left), 1e-3f) << c.pan;
        EXPECT_NEAR(Peak(s, 0, s.size(), kRight), std::tanh(c.right), 1e-3f) << c.pan;
    }
}

TEST(Synth, BrokenRecipesMakeNothingRatherThanFail) {
    struct Case {
        const char* what;
        engine::SynthSound sound;
        int rate;
        size_t samples;
    } cases[] = {
        {"no voices", {}, engine::kAudioRate, 0},
        {"no rate", {{Voice(engine::Waveform::Sine, 0, 0.1f)}}, 0, 0},
        {"a negative length is skipped", {{Voice(engine::Waveform::Sine, 0, -1), Voice(engine::Waveform::Sine, 0, 0.01f)}}, 1000, 20},
    };
    for (const auto& c : cases) EXPECT_EQ(engine::Synthesize(c.sound, c.rate).size(), c.samples) << c.what;
}

TEST(AudioVolume, DecibelsBecomeGainAndMinusEightyIsSilence) {
    struct Case {
        float db, gain;
    } cases[] = {{0, 1}, {-6.0206f, 0.5f}, {-20, 0.1f}, {-80, 0}, {-120, 0}, {NAN, 0}, {12, 1}};
    for (const auto& c : cases) EXPECT_NEAR(engine::DecibelsToGain(c.db), c.gain, 1e-4f) << c.db;
}

TEST(AudioService, AMutedGroupPlaysNothingAndMusicStartsOnce) {
    engine::Engine e(testing_support::FixtureSettings());
    auto& audio = engine::RecordingAudio::InstallOn(e);
    audio.Define("blip", {{Voice(engine::Waveform::Sine, 0, 0.05f)}});
    audio.DefineMusic("theme", [] { return std::make_unique<ToyScore>(); });
    audio.PlayEffect("blip");
    audio.SetVolume(engine::AudioGroup::Effects, -80);
    audio.PlayEffect("blip");
    EXPECT_EQ(audio.Count("blip"), 1);

    audio.PlayMusic("theme");
    audio.PlayMusic("theme");
    EXPECT_EQ(audio.musicStarted.size(), 1u) << "a second request would start the piece again";

    for (auto [asked, kept] : {std::pair{0.5f, 0.5f}, {4.0f, 1.0f}, {-1.0f, 0.0f}, {NAN, 0.0f}}) {
        audio.SetMusicTension(asked);
        EXPECT_EQ(audio.musicTension(), kept) << asked;
    }

    LogCapture log;
    audio.PlayEffect("nothing");
    audio.PlayMusic("blip");
    EXPECT_TRUE(log.Contains("no sound named \"nothing\""));
    EXPECT_TRUE(log.Contains("no music named \"blip\"")) << "sounds and music are named apart";
}

TEST(SdlAudio, AHeadlessRunOpensTheDummyDeviceAndASecondServiceStaysSilent) {
    LogCapture log;
    engine::SdlAudio first(true);
    ASSERT_TRUE(first.isOpen()) << "SDL's dummy driver is always there";
    EXPECT_TRUE(log.Contains("audio: dummy device"));
    first.Define("blip", {{Voice(engine::Waveform::Triangle, 0, 0.05f)}});
    first.DefineMusic("theme", [] { return std::make_unique<ToyScore>(); });
    first.PlayMusic("theme");
    first.PlayEffect("blip");
    first.SetMusicTension(1);
    first.SetVolume(engine::AudioGroup::Music, -80);
    first.Define("blip", {{Voice(engine::Waveform::Sine, 0, 0.02f)}});  // replaced while playing
    first.Suspend();
    first.Resume();

    engine::SdlAudio second(true);
    EXPECT_FALSE(second.isOpen());
    second.PlayEffect("blip");  // a warning, nothing else
    EXPECT_TRUE(log.Contains("stays silent"));
}

// Every return to the game tries the device again; a player's log says why there is none once.
TEST(SdlAudio, WithoutADeviceItSaysSoOnceHoweverOftenItTriesAgain) {
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "no_such_driver");
    LogCapture log;
    engine::SdlAudio audio(false);
    EXPECT_FALSE(audio.isOpen());
    for (int i = 0; i < 3; ++i) {
        audio.Suspend();
        audio.Resume();
    }
    audio.PlayEffect("blip");
    EXPECT_FALSE(audio.isOpen());
    EXPECT_EQ(std::count_if(log.all.begin(), log.all.end(),
                            [](const std::string& l) { return l.find("audio: no audio device (") != std::string::npos; }),
              1)
        << "lines: " << log.all.size();
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
}

// Sounds are made off the caller's thread, in the order given, and come out as the synthesiser
// makes them on the spot.
TEST(SynthWorker, MakesRecipesInOrderAndWaitsForTheOneAskedFor) {
    const engine::SynthSound recipes[] = {
        {{Voice(engine::Waveform::Sine, 0, 0.3f)}},
        {{Voice(engine::Waveform::Noise, 0, 0.1f), Voice(engine::Waveform::Saw, 0.05f, 0.2f)}},
        {{Voice(engine::Waveform::Square, 0, 0.05f)}},
    };
    for (const bool threaded : {true, false}) {  // on a worker, or on the spot when held to one core
        SCOPED_TRACE(threaded ? "threaded" : "on the spot");
        engine::SynthWorker worker(threaded);
        std::vector<uint64_t> tickets;
        for (const auto& r : recipes) tickets.push_back(worker.Add(r, 8000));
        EXPECT_EQ(tickets, (std::vector<uint64_t>{1, 2, 3}));
        worker.Wait(tickets.back());
        EXPECT_TRUE(worker.HasDone());
        const auto done = worker.Take();
        ASSERT_EQ(done.size(), 3u);
        for (size_t i = 0; i < done.size(); ++i) {
            EXPECT_EQ(done[i].ticket, tickets[i]);
            EXPECT_EQ(done[i].samples, engine::Synthesize(recipes[i], 8000)) << i;
        }
        EXPECT_FALSE(worker.HasDone());
        EXPECT_TRUE(worker.Take().empty());
    }
}

// Made a slice at a time, a sound is the same to the last sample, whatever the slices.
TEST(SynthJob, SlicesOfAnySizeMakeTheSameSamples) {
    engine::SynthSound s{{Voice(engine::Waveform::Sine, 0, 0.3f), Voice(engine::Waveform::Noise, 0.1f, 0.2f),
                          Voice(engine::Waveform::Square, 0.05f, 0), Voice(engine::Waveform::Saw, 0.2f, 0.25f, 0.9f)}};
    const auto whole = engine::Synthesize(s, 8000);
    for (const size_t slice : {size_t{1}, size_t{7}, size_t{1000}, engine::SynthWorker::kSlice}) {
        engine::SynthJob job(s, 8000);
        int steps = 0;
        while (!job.done()) {
            job.Step(slice);
            ++steps;
        }
        EXPECT_EQ(job.TakeSamples(), whole) << slice;
        EXPECT_GE(steps * slice, whole.size()) << "the soft clip counts too";
    }
}

// Held to one core, nothing is made when a recipe is handed over: each pump makes a slice, in order.
TEST(SynthWorker, HeldToOneCoreItMakesASliceAPump) {
    engine::SynthSound longOne;
    for (int i = 0; i < 4; ++i) longOne.voices.push_back(Voice(engine::Waveform::Sine, 0, 1.0f));
    const engine::SynthSound shortOne{{Voice(engine::Waveform::Triangle, 0, 0.05f)}};
    const int rate = 22050;
    engine::SynthWorker worker(false);
    worker.Add(longOne, rate);
    worker.Add(shortOne, rate);
    EXPECT_FALSE(worker.HasDone());
    worker.Pump();
    EXPECT_FALSE(worker.HasDone()) << "one slice is not the whole of the long recipe";
    int pumps = 1;
    std::vector<engine::SynthWorker::Done> done;
    while (done.size() < 2 && pumps < 100) {
        worker.Pump();
        ++pumps;
        for (auto& d : worker.Take()) done.push_back(std::move(d));
    }
    ASSERT_EQ(done.size(), 2u);
    EXPECT_EQ(done[0].samples, engine::Synthesize(longOne, rate));
    EXPECT_EQ(done[1].samples, engine::Synthesize(shortOne, rate));
    // Zeroing a second of stereo mix, four voices of a second and its soft clip are 143,325 units,
    // the short one some 3,900 more: 8.98 slices, so both are done by the ninth pump.
    EXPECT_EQ(pumps, 9);
}

// However loud the input, nothing passes the ceiling; a quiet input comes out as it went in, a
// millisecond late; after a loud moment the gain climbs back.
TEST(Limiter, NothingPassesTheCeilingAndQuietSoundIsLeftAlone) {
    const int rate = 8000;
    engine::Limiter limiter(rate);
    const size_t delay = static_cast<size_t>(0.001f * rate) - 1;
    std::vector<float> in;
    auto add = [&](float seconds, float amplitude, float hz) {
        for (int f = 0; f < static_cast<int>(seconds * rate); ++f) {
            const float s = amplitude * std::sin(6.2831853f * hz * static_cast<float>(in.size() / 2) / rate);
            in.push_back(s);
            in.push_back(-s);
        }
    };
    add(0.1f, 0.5f, 220);   // quiet
    add(0.05f, 6.0f, 330);  // a crowd at once: six times full scale
    add(0.05f, 1.0f, 330);  // a step below it
    add(0.6f, 0.5f, 220);   // quiet again
    std::vector<float> out = in;
    for (size_t at = 0; at < out.size(); at += 2 * 37) limiter.Process(out.data() + at, std::min<size_t>(37, (out.size() - at) / 2));
    EXPECT_LE(Peak(out), limiter.ceiling() * 1.0001f);
    for (size_t i = 0; i + 2 * delay < 2 * 800; ++i)
        ASSERT_FLOAT_EQ(out[i + 2 * delay], in[i]) << "a quiet start is untouched, at sample " << i;
    EXPECT_GT(Peak(out, 2 * (800 + delay), 2 * 1200), 0.85f) << "the crowd is turned down to the ceiling, not silenced";
    EXPECT_NEAR(limiter.gain(), 1.0f, 1e-3f) << "half a second later the gain is back";
    EXPECT_NEAR(Peak(out, out.size() - 2 * 800), 0.5f, 0.01f);
}

// A phrase is asked for as the one before ends; the layers follow the tension, moving a little
// each block rather than jumping; the group's gain follows its volume.
TEST(MusicPlayer, PlaysPhraseAfterPhraseAndCrossfadesItsLayers) {
    const int rate = 4000;
    int phrases = 0;
    engine::MusicPlayer player(rate);
    EXPECT_EQ(Peak(Render(player, 0.1f, rate)), 0) << "no score, no music";
    player.Start(std::make_unique<ToyScore>(&phrases));
    const auto calm = Render(player, 1.6f, rate);
    EXPECT_EQ(phrases, 4) << "phrases start at 0, 0.5, 1.0 and 1.5 s";
    EXPECT_EQ(player.layerGain(engine::MusicLayer::Tense), 0);
    EXPECT_NEAR(Peak(calm), 0.5f, 0.02f) << "the calm sine alone";

    player.SetTension(1);
    Render(player, 0.5f, rate);
    const float halfway = player.layerGain(engine::MusicLayer::Tense);
    EXPECT_GT(halfway, 0.2f);
    EXPECT_LT(halfway, 0.5f) << "a crossfade, not a cut";
    Render(player, 1.5f, rate);
    EXPECT_EQ(player.layerGain(engine::MusicLayer::Tense), 1);
    EXPECT_EQ(player.layerGain(engine::MusicLayer::Calm), 0.5f);

    player.SetGain(0);
    Render(player, 0.1f, rate);
    EXPECT_EQ(Peak(Render(player, 0.5f, rate)), 0) << "the group at -80 dB";
    player.SetGain(1);
    player.Start(nullptr);
    EXPECT_FALSE(player.playing());
    EXPECT_EQ(Peak(Render(player, 0.5f, rate)), 0);
}

// Through SDL's disk driver, the device's own output: stereo floats at the game's rate, and a
// pile of loud sounds at once with the music under them comes out below full scale.
TEST(SdlAudio, ACrowdOfLoudSoundsComesOutStereoAndBelowFullScale) {
    const testing_support::TempDir dir;
    const auto file = dir / "out.raw";
    ::setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "disk");
    {
        LogCapture log;
        engine::SdlAudio audio(false);
        ASSERT_TRUE(audio.isOpen());
        EXPECT_TRUE(log.Contains("audio: disk device at 48000 Hz, stereo"));
        audio.DefineMusic("theme", [] { return std::make_unique<ToyScore>(); });
        audio.PlayMusic("theme");
        for (int i = 0; i < 12; ++i) {
            engine::SynthSound loud;
            for (int v = 0; v < 4; ++v) loud.voices.push_back(Voice(engine::Waveform::Square, 0, 0.3f, 1.0f));
            if (i % 2)  // every other one on the left only
                for (auto& v : loud.voices) v.pan = -1;
            audio.Define("loud" + std::to_string(i), loud);
            audio.PlayEffect("loud" + std::to_string(i));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
    }
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    ::unsetenv("SDL_DISKAUDIOFILE");

    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GE(bytes.size(), sizeof(float) * 2 * engine::kAudioBufferFrames) << "nothing written";
    ASSERT_EQ(bytes.size() % (sizeof(float) * 2 * engine::kAudioBufferFrames), 0u) << "whole stereo float buffers";
    std::vector<float> out(bytes.size() / sizeof(float));
    std::memcpy(out.data(), bytes.data(), bytes.size());
    EXPECT_GT(Peak(out), 0.5f) << "the sounds were heard";
    EXPECT_LE(Peak(out), 0.89f * 1.0001f) << "the limiter's ceiling holds";
    float sideDifference = 0;
    for (size_t i = 0; i + 1 < out.size(); i += 2) sideDifference = std::max(sideDifference, std::abs(out[i] - out[i + 1]));
    EXPECT_GT(sideDifference, 0.1f) << "two sides, not one copied";
}

TEST(Haptics, EmptyPulsesAreDroppedAndStrengthIsClamped) {
    engine::Engine e(testing_support::FixtureSettings());
    auto& haptics = engine::RecordingHaptics::InstallOn(e);
    haptics.Play("none", {0, 50});
    haptics.Play("instant", {0.5f, 0});
    haptics.Play("hard", {3, 20});
    ASSERT_EQ(haptics.played.size(), 1u);
    EXPECT_EQ(haptics.played[0].label, "hard");
    EXPECT_EQ(haptics.played[0].pulse.strength, 1);
}

TEST(SdlHaptics, AHeadlessRunHasNoDeviceAndSaysSoOnce) {
    LogCapture log;
    engine::SdlHaptics haptics(true);
    EXPECT_FALSE(haptics.hasDevice());
    haptics.Play("tap", {0.5f, 20});
    EXPECT_TRUE(log.Contains("haptics: none in a headless run"));
}
