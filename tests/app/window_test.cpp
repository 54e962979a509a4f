// Runs the real game: with a window under a virtual X server, and headless for the start-up
// errors of the window's options. The window test looks at the screenshot the game wrote.
#include "engine/storage/storage_support.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <stb_image.h>

#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

namespace {

struct Outcome {
    int exitCode = -1;
    std::string output;
};

// Runs a shell command line, stdout and stderr together.
Outcome Shell(const std::string& command) {
    Outcome r;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return r;
    std::array<char, 512> buffer;
    while (fgets(buffer.data(), buffer.size(), pipe)) r.output += buffer.data();
    int status = pclose(pipe);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

std::string Quote(const std::string& s) {
    return "'" + s + "'";
}

std::string Game() {
    return Quote(SOULGATE_BINARY);
}

struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;
    std::array<int, 3> At(double fx, double fy) const {  // fractions from the top-left
        int x = std::clamp(static_cast<int>(fx * width), 0, width - 1);
        int y = std::clamp(static_cast<int>(fy * height), 0, height - 1);
        const uint8_t* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
        return {p[0], p[1], p[2]};
    }
};

bool Load(const std::filesystem::path& path, Picture& out) {
    int channels = 0;
    unsigned char* data = stbi_load(path.c_str(), &out.width, &out.height, &channels, 3);
    if (!data) return false;
    out.rgb.assign(data, data + static_cast<size_t>(out.width) * out.height * 3);
    stbi_image_free(data);
    return true;
}

// The demo's ground (#3f4d3a) lit as the mesh shader lights an upward face: ambient (#3a4460)
// plus the moon (#c8d4ff at 0.9), which is pitched 50 degrees down.
std::array<int, 3> LitGround() {
    const double albedo[3] = {0x3f, 0x4d, 0x3a}, ambient[3] = {0x3a, 0x44, 0x60},
                 moon[3] = {0xc8, 0xd4, 0xff};
    const double diffuse = 0.9 * std::sin(50 * 3.14159265358979 / 180);
    std::array<int, 3> c{};
    for (int i = 0; i < 3; ++i)
        c[i] = static_cast<int>(std::lround(albedo[i] * (ambient[i] / 255 + moon[i] / 255 * diffuse)));
    return c;
}

TEST(WindowRun, TheDemoSceneIsDrawnWithItsGroundWhereTheCameraSeesIt) {
    const testing_support::TempDir dir;
    const auto shot = dir / "demo.png";
    const std::string suppressions = std::string(SOULGATE_FIXTURES) + "/../app/lsan_suppressions.txt";
    Outcome run = Shell("LSAN_OPTIONS=suppressions=" + Quote(suppressions) +
                        " xvfb-run -a -s '-screen 0 1080x1920x24' " + Game() +
                        " --scene scenes/demo.scene.json --seconds 2 --screenshot " + Quote(shot.string()));
    ASSERT_EQ(run.exitCode, 0) << run.output;

    Picture pic;
    ASSERT_TRUE(Load(shot, pic)) << "no screenshot at " << shot << "\n" << run.output;
    EXPECT_EQ(pic.width, 540);  // the 1080x1920 screen in its half-size window
    EXPECT_EQ(pic.height, 960);

    // Not blank: a lit scene has many colours.
    std::set<uint32_t> colours;
    for (size_t i = 0; i + 2 < pic.rgb.size(); i += 3)
        colours.insert(pic.rgb[i] | pic.rgb[i + 1] << 8 | pic.rgb[i + 2] << 16);
    EXPECT_GT(colours.size(), 200u);

    // The bottom corners look at bare ground beside the path, near the camera.
    const std::array<int, 3> ground = LitGround();
    for (auto [fx, fy] : {std::pair{0.05, 0.95}, std::pair{0.95, 0.95}, std::pair{0.08, 0.75}}) {
        auto c = pic.At(fx, fy);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(c[i], ground[i], 4) << "channel " << i << " at " << fx << "," << fy;
    }
    // The soul on the altar glows blue somewhere in the upper half.
    bool glow = false;
    for (int y = 0; y < pic.height / 2 && !glow; ++y)
        for (int x = 0; x < pic.width && !glow; ++x) {
            auto c = pic.At((x + 0.5) / pic.width, (y + 0.5) / pic.height);
            glow = c[2] > 220 && c[2] > c[0] + 40;
        }
    EXPECT_TRUE(glow);
    // The interface is drawn over the world: the bell button (#c8962e) at the bottom centre.
    auto button = pic.At(0.28, 0.883);
    const int buttonColour[3] = {0xc8, 0x96, 0x2e};
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(button[i], buttonColour[i], 4) << "button channel " << i;
}

// A player's taps in the window: GOALS opens the goals screen, DAILY QUESTS switches to the quests'
// panel, whose one row leaves the place of the achievements' second row empty. The same run opens
// the audio device or says in one line why there is none, and plays on either way.
TEST(WindowRun, TapsOpenTheGoalsScreenAndSwitchToTheQuestsPanel) {
    const testing_support::TempDir dir;
    const auto shot = dir / "goals.png";
    const auto script = dir / "input.txt";
    const auto data = dir / "data";
    // GOALS, then its DAILY QUESTS tab. The taps are at game times, and a window's game clock lags
    // behind the wall clock when frames are slow, so the run ends on game time.
    std::ofstream(script) << "3.00 tap 115 1615\n4.00 tap 540 1335\n";
    const std::string suppressions = std::string(SOULGATE_FIXTURES) + "/../app/lsan_suppressions.txt";
    Outcome run = Shell("LSAN_OPTIONS=suppressions=" + Quote(suppressions) +
                        " xvfb-run -a -s '-screen 0 1080x1920x24' " + Game() + " --data-dir " + Quote(data.string()) +
                        " --input " + Quote(script.string()) + " --until 'time>=6' --seconds 120 --screenshot " +
                        Quote(shot.string()));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    size_t audioLines = 0;
    for (size_t at = run.output.find(": audio: "); at != std::string::npos; at = run.output.find(": audio: ", at + 1))
        ++audioLines;
    EXPECT_EQ(audioLines, 1u) << run.output;

    Picture pic;
    ASSERT_TRUE(Load(shot, pic)) << "no screenshot at " << shot << "\n" << run.output;
    struct Spot {
        const char* what;
        double fx, fy;
        std::array<int, 3> colour;
    };
    const Spot spots[] = {{"the quest's row", 0.6, 0.373, {0x22, 0x2b, 0x48}},
                          {"the window below it", 0.6, 0.543, {0x16, 0x1d, 0x33}}};
    for (const auto& spot : spots) {
        const auto c = pic.At(spot.fx, spot.fy);
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(c[i], spot.colour[i], 4) << spot.what << ", channel " << i;
    }
}

// A player's session in the window, recorded and replayed headless: the same dump at the same
// frame, whether the window stepped by the wall clock (uneven frames) or by a fixed step.
TEST(WindowRun, ARecordedWindowSessionReplaysHeadlessToTheSameDump) {
    const testing_support::TempDir dir;
    const auto script = dir / "input.txt";
    // A walk, then GOALS and its DAILY QUESTS tab.
    std::ofstream(script) << "0.50 down 540 700\n0.60 move 700 900\n2.50 up\n3.00 tap 115 1615\n4.00 tap 540 1475\n";
    const std::string suppressions = std::string(SOULGATE_FIXTURES) + "/../app/lsan_suppressions.txt";
    auto readDump = [](const std::filesystem::path& p) {
        std::ifstream in(p);
        return nlohmann::json::parse(in, nullptr, false);
    };
    for (const char* stepping : {"--fixed-step", ""}) {
        SCOPED_TRACE(*stepping ? stepping : "wall clock");
        const std::string name = *stepping ? "fixed" : "wall";
        const auto rec = dir / (name + ".rec"), windowDump = dir / (name + "_window.json"),
                   replayDump = dir / (name + "_replay.json");
        Outcome window = Shell("LSAN_OPTIONS=suppressions=" + Quote(suppressions) +
                               " xvfb-run -a -s '-screen 0 1080x1920x24' " + Game() + " " + stepping +
                               " --quiet --data-dir " + Quote((dir / (name + ".d")).string()) + " --input " +
                               Quote(script.string()) + " --until 'time>=5' --seconds 120 --record " +
                               Quote(rec.string()) + " --dump " + Quote(windowDump.string()));
        ASSERT_EQ(window.exitCode, 0) << window.output;
        Outcome replay = Shell(Game() + " --headless --quiet --until 'time>=5' --data-dir " +
                               Quote((dir / (name + "_replay.d")).string()) + " --input " + Quote(rec.string()) +
                               " --dump " + Quote(replayDump.string()));
        ASSERT_EQ(replay.exitCode, 0) << replay.output;
        const auto original = readDump(windowDump);
        ASSERT_FALSE(original.is_discarded());
        EXPECT_EQ(readDump(replayDump), original);
        EXPECT_EQ(original["run"]["exitReason"], "until");
    }
}

// Headless runs skip what is only seen (posing, particles, health bars); the bot playing the same
// seed in a window stepped as headless is (--fixed-step) must end in the same game, to the byte.
TEST(WindowRun, AWindowAndAHeadlessRunOfOneSeedEndInTheSameGame) {
    const testing_support::TempDir dir;
    const std::string suppressions = std::string(SOULGATE_FIXTURES) + "/../app/lsan_suppressions.txt";
    const std::string play = " --autoplay --seed 2 --seconds 25 --quiet";
    auto dumpOf = [&](const std::string& name, const std::string& before, const std::string& mode) {
        const auto dump = dir / (name + ".json");
        Outcome run = Shell("LSAN_OPTIONS=suppressions=" + Quote(suppressions) + before + Game() + mode + play +
                            " --data-dir " + Quote((dir / name).string()) + " --dump " + Quote(dump.string()));
        EXPECT_EQ(run.exitCode, 0) << name << "\n" << run.output;
        std::ifstream in(dump);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string window = dumpOf("window", " xvfb-run -a -s '-screen 0 1080x1920x24' ", " --fixed-step");
    const std::string headless = dumpOf("headless", " ", " --headless");
    ASSERT_NE(headless.find("\"player\""), std::string::npos) << headless;
    EXPECT_EQ(window, headless);
}

// The game's sound as it leaves the device, through SDL's disk driver, with the bot playing: stereo
// floats at 48 kHz, the music heard, nothing at or past full scale (bench/audio_check makes the
// same run a minute long).
TEST(WindowRun, TheSoundGoesOutStereoAt48kHzWithNoClippedSample) {
    const testing_support::TempDir dir;
    const auto raw = dir / "audio.raw";
    const std::string suppressions = std::string(SOULGATE_FIXTURES) + "/../app/lsan_suppressions.txt";
    Outcome run = Shell("LSAN_OPTIONS=suppressions=" + Quote(suppressions) + " SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=" +
                        Quote(raw.string()) + " xvfb-run -a -s '-screen 0 1080x1920x24' " + Game() + " --data-dir " +
                        Quote((dir / "data").string()) + " --autoplay --seconds 5");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("audio: disk device at 48000 Hz, stereo"), std::string::npos) << run.output;

    std::ifstream in(raw, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t buffer = 2 * sizeof(float) * 1024;  // a device buffer: 1024 stereo float frames
    ASSERT_GE(bytes.size(), 20 * buffer) << "under half a second of sound";
    EXPECT_EQ(bytes.size() % buffer, 0u);
    std::vector<float> samples(bytes.size() / sizeof(float));
    std::memcpy(samples.data(), bytes.data(), bytes.size());
    float peak = 0, apart = 0;
    double sum = 0;
    for (size_t i = 0; i + 1 < samples.size(); i += 2) {
        peak = std::max({peak, std::abs(samples[i]), std::abs(samples[i + 1])});
        apart = std::max(apart, std::abs(samples[i] - samples[i + 1]));
        sum += samples[i] * samples[i] + samples[i + 1] * samples[i + 1];
    }
    EXPECT_LT(peak, 1.0f) << "a clipped sample";
    EXPECT_GT(std::sqrt(sum / static_cast<double>(samples.size())), 0.003) << "the music is heard";
    EXPECT_GT(apart, 0.01f) << "two sides, not one copied";
}

TEST(WindowRun, WithoutADisplayTheWindowFailsToOpenWithAReason) {
    Outcome run = Shell("env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 " + Game() +
                        " --scene scenes/demo.scene.json --frames 1");
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("soulgate: cannot open the window: "), std::string::npos) << run.output;
}

TEST(HeadlessRun, ABadInputScriptStopsStartUpNamingFileAndLine) {
    const testing_support::TempDir dir;
    const auto script = dir / "bad_input.txt";
    std::ofstream(script) << "0.50 down 540 1500\n0.60 mvoe 540 1300\n";
    Outcome run = Shell(Game() + " --headless --frames 10 --input " + Quote(script.string()));
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("soulgate: " + script.string() + ":2: unknown event \"mvoe\""),
              std::string::npos)
        << run.output;
}

TEST(HeadlessRun, AGoodInputScriptPlays) {
    // The same run with and without a drag: only the scripted one moves the hero. A new player
    // takes control 2 s in, after arriving through the altar's teleport.
    const testing_support::TempDir dir;
    const auto script = dir / "input.txt";
    std::ofstream(script) << "2.50 down 540 700\n2.60 move 540 960\n4.00 up\n4.05 key Escape\n";
    // Each run on a fresh data dir of its own: a record left by another run would start the hero elsewhere.
    auto heroAfter = [&](const std::string& input, const char* name) {
        const auto dump = dir / name;
        Outcome run = Shell(Game() + " --headless --frames 270 --quiet --data-dir " + Quote((dir / name).string() + ".d") +
                            input + " --dump " + Quote(dump.string()));
        EXPECT_EQ(run.exitCode, 0) << run.output;
        std::ifstream in(dump);
        const auto j = nlohmann::json::parse(in, nullptr, false);
        EXPECT_FALSE(j.is_discarded()) << run.output;
        if (j.is_discarded()) return nlohmann::json();
        EXPECT_EQ(j["run"]["frames"], 270);
        return j["game"]["position"];
    };
    const auto still = heroAfter("", "input_none.json");
    const auto moved = heroAfter(" --input " + Quote(script.string()), "input_drag.json");
    ASSERT_TRUE(still.is_array() && moved.is_array());
    const float dx = moved[0].get<float>() - still[0].get<float>(), dz = moved[2].get<float>() - still[2].get<float>();
    EXPECT_GT(std::sqrt(dx * dx + dz * dz), 0.5f) << still << " " << moved;
}

TEST(HeadlessRun, AScreenshotNeedsTheWindow) {
    const testing_support::TempDir dir;
    Outcome run = Shell(Game() + " --headless --frames 1 --screenshot " + Quote((dir / "never.png").string()));
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_NE(run.output.find("--screenshot needs the window"), std::string::npos) << run.output;
}

}  // namespace
