#include "engine/physics/broadphase_grid.h"

#include <algorithm>
#include <bit>

namespace engine {

void BroadphaseGrid::Build(const std::vector<Aabb>& bounds, const std::vector<uint8_t>& use, float cellSize) {
    inv_ = 1.0f / std::fmax(cellSize, 1e-3f);
    const size_t slots = bounds.size();
    ranges_.resize(slots);
    small_.clear();
    large_.clear();
    bool anySmall = false;
    size_t cellEntries = 0;
    for (uint32_t i = 0; i < slots; ++i) {
        if (!use[i]) continue;
        ranges_[i] = RangeOf(bounds[i]);
        if (ranges_[i].Count() > kMaxCells) {
            large_.push_back(i);
            continue;
        }
        small_.push_back(i);
        cellEntries += ranges_[i].Count();
        extent_ = anySmall ? extent_.Merged(bounds[i]) : bounds[i];
        anySmall = true;
    }
    uint32_t buckets = std::bit_ceil(static_cast<uint32_t>(std::max<size_t>(64, cellEntries * 2)));
    mask_ = buckets - 1;

    // (bucket, slot) pairs, each slot once per bucket even when two of its cells share one.
    entryBucket_.clear();
    entrySlot_.clear();
    for (uint32_t i : small_) {
        const CellRange& r = ranges_[i];
        uint32_t seen[kMaxCells];
        int seenCount = 0;
        for (int x = r.x0; x <= r.x1; ++x)
            for (int z = r.z0; z <= r.z1; ++z) {
                uint32_t b = Bucket(x, z);
                if (std::find(seen, seen + seenCount, b) != seen + seenCount) continue;
                seen[seenCount++] = b;
                entryBucket_.push_back(b);
                entrySlot_.push_back(i);
            }
    }
    // Counting sort by bucket.
    start_.assign(buckets + 1, 0);
    for (uint32_t b : entryBucket_) ++start_[b + 1];
    for (uint32_t b = 0; b < buckets; ++b) start_[b + 1] += start_[b];
    entries_.resize(entrySlot_.size());
    cursor_.assign(start_.begin(), start_.end() - 1);
    for (size_t k = 0; k < entryBucket_.size(); ++k) entries_[cursor_[entryBucket_[k]]++] = entrySlot_[k];
}

}  // namespace engine
