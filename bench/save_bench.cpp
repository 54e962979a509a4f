// What one save costs: the record encoded and committed to the preference store, each commit
// synced to disk before it returns. Counters p50_us and p99_us are over the single saves of a run.
#include "engine/storage/preferences.h"
#include "engine/storage/stored_record.h"

#include <cereal/types/array.hpp>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// As large as the player record: 39 numbers and flags and a weapon name.
struct Record {
    std::array<float, 38> values{};
    std::string weapon = "Rusty Sword";
    template <class Archive>
    void serialize(Archive& ar, std::uint32_t) {
        ar(values, engine::StoredText{weapon});
    }
};

void Save(benchmark::State& state) {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("soulgate-save-bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::vector<double> micros;
    {
        engine::Preferences prefs(dir);
        Record r;
        for (auto _ : state) {
            r.values[0] += 1;
            auto start = std::chrono::steady_clock::now();
            engine::SaveRecord(prefs, "saveKey", r);
            micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        }
    }
    std::filesystem::remove_all(dir);
    std::sort(micros.begin(), micros.end());
    if (!micros.empty()) {
        state.counters["p50_us"] = micros[micros.size() / 2];
        state.counters["p99_us"] = micros[micros.size() * 99 / 100];
    }
}
BENCHMARK(Save)->Iterations(2000)->Unit(benchmark::kMicrosecond);

}  // namespace

CEREAL_CLASS_VERSION(Record, 1);
