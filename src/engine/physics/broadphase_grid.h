#pragma once
// Broadphase: a uniform grid over the ground plane (x, z), rebuilt at every physics step.
//
// Requirements: the cost of a step stays near-linear in the number of colliders; queries between
// steps (mover, ray, overlap) touch only what is near them; results are reproducible.
// Assumptions: the world is wide rather than tall (a level is a map), most colliders are about a
// cell in size, and a few (floors, location zones) are much larger.
// Algorithm: the grid covers the extent of the entries, cell by cell in rows; every entry is put
// into the cells its box covers with a counting sort, so a build is O(n) with no allocation once the
// arrays have grown. A pair sharing several cells is reported only from the cell at the lower corner
// of the overlap of their cell ranges. Entries covering more than kMaxCells cells are kept in a
// "large" list and paired with every entry: there are few of them. When the entries are sparse over
// a wide extent the cells grow, so the grid never has more than a few cells per entry.
// Layers are tested before boxes: crowds of volumes that share cells but never touch (an enemy's
// sensing volumes and the other enemies) cost one mask test a pair. The pair walk reads a second
// copy of each cell that leaves out the entries whose layers meet nothing else in it, so a crowd of
// sensing volumes away from the hero costs no pair tests at all; likewise large entries are paired
// only with the small ones whose layers meet some large entry's. Two entries that both rest (the
// caller knows nothing about them changed) are never paired: a crowd standing still costs nothing.
// Data: the pair walk's entries carry their slot, cell range, layer bits and pair box in line, so a
// cell is read in one sweep; queries read only slots. Walking cells row by row visits colliders
// that are near each other together.
#include "engine/physics/shapes.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace engine {

class BroadphaseGrid {
public:
    static constexpr int kMaxCells = 16;

    // A slot's own layer bit and the layers it touches; two slots pair when either touches the other
    // and not both rest.
    struct Layers {
        uint32_t self = ~0u;
        uint32_t touches = ~0u;
        bool rests = false;
    };

    // `use[i]` says whether slot i takes part; it is filed under the cells of `cellBounds[i]` and
    // paired by `pairBounds[i]`, which must lie inside it. Without `layers` every slot touches all.
    void Build(const std::vector<Aabb>& cellBounds, const std::vector<Aabb>& pairBounds, const std::vector<uint8_t>& use,
               float cellSize, const std::vector<Layers>* layers = nullptr);

    // Every pair of entries whose layers touch, not both resting, and whose pair boxes overlap, each
    // pair once, the lower slot first (a large entry first).
    template <class F>
    void ForEachPair(F&& f) const;
    // Every entry whose cells meet `box` (an entry spanning several cells may come more than once).
    template <class F>
    void Query(const Aabb& box, F&& f) const;
    // Entries along a ray, nearest cells first. `f(entry)` returns the distance of the best hit so
    // far; cells beyond it are not visited. Large entries come first.
    template <class F>
    void Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, F&& f) const;

private:
    static constexpr int kMaxSide = 32767;  // cells along one side
    struct CellRange {
        int16_t x0 = 0, z0 = 0, x1 = -1, z1 = -1;
    };
    struct Entry {
        uint32_t slot;
        CellRange range;
        Layers layers;
        Aabb box;
        bool Touches(const Entry& o) const { return (layers.touches & o.layers.self) || (o.layers.touches & layers.self); }
    };
    // Cell coordinates along one axis, clamped to the grid (NaN to the first cell).
    static int CellOf(float v, int cells) {
        v = std::floor(v);
        return v >= 0 ? (v < static_cast<float>(cells) ? static_cast<int>(v) : cells - 1) : 0;
    }
    int CellX(float x) const { return CellOf((x - origin_.x) * inv_, width_); }
    int CellZ(float z) const { return CellOf((z - origin_.y) * inv_, height_); }
    CellRange RangeOf(const Aabb& b) const {
        return {static_cast<int16_t>(CellX(b.min.x)), static_cast<int16_t>(CellZ(b.min.z)),
                static_cast<int16_t>(CellX(b.max.x)), static_cast<int16_t>(CellZ(b.max.z))};
    }
    template <class F>
    void VisitCell(int x, int z, F&& f) const {
        const int c = z * width_ + x;
        for (uint32_t k = start_[c]; k < start_[c + 1]; ++k) f(slots_[k]);
    }

    Vector2 origin_{0, 0};  // lower corner of the grid on (x, z)
    float inv_ = 0.25f;     // cells per metre
    int width_ = 1, height_ = 1;
    std::vector<uint32_t> start_{0, 0};  // per cell, into slots_ and pairs_ (one extra at the end)
    std::vector<Layers> cellLayers_{Layers{}};  // per cell, the union of its entries' layers
    std::vector<uint32_t> slots_;        // grouped by cell; a slot once in each cell it covers
    // Laid out as slots_, each cell with only the entries that may pair there: those that move
    // from its start up to pairEnd_, those that rest from restStart_ to its end.
    std::vector<Entry> pairs_;
    std::vector<uint32_t> pairEnd_{0}, restStart_{0};  // per cell
    std::vector<Entry> small_;           // each slot in cells once
    std::vector<Entry> large_;
    // The small entries whose layers meet some large entry's: those that move, then those that rest.
    std::vector<Entry> nearLarge_;
    size_t nearLargeMoving_ = 0;
    std::vector<uint32_t> cursor_;       // scratch of the build: each cell's write position
};

template <class F>
void BroadphaseGrid::ForEachPair(F&& f) const {
    const int cells = width_ * height_;
    for (int c = 0; c < cells; ++c) {
        auto pair = [&](const Entry& p, const Entry& q) {
            if (!p.Touches(q) || !p.box.Overlaps(q.box)) return;
            // Reported from the cell at the lower corner of the shared range only.
            if (std::max(p.range.z0, q.range.z0) * width_ + std::max(p.range.x0, q.range.x0) != c) return;
            f(std::min(p.slot, q.slot), std::max(p.slot, q.slot));
        };
        for (uint32_t i = start_[c]; i < pairEnd_[c]; ++i) {
            for (uint32_t j = i + 1; j < pairEnd_[c]; ++j) pair(pairs_[i], pairs_[j]);
            for (uint32_t j = restStart_[c]; j < start_[c + 1]; ++j) pair(pairs_[i], pairs_[j]);
        }
    }
    for (size_t i = 0; i < large_.size(); ++i) {
        const Entry& l = large_[i];
        const size_t near = l.layers.rests ? nearLargeMoving_ : nearLarge_.size();
        for (size_t k = 0; k < near; ++k)
            if (l.Touches(nearLarge_[k]) && l.box.Overlaps(nearLarge_[k].box)) f(l.slot, nearLarge_[k].slot);
        for (size_t j = i + 1; j < large_.size(); ++j)
            if (!(l.layers.rests && large_[j].layers.rests) && l.Touches(large_[j]) && l.box.Overlaps(large_[j].box)) f(l.slot, large_[j].slot);
    }
}

template <class F>
void BroadphaseGrid::Query(const Aabb& box, F&& f) const {
    for (const Entry& l : large_) f(l.slot);
    if (small_.empty()) return;
    CellRange r = RangeOf(box);
    for (int z = r.z0; z <= r.z1; ++z)
        for (int x = r.x0; x <= r.x1; ++x) VisitCell(x, z, f);
}

template <class F>
void BroadphaseGrid::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, F&& f) const {
    float best = maxDistance;
    for (const Entry& l : large_) best = std::fmin(best, f(l.slot));
    if (small_.empty()) return;
    // Clip the ray to the grid's rectangle on x and z.
    const float cell = 1.0f / inv_;
    const float lo[2] = {origin_.x, origin_.y};
    const float hi[2] = {origin_.x + cell * static_cast<float>(width_), origin_.y + cell * static_cast<float>(height_)};
    const float o[2] = {origin.x, origin.z}, d[2] = {direction.x, direction.z};
    float t0 = 0, t1 = best;
    for (int a = 0; a < 2; ++a) {
        if (std::fabs(d[a]) < 1e-9f) {
            if (o[a] < lo[a] || o[a] > hi[a]) return;
            continue;
        }
        float ta = (lo[a] - o[a]) / d[a], tb = (hi[a] - o[a]) / d[a];
        if (ta > tb) std::swap(ta, tb);
        t0 = std::fmax(t0, ta);
        t1 = std::fmin(t1, tb);
    }
    if (t0 > t1) return;
    // Walk the cells the clipped ray crosses (2D DDA).
    Vector3 p = origin + direction * t0;
    int x = CellX(p.x), z = CellZ(p.z);
    const int sx = direction.x > 0 ? 1 : -1, sz = direction.z > 0 ? 1 : -1;
    auto firstCross = [&](float pos, float dir, int c, int s, float base) {
        if (std::fabs(dir) < 1e-9f) return std::numeric_limits<float>::infinity();
        float edge = base + static_cast<float>(s > 0 ? c + 1 : c) * cell;
        return t0 + (edge - pos) / dir;
    };
    float nextX = firstCross(p.x, direction.x, x, sx, origin_.x);
    float nextZ = firstCross(p.z, direction.z, z, sz, origin_.y);
    const float stepX = std::fabs(direction.x) < 1e-9f ? 0 : cell / std::fabs(direction.x);
    const float stepZ = std::fabs(direction.z) < 1e-9f ? 0 : cell / std::fabs(direction.z);
    for (float enter = t0; enter <= std::fmin(t1, best);) {
        VisitCell(x, z, [&](uint32_t s) { best = std::fmin(best, f(s)); });
        if (nextX < nextZ) {
            enter = nextX;
            nextX += stepX;
            x += sx;
        } else {
            enter = nextZ;
            nextZ += stepZ;
            z += sz;
        }
        if (!std::isfinite(enter) || x < 0 || x >= width_ || z < 0 || z >= height_) break;
    }
}

}  // namespace engine
