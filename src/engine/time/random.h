#pragma once
// The one seedable generator of the engine: the same seed gives the same run.
#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    explicit Random(uint64_t seed = 1) { Seed(seed); }
    void Seed(uint64_t seed) {
        seed_ = seed;
        gen_.seed(seed);
        draws_ = 0;
    }
    // Numbers drawn since the last Seed: a run's traces compare it frame by frame.
    uint64_t draws() const { return draws_; }
    uint64_t seed() const { return seed_; }
    // Uniform in [min, max], both ends included.
    float Range(float min, float max) {
        if (max < min) std::swap(min, max);
        return min + (max - min) * Value();
    }
    // Uniform in [min, max): the upper bound is excluded; min when the range is empty.
    int Range(int min, int max) {
        if (max <= min) return min;
        return min + static_cast<int>(Next() % static_cast<uint64_t>(max - min));
    }
    // Uniform in [0, 1], both ends included.
    float Value() { return static_cast<float>(static_cast<double>(Next()) / static_cast<double>(std::mt19937_64::max())); }

private:
    uint64_t Next() {
        ++draws_;
        return gen_();
    }

    std::mt19937_64 gen_;
    uint64_t draws_ = 0;
    uint64_t seed_ = 1;
};

}  // namespace engine
