// --trace: the same options give the same trace, one summary line a frame with the objects of the
// asked frame after it, and a run whose hero stands still parts from the bot's (which walks off
// within the first seconds).
#include "engine/storage/storage_support.h"
#include "run_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {
std::vector<std::string> TraceOf(const testing_support::TempDir& dir, const std::string& name, const std::string& args) {
    const std::string file = (dir / (name + ".trace")).string();
    const testing_support::RunResult r = testing_support::RunGame(
        "--headless --quiet --frames 400 --data-dir " + (dir / name).string() + " --trace " + file + " " + args);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::string Field(const std::string& line, const std::string& key) {
    const size_t at = line.find(" " + key + "=");
    if (at == std::string::npos) return {};
    const size_t start = at + key.size() + 2;
    return line.substr(start, line.find(' ', start) - start);
}
}  // namespace

TEST(StateTrace, RepeatsForTheSameOptionsAndPartsForOtherInput) {
    testing_support::TempDir dir;
    const auto a = TraceOf(dir, "a", "--autoplay --trace-objects 60");
    const auto b = TraceOf(dir, "b", "--autoplay --trace-objects 60");
    EXPECT_EQ(a, b);

    std::vector<std::string> summaries, listed;
    for (const std::string& line : a) (line.rfind("  ", 0) == 0 ? listed : summaries).push_back(line);
    ASSERT_EQ(summaries.size(), 400u);
    EXPECT_EQ(summaries.front().substr(0, 2), "1 ");
    EXPECT_EQ(summaries.back().substr(0, 4), "400 ");
    // Every live object of frame 60 is listed once, right after that frame's line.
    EXPECT_EQ(listed.size(), std::stoul(Field(summaries[59], "objects")));
    const auto at = std::find(a.begin(), a.end(), summaries[59]);
    ASSERT_NE(at + 1, a.end());
    EXPECT_EQ(at[1], listed.front());

    EXPECT_NE(TraceOf(dir, "c", ""), summaries) << "the hero left standing gave the bot's trace";
}
