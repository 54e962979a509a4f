/*
 * Files a step's colliders into flat per-cell arrays, which the pair walk, box queries and rays
 * then read. One pass over the used slots sets oversized entries aside and merges the other boxes
 * into an extent, which fixes the origin, cell size and dimensions. Two walks over the same cell
 * ranges then count and fill. Each build replaces the last, so reported slots index the vectors
 * given to the latest one.
 */
#include "engine/physics/broadphase_grid.h"

#include <algorithm>

namespace engine {

void BroadphaseGrid::Build(const std::vector<Aabb>& cellBounds, const std::vector<Aabb>& pairBounds,
                           const std::vector<uint8_t>& use, float cellSize, const std::vector<Layers>* layers) {
    inv_ = 1.0f / std::fmax(cellSize, 1e-3f);
    small_.clear();
    large_.clear();
    Aabb extent;
    for (uint32_t i = 0; i < cellBounds.size(); ++i) {
        if (!use[i]) continue;
        const Aabb& b = cellBounds[i];
        Entry e{i, {}, layers ? (*layers)[i] : Layers{}, pairBounds[i]};
        // Size in cells plus one on each axis. With 4 m cells a 12 by 12 m box gives 4 * 4 = 16
        // and stays small; 16 by 12 m gives 20 and goes to large_.
        float across = ((b.max.x - b.min.x) * inv_ + 1) * ((b.max.z - b.min.z) * inv_ + 1);
        if (!(across <= kMaxCells)) {  // NaN-sized boxes too
            large_.push_back(e);
            continue;
        }
        extent = small_.empty() ? b : extent.Merged(b);
        small_.push_back(e);
    }
    // Size the grid to the extent; sparse entries over a wide extent get wider cells.
    origin_ = {extent.min.x, extent.min.z};
    double w = std::floor((extent.max.x - extent.min.x) * inv_) + 1, h = std::floor((extent.max.z - extent.min.z) * inv_) + 1;
    const double most = std::max<double>(64, 4.0 * static_cast<double>(small_.size()));
    if (w * h > most) {
        // Each side shrinks by the square root of the excess. Ten entries allow 64 cells, so a 100
        // by 100 grid gets grow = 12.5 and ends near 8 by 8.
        double grow = std::sqrt(w * h / most);
        inv_ = static_cast<float>(inv_ / grow);
        w = std::floor((extent.max.x - extent.min.x) * inv_) + 1;
        h = std::floor((extent.max.z - extent.min.z) * inv_) + 1;
    }
    width_ = static_cast<int>(std::clamp(w, 1.0, std::min<double>(most, kMaxSide)));
    height_ = static_cast<int>(std::clamp(h, 1.0, std::min<double>(most, kMaxSide)));

    // Counting sort of (cell, entry) by cell; the cells' layers are known after the count, so the
    // fill can tell which entries may pair in each cell.
    const int cells = width_ * height_;
    start_.assign(static_cast<size_t>(cells) + 1, 0);
    cellLayers_.assign(static_cast<size_t>(cells), Layers{0, 0});
    for (Entry& e : small_) {
        // RangeOf reads origin_, inv_, width_ and height_, so all four must be final by now.
        e.range = RangeOf(cellBounds[e.slot]);
        for (int z = e.range.z0; z <= e.range.z1; ++z)
            for (int x = e.range.x0; x <= e.range.x1; ++x) {
                const int cell = z * width_ + x;
                ++start_[cell + 1];
                cellLayers_[cell].self |= e.layers.self;
                cellLayers_[cell].touches |= e.layers.touches;
            }
    }
    // Counts sit one place up, so summing turns them into starts: counts 2, 0, 3 become 0, 2, 2,
    // 5.
    for (int c = 0; c < cells; ++c) start_[c + 1] += start_[c];
    slots_.resize(start_[cells]);
    pairs_.resize(start_[cells]);
    cursor_.assign(start_.begin(), start_.end() - 1);
    pairEnd_.assign(start_.begin(), start_.end() - 1);
    // Each cell's slice of pairs_ fills from both ends. A gap between them holds no valid entries,
    // so readers must stop at pairEnd_ and resume at restStart_.
    restStart_.assign(start_.begin() + 1, start_.end());
    auto meets = [](const Entry& e, const Layers& l) { return (e.layers.touches & l.self) || (e.layers.self & l.touches); };
    for (const Entry& e : small_)
        for (int z = e.range.z0; z <= e.range.z1; ++z)
            for (int x = e.range.x0; x <= e.range.x1; ++x) {
                const int cell = z * width_ + x;
                slots_[cursor_[cell]++] = e.slot;
                if (!meets(e, cellLayers_[cell])) continue;
                if (e.layers.rests) {
                    pairs_[--restStart_[cell]] = e;
                } else {
                    pairs_[pairEnd_[cell]++] = e;
                }
            }

    Layers largeLayers{0, 0};
    for (const Entry& l : large_) {
        largeLayers.self |= l.layers.self;
        largeLayers.touches |= l.layers.touches;
    }
    nearLarge_.clear();
    if (large_.empty()) return;
    // Moving entries go first, so a resting large entry can stop at nearLargeMoving_.
    for (bool rests : {false, true}) {
        for (const Entry& e : small_)
            if (e.layers.rests == rests && meets(e, largeLayers)) nearLarge_.push_back(e);
        if (!rests) nearLargeMoving_ = nearLarge_.size();
    }
}

}  // namespace engine
