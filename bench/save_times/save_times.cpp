// Times saves into the preference store the way the game saves its player record: one
// record-sized text value at a time, many times over, so the rare slow save shows in the tail.
// Two figures each: what the frame pays (the hand-over to the store's writer) and the time until
// the save is on disk (hand-over and flush, a sync each).
//
//   save_times [SAVES]     prints "P50 P99 MAX DISK_P50 DISK_P99 DISK_MAX" in microseconds
#include "engine/storage/preferences.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

double Micros(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::micro>(to - from).count();
}

void Print(std::vector<double>& micros) {
    std::sort(micros.begin(), micros.end());
    auto at = [&](double q) {
        return micros[std::min(micros.size() - 1, static_cast<size_t>(q * static_cast<double>(micros.size())))];
    };
    std::printf("%.1f %.1f %.1f", at(0.5), at(0.99), micros.back());
}

}  // namespace

int main(int argc, char** argv) {
    const int saves = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10000;
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("soulgate_save_times_" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::vector<double> handOver, onDisk;
    handOver.reserve(static_cast<size_t>(saves));
    onDisk.reserve(static_cast<size_t>(saves));
    {
        engine::Preferences prefs(dir);
        std::string record(560, 'A');  // about the Base64 text of the player record
        prefs.SetString("PlayerData", record);
        prefs.Flush();
        for (int i = 0; i < saves; ++i) {
            record[static_cast<size_t>(i) % record.size()] = static_cast<char>('A' + i % 26);
            auto start = Clock::now();
            prefs.SetString("PlayerData", record);
            auto handed = Clock::now();
            prefs.Flush();
            handOver.push_back(Micros(start, handed));
            onDisk.push_back(Micros(start, Clock::now()));
        }
    }
    std::filesystem::remove_all(dir);
    Print(handOver);
    std::printf(" ");
    Print(onDisk);
    std::printf("\n");
    return 0;
}
