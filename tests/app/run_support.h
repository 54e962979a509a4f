#pragma once
// Runs the real game binary and captures its exit status and stderr.
#include "engine/storage/storage_support.h"

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testing_support {

struct RunResult {
    int exitCode = -1;
    std::string output;  // stdout and stderr
};

// A run given no --data-dir gets a folder of its own: the default one is the player's, and
// tests running side by side would meet its lock.
inline RunResult RunGame(const std::string& args) {
    const TempDir ownData;
    std::string cmd = std::string(SOULGATE_BINARY) + " " + args;
    if (args.find("--data-dir") == std::string::npos) cmd += " --data-dir '" + ownData.path().string() + "'";
    cmd += " 2>&1";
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

// Starts `args` (the program first) with its output thrown away; the child's pid.
inline pid_t Spawn(const std::vector<std::string>& args) {
    pid_t pid = ::fork();
    if (pid == 0) {
        int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 1);
        ::dup2(null, 2);
        std::vector<char*> argv;
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    return pid;
}

inline std::string Fixture(const std::string& rel) { return std::string(SOULGATE_FIXTURES) + "/" + rel; }

}  // namespace testing_support
