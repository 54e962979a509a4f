// The synthesiser, the dB volumes and the SDL services in a headless run.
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
#include <cmath>
#include <cstdlib>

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

int Peak(const std::vector<int16_t>& s, size_t from, size_t to) {
    int peak = 0;
    for (size_t i = from; i < to && i < s.size(); ++i) peak = std::max(peak, std::abs(static_cast<int>(s[i])));
    return peak;
}

}  // namespace

TEST(Synth, TheSoundLastsUntilItsLastVoiceEndsAndEndsSilent) {
    engine::SynthSound s{{Voice(engine::Waveform::Sine, 0, 0.1f), Voice(engine::Waveform::Square, 0.05f, 0.15f)}};
    const auto samples = engine::Synthesize(s, 1000);
    ASSERT_EQ(samples.size(), 200u);
    EXPECT_GT(Peak(samples, 0, 100), 1000);
    EXPECT_LT(Peak(samples, 195, 200), 400) << "the release reaches silence at the voice's end";
}

TEST(Synth, StackedVoicesAreSoftClippedAndEveryRunIsTheSame) {
    engine::SynthSound s;
    for (int i = 0; i < 8; ++i) s.voices.push_back(Voice(engine::Waveform::Square, 0, 0.1f, 1.0f));
    s.voices.push_back(Voice(engine::Waveform::Noise, 0, 0.1f, 1.0f));
    const auto a = engine::Synthesize(s, 8000);
    EXPECT_LE(Peak(a, 0, a.size()), 32000);
    EXPECT_GT(Peak(a, 0, a.size()), 30000);
    EXPECT_EQ(a, engine::Synthesize(s, 8000));
}

TEST(Synth, BrokenRecipesMakeNothingRatherThanFail) {
    struct Case {
        const char* what;
        engine::SynthSound sound;
        int rate;
        size_t samples;
    } cases[] = {
        {"no voices", {}, 22050, 0},
        {"no rate", {{Voice(engine::Waveform::Sine, 0, 0.1f)}}, 0, 0},
        {"a negative length is skipped", {{Voice(engine::Waveform::Sine, 0, -1), Voice(engine::Waveform::Sine, 0, 0.01f)}}, 1000, 10},
    };
    for (const auto& c : cases) EXPECT_EQ(engine::Synthesize(c.sound, c.rate).size(), c.samples) << c.what;
}

TEST(AudioVolume, DecibelsBecomeGainAndMinusEightyIsSilence) {
    struct Case {
        float db, gain;
    } cases[] = {{0, 1}, {-6.0206f, 0.5f}, {-20, 0.1f}, {-80, 0}, {-120, 0}, {NAN, 0}, {12, 1}};
    for (const auto& c : cases) EXPECT_NEAR(engine::DecibelsToGain(c.db), c.gain, 1e-4f) << c.db;
}

TEST(AudioService, AMutedGroupPlaysNothingAndMusicLoopsOnce) {
    engine::Engine e(testing_support::FixtureSettings());
    auto& audio = engine::RecordingAudio::InstallOn(e);
    audio.Define("blip", {{Voice(engine::Waveform::Sine, 0, 0.05f)}});
    audio.Define("theme", {{Voice(engine::Waveform::Sine, 0, 1)}});
    audio.PlayEffect("blip");
    audio.SetVolume(engine::AudioGroup::Effects, -80);
    audio.PlayEffect("blip");
    EXPECT_EQ(audio.Count("blip"), 1);

    audio.PlayMusic("theme");
    audio.PlayMusic("theme");
    EXPECT_EQ(audio.musicStarted.size(), 1u) << "a second request would restart the loop";

    LogCapture log;
    audio.PlayEffect("nothing");
    EXPECT_TRUE(log.Contains("no sound named \"nothing\""));
}

TEST(SdlAudio, AHeadlessRunOpensTheDummyDeviceAndASecondServiceStaysSilent) {
    LogCapture log;
    engine::SdlAudio first(true);
    ASSERT_TRUE(first.isOpen()) << "SDL's dummy driver is always there";
    EXPECT_TRUE(log.Contains("audio: dummy device"));
    first.Define("blip", {{Voice(engine::Waveform::Triangle, 0, 0.05f)}});
    first.PlayMusic("blip");
    first.PlayEffect("blip");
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
    // Zeroing a second of mix, four voices of a second and its soft clip are 115,763 units, the
    // short one some 2,500 more: 7.2 slices, so both are done by the eighth pump.
    EXPECT_EQ(pumps, 8);
}

// Music asked for before its samples are made starts once they land; an effect waits for its own.
TEST(SdlAudio, MusicAskedForEarlyStartsWhenItsSamplesLand) {
    engine::SdlAudio audio(true);
    ASSERT_TRUE(audio.isOpen());
    engine::SynthSound loop;
    for (int i = 0; i < 8; ++i) loop.voices.push_back(Voice(engine::Waveform::Sine, static_cast<float>(i), 1.0f));
    audio.Define("loop", loop);
    audio.Define("blip", {{Voice(engine::Waveform::Triangle, 0, 0.05f)}});
    audio.PlayMusic("loop");
    audio.PlayEffect("blip");  // waits for its samples, and so for the loop's, made before them
    EXPECT_TRUE(Mix_Playing(0)) << "the loop landed with the blip and started";
    audio.StopMusic();
    audio.OnInput();
    EXPECT_FALSE(Mix_Playing(0));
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
