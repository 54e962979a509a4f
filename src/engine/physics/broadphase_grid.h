#pragma once
// Broadphase: a uniform grid over the ground plane (x, z), rebuilt at every physics step.
//
// Requirements: the cost of a step stays near-linear in the number of colliders; queries between
// steps (mover, ray, overlap) touch only what is near them; results are reproducible.
// Assumptions: the world is wide rather than tall (a level is a map), most colliders are about a
// cell in size, and a few (floors, location zones) are much larger.
// Algorithm: every entry is put into the cells its box covers; cells are hashed into a table of
// twice as many buckets as there are cell entries and filled with a counting sort, so a build is
// O(n) with no allocation once the arrays have grown. A pair sharing several cells is reported only
// from the cell holding the lower corner of the overlap of their cell ranges. Entries covering more
// than kMaxCells cells are kept in a "large" list and paired with every entry: there are few of them.
// Data: indices of entries are the caller's slot numbers; the grid keeps per-slot cell ranges.
#include "engine/physics/shapes.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace engine {

class BroadphaseGrid {
public:
    static constexpr int kMaxCells = 16;

    // `use[i]` says whether slot i takes part; `bounds[i]` is its box.
    void Build(const std::vector<Aabb>& bounds, const std::vector<uint8_t>& use, float cellSize);

    // Every pair of entries whose cells meet, each pair once; the box test is left to the caller.
    template <class F>
    void ForEachPair(F&& f) const;
    // Every entry whose cells meet `box` (an entry spanning several cells may come more than once).
    template <class F>
    void Query(const Aabb& box, F&& f) const;
    // Entries along a ray, nearest cells first. `f(entry)` returns the distance of the best hit so
    // far; cells beyond it are not visited. Large entries come first.
    template <class F>
    void Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, F&& f) const;

    const std::vector<uint32_t>& large() const { return large_; }

private:
    struct CellRange {
        int x0 = 0, z0 = 0, x1 = -1, z1 = -1;
        int Count() const { return (x1 - x0 + 1) * (z1 - z0 + 1); }
    };
    int Cell(float v) const { return static_cast<int>(std::floor(std::fmax(-1e6f, std::fmin(1e6f, v * inv_)))); }
    CellRange RangeOf(const Aabb& b) const { return {Cell(b.min.x), Cell(b.min.z), Cell(b.max.x), Cell(b.max.z)}; }
    uint32_t Bucket(int x, int z) const {
        return (static_cast<uint32_t>(x) * 73856093u ^ static_cast<uint32_t>(z) * 19349663u) & mask_;
    }
    template <class F>
    void VisitCell(int x, int z, F&& f) const {
        uint32_t b = Bucket(x, z);
        for (uint32_t k = start_[b]; k < start_[b + 1]; ++k) f(entries_[k]);
    }

    float inv_ = 0.25f;
    uint32_t mask_ = 0;
    std::vector<uint32_t> start_{0, 0};  // per bucket, into entries_ (one extra at the end)
    std::vector<uint32_t> entries_;      // slots grouped by bucket
    // Scratch of the build: the (bucket, slot) pairs and each bucket's write position.
    std::vector<uint32_t> entryBucket_;
    std::vector<uint32_t> entrySlot_;
    std::vector<uint32_t> cursor_;
    std::vector<CellRange> ranges_;  // per slot
    std::vector<uint32_t> small_;    // slots in cells
    std::vector<uint32_t> large_;
    Aabb extent_;                    // of every small entry
};

template <class F>
void BroadphaseGrid::ForEachPair(F&& f) const {
    const uint32_t buckets = mask_ + 1;
    for (uint32_t b = 0; b < buckets; ++b) {
        for (uint32_t i = start_[b]; i < start_[b + 1]; ++i) {
            uint32_t p = entries_[i];
            const CellRange& rp = ranges_[p];
            for (uint32_t j = i + 1; j < start_[b + 1]; ++j) {
                uint32_t q = entries_[j];
                const CellRange& rq = ranges_[q];
                int x = std::max(rp.x0, rq.x0), z = std::max(rp.z0, rq.z0);
                if (x > std::min(rp.x1, rq.x1) || z > std::min(rp.z1, rq.z1)) continue;  // share only a bucket
                if (Bucket(x, z) != b) continue;  // reported from the owner cell's bucket
                f(p, q);
            }
        }
    }
    for (size_t i = 0; i < large_.size(); ++i) {
        for (uint32_t q : small_) f(large_[i], q);
        for (size_t j = i + 1; j < large_.size(); ++j) f(large_[i], large_[j]);
    }
}

template <class F>
void BroadphaseGrid::Query(const Aabb& box, F&& f) const {
    for (uint32_t l : large_) f(l);
    if (small_.empty() || !box.Overlaps(extent_)) return;
    CellRange r = RangeOf(box);
    if (static_cast<size_t>(r.Count()) > small_.size()) {
        for (uint32_t s : small_) f(s);  // a query wider than the crowd: cheaper to visit everyone
        return;
    }
    for (int x = r.x0; x <= r.x1; ++x)
        for (int z = r.z0; z <= r.z1; ++z) VisitCell(x, z, f);
}

template <class F>
void BroadphaseGrid::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, F&& f) const {
    float best = maxDistance;
    for (uint32_t l : large_) best = std::fmin(best, f(l));
    if (small_.empty()) return;
    // Clip the ray to the extent of the small entries on x and z.
    float t0 = 0, t1 = best;
    for (int axis : {0, 2}) {
        float o = origin[axis], d = direction[axis];
        if (std::fabs(d) < 1e-9f) {
            if (o < extent_.min[axis] || o > extent_.max[axis]) return;
            continue;
        }
        float ta = (extent_.min[axis] - o) / d, tb = (extent_.max[axis] - o) / d;
        if (ta > tb) std::swap(ta, tb);
        t0 = std::fmax(t0, ta);
        t1 = std::fmin(t1, tb);
    }
    if (t0 > t1) return;
    // Walk the cells the clipped ray crosses (2D DDA).
    const float cell = 1.0f / inv_;
    Vector3 p = origin + direction * t0;
    int x = Cell(p.x), z = Cell(p.z);
    int sx = direction.x > 0 ? 1 : -1, sz = direction.z > 0 ? 1 : -1;
    auto firstCross = [&](float pos, float d, int c, int s) {
        if (std::fabs(d) < 1e-9f) return std::numeric_limits<float>::infinity();
        float edge = (s > 0 ? (c + 1) : c) * cell;
        return t0 + (edge - pos) / d;
    };
    float nextX = firstCross(p.x, direction.x, x, sx), nextZ = firstCross(p.z, direction.z, z, sz);
    float stepX = std::fabs(direction.x) < 1e-9f ? 0 : cell / std::fabs(direction.x);
    float stepZ = std::fabs(direction.z) < 1e-9f ? 0 : cell / std::fabs(direction.z);
    float enter = t0;
    while (enter <= std::fmin(t1, best)) {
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
        if (!std::isfinite(enter)) break;
    }
}

}  // namespace engine
