// Times single saves into the preference store the way the game saves its player record: one
// record-sized text value a transaction, many times over, so the rare slow save shows in the tail.
//
//   save_times [SAVES]     prints "p50 P99 MAX" in microseconds
#include "engine/storage/preferences.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

int main(int argc, char** argv) {
    const int saves = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10000;
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("soulgate_save_times_" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::vector<double> micros;
    micros.reserve(static_cast<size_t>(saves));
    {
        engine::Preferences prefs(dir);
        std::string record(560, 'A');  // about the Base64 text of the player record
        prefs.SetString("PlayerData", record);
        for (int i = 0; i < saves; ++i) {
            record[static_cast<size_t>(i) % record.size()] = static_cast<char>('A' + i % 26);
            auto start = std::chrono::steady_clock::now();
            prefs.SetString("PlayerData", record);
            micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        }
    }
    std::filesystem::remove_all(dir);
    std::sort(micros.begin(), micros.end());
    auto at = [&](double q) { return micros[std::min(micros.size() - 1, static_cast<size_t>(q * static_cast<double>(micros.size())))]; };
    std::printf("%.1f %.1f %.1f\n", at(0.5), at(0.99), micros.back());
    return 0;
}
