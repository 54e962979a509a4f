// `--dump -` writes the dump to standard output, as "-" means everywhere else, and no file "-".
#include "engine/storage/storage_support.h"
#include "run_support.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>

TEST(DumpToStdout, ADashWritesTheDumpToStandardOutputAndNoFile) {
    testing_support::TempDir dir;
    const auto cwd = std::filesystem::current_path();
    // The child inherits this directory, so a dump written to a file named `-` would land where
    // the last check looks.
    std::filesystem::current_path(dir.path());
    testing_support::RunResult r =
        testing_support::RunGame("--headless --quiet --frames 3 --data-dir " + (dir / "data").string() + " --dump -");
    // Restored before the first assertion, since a failed ASSERT leaves the test at once.
    std::filesystem::current_path(cwd);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    // The whole output is parsed, so one stray line beside the dump fails the test.
    const nlohmann::json dump = nlohmann::json::parse(r.output, nullptr, false);
    ASSERT_FALSE(dump.is_discarded()) << r.output;
    EXPECT_EQ(dump["run"]["frames"], 3);
    EXPECT_TRUE(dump.contains("player"));
    EXPECT_FALSE(std::filesystem::exists(dir / "-"));
}
