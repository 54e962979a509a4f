#pragma once
// A data directory of its own per test, removed afterwards, and a capture of the engine log.
#include "engine/log/log.h"

#include <gtest/gtest.h>

#include <unistd.h>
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
