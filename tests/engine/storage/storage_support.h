#pragma once
// A data directory of its own per test, removed afterwards; a scratch directory for a test's own
// files; and a capture of the engine log.
#include "engine/log/log.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <filesystem>
#include <string>
#include <vector>

namespace testing_support {

class TempDataDir {
public:
    TempDataDir() {
        static std::atomic<int> counter{0};
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("soulgate-") + (info ? info->name() : "test") + "-" +
                           std::to_string(::getpid()) + "-" + std::to_string(counter++);
        std::replace(name.begin(), name.end(), '/', '_');  // a parameterised test's name has one
        path_ = std::filesystem::temp_directory_path() / name;
        std::filesystem::remove_all(path_);
    }
    ~TempDataDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// A fresh directory, made at once and removed with everything in it at the end of the test: for
// the files a test writes and reads back, so two test runs on one machine never share one.
class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "soulgate-test-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~TempDir() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

// Error and warning lines written while it lives.
class LogCapture {
public:
    LogCapture() {
        engine::log::SetSink([this](engine::LogLevel level, std::string_view line) {
            if (level == engine::LogLevel::Error || level == engine::LogLevel::Warning)
                errors.emplace_back(line);
            all.emplace_back(line);
        });
    }
    ~LogCapture() { engine::log::SetSink(nullptr); }
    bool Contains(const std::string& part) const {
        for (const auto& l : all)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> errors;
    std::vector<std::string> all;
};

}  // namespace testing_support
