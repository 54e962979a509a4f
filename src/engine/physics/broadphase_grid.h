#pragma once
// Broadphase: a uniform grid over the ground plane (x, z), kept up to date step by step.
//
// Requirements: the cost of a step follows what moved, not how many colliders there are; queries
// between steps (mover, ray, overlap) touch only what is near them; results are reproducible.
// Assumptions: the world is wide rather than tall (a level is a map), most colliders are about a
// cell in size, a few (floors, location zones) are much larger, and most of them stand still.
// Algorithm: the grid covers the extent of the entries, cell by cell in rows; each cell lists its
// entries by slot. The caller sets the entries that changed (`Set`, `Remove`) and commits: only an
// entry whose cells changed is taken out of its old cells and put into the new ones. When the
// extent or the number of entries gives the grid another shape, every entry is filed again. Entries
// covering more than kMaxCells cells are kept in a "large" list and paired with every entry: there
// are few of them. When the entries are sparse over a wide extent the cells grow, so the grid never
// has more than a few cells per entry.
// Pairs: two entries that both rest (the caller knows nothing about them changed) are never
// paired, so the pair walk starts from the moving entries only: each looks through the cells it
// covers. Layers are tested before boxes. A pair sharing several cells is reported only from the
// cell at the lower corner of the overlap of their cell ranges; two moving ones only by the lower
// slot. A resting large entry is paired only with the moving entries.
// Data: each slot's cell range, layer bits and pair box in one array, read by the pair walk; queries
// read only the cells' slot lists, or Near's last walk of them with each slot's cell box beside it.
// A query meets cells row by row and each cell's slots in rising order, whatever the history of the
// grid, so every run sees its candidates in the same order.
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

    explicit BroadphaseGrid(float cellSize = 4.0f);

    // Slot `slot` is filed under the cells of `cellBounds` and paired by `pairBounds`, which must
    // lie inside it, in place of what it had. The cells follow at the next Commit.
    void Set(uint32_t slot, const Aabb& cellBounds, const Aabb& pairBounds, Layers layers);
    // The slot takes no part from the next Commit on (nothing when it has none).
    void Remove(uint32_t slot);
    // Brings the cells up to date with the Sets and Removes since the last Commit. Pairs and queries
    // read the grid as of the last Commit.
    void Commit();
    // Every slot at once: `use[i]` says whether slot i takes part, with the boxes and layers of
    // `Set`; slots past the end take no part. Without `layers` every slot touches all.
    void Build(const std::vector<Aabb>& cellBounds, const std::vector<Aabb>& pairBounds, const std::vector<uint8_t>& use,
               const std::vector<Layers>* layers = nullptr);

    // Every pair of entries whose layers touch, not both resting, and whose pair boxes overlap, each
    // pair once, the lower slot first (a large entry first).
    template <class F>
    void ForEachPair(F&& f) const;
    // Every entry whose cells meet `box` (an entry spanning several cells may come more than once).
    template <class F>
    void Query(const Aabb& box, F&& f) const;
    // The entries Query(box) meets, each once, in the order it first meets them, with the cell box
    // each was filed under beside it. Kept until the next Commit for the same range of cells: a
    // crowd's movers ask over and over about the cells they share, and pay then only for the entries
    // (read in one run), not for the cells' repeats. The answer holds until the next Near or Commit.
    struct NearEntry {
        uint32_t slot;
        Aabb cellBounds;
    };
    const std::vector<NearEntry>& Near(const Aabb& box);
    // Entries along a ray, nearest cells first. `f(entry)` returns the distance of the best hit so
    // far; cells beyond it are not visited. Large entries come first.
    template <class F>
    void Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, F&& f) const;

private:
    static constexpr int kMaxSide = 32767;  // cells along one side
    enum Kind : uint8_t { kNone, kSmall, kLarge };
    struct CellRange {
        int16_t x0 = 0, z0 = 0, x1 = -1, z1 = -1;
        bool operator==(const CellRange&) const = default;
    };
    struct Entry {
        CellRange range;
        Layers layers;
        Aabb box;
        bool Touches(const Entry& o) const { return (layers.touches & o.layers.self) || (o.layers.touches & layers.self); }
    };
    // What a slot asks for until the next Commit.
    struct Wanted {
        Aabb cellBounds;
        bool use = false;
        bool pending = false;  // listed in changed_
        Aabb filed;            // the cell box as of the last Commit
        Kind was = kNone;      // scratch of Commit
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
        for (uint32_t s : cells_[static_cast<size_t>(z * width_ + x)]) f(s);
    }
    void Grow(uint32_t slot);
    Kind KindOf(const Wanted& w) const;
    void SetMoving(uint32_t slot, bool moving);
    // Sizes the grid to the extent of the small entries; true when its shape changed.
    bool Reshape();
    void File(uint32_t slot, const CellRange& r);
    void Unfile(uint32_t slot, const CellRange& r);

    float cellSize_;
    Aabb extent_;           // of the small entries' cell boxes
    Vector2 origin_{0, 0};  // lower corner of the grid on (x, z)
    float inv_ = 0.25f;     // cells per metre
    int width_ = 1, height_ = 1;
    std::vector<std::vector<uint32_t>> cells_{1};  // per cell, its small entries' slots in rising order
    std::vector<Entry> entries_;                   // per slot
    std::vector<Kind> kind_;                       // per slot, as of the last Commit
    std::vector<Wanted> wanted_;                   // per slot
    std::vector<uint32_t> changed_;                // slots Set or Removed since the last Commit
    std::vector<uint32_t> large_;                  // large slots in rising order
    std::vector<uint32_t> moving_;                 // slots not resting, in no order
    std::vector<uint32_t> movingAt_;               // per slot, its index in moving_ or kNotMoving
    size_t smallCount_ = 0;
    // Near's last answer, for nearRange_ of the cells as they were (nearValid_) since the last Commit.
    std::vector<NearEntry> near_;
    CellRange nearRange_;
    bool nearValid_ = false;
    std::vector<uint32_t> nearSeen_;  // per slot: the last answer that took it in
    uint32_t nearStamp_ = 0;
    static constexpr uint32_t kNotMoving = 0xffffffffu;
};

template <class F>
void BroadphaseGrid::ForEachPair(F&& f) const {
    for (uint32_t m : moving_) {
        if (kind_[m] != kSmall) continue;
        const Entry& p = entries_[m];
        for (int z = p.range.z0; z <= p.range.z1; ++z)
            for (int x = p.range.x0; x <= p.range.x1; ++x) {
                const int c = z * width_ + x;
                for (uint32_t s : cells_[static_cast<size_t>(c)]) {
                    const Entry& q = entries_[s];
                    if (s == m || (!q.layers.rests && s < m)) continue;  // two moving ones: the lower reports
                    if (!p.Touches(q) || !p.box.Overlaps(q.box)) continue;
                    // Reported from the cell at the lower corner of the shared range only.
                    if (std::max(p.range.z0, q.range.z0) * width_ + std::max(p.range.x0, q.range.x0) != c) continue;
                    f(std::min(m, s), std::max(m, s));
                }
            }
    }
    for (size_t i = 0; i < large_.size(); ++i) {
        const uint32_t ls = large_[i];
        const Entry& l = entries_[ls];
        auto pair = [&](uint32_t s) {
            if (kind_[s] == kSmall && l.Touches(entries_[s]) && l.box.Overlaps(entries_[s].box)) f(ls, s);
        };
        if (l.layers.rests) {
            for (uint32_t m : moving_) pair(m);
        } else {
            for (uint32_t s = 0; s < kind_.size(); ++s) pair(s);
        }
        for (size_t j = i + 1; j < large_.size(); ++j) {
            const Entry& o = entries_[large_[j]];
            if (!(l.layers.rests && o.layers.rests) && l.Touches(o) && l.box.Overlaps(o.box)) f(ls, large_[j]);
        }
    }
}

template <class F>
void BroadphaseGrid::Query(const Aabb& box, F&& f) const {
    for (uint32_t l : large_) f(l);
    if (smallCount_ == 0) return;
    CellRange r = RangeOf(box);
    for (int z = r.z0; z <= r.z1; ++z)
        for (int x = r.x0; x <= r.x1; ++x) VisitCell(x, z, f);
}

template <class F>
void BroadphaseGrid::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, F&& f) const {
    float best = maxDistance;
    for (uint32_t l : large_) best = std::fmin(best, f(l));
    if (smallCount_ == 0) return;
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
