#pragma once
// Runs the real game binary and captures its exit status and stderr.
#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace testing_support {

struct RunResult {
    int exitCode = -1;
    std::string output;  // stdout and stderr
};

inline RunResult RunGame(const std::string& args) {
    std::string cmd = std::string(SOULGATE_BINARY) + " " + args + " 2>&1";
    RunResult r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf{};
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.output.append(buf.data(), n);
    int status = pclose(p);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

inline std::string Fixture(const std::string& rel) { return std::string(SOULGATE_FIXTURES) + "/" + rel; }

}  // namespace testing_support
