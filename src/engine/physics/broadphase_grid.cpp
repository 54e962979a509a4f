/*
 * Files boxes by slot into a grid of cells over x and z, so that Near can collect the entries
 * around a box without scanning them all. Set and Remove only note what is wanted and queue the
 * slot; Commit then moves the queued slots between cells, so Near answers from the last Commit.
 * Boxes that would cover too many cells stay out of the grid in a list that Near always includes.
 * Build replaces the whole content and commits it.
 */
#include "engine/physics/broadphase_grid.h"

#include <algorithm>
#include <cstring>

namespace engine {

namespace {
// Compares bits, not values: a box holding NaN still equals itself and is not queued again on
// every Set.
bool SameBits(const Aabb& a, const Aabb& b) { return std::memcmp(&a, &b, sizeof(Aabb)) == 0; }
}  // namespace

BroadphaseGrid::BroadphaseGrid(float cellSize) : cellSize_(cellSize) {}

void BroadphaseGrid::Grow(uint32_t slot) {
    if (slot < entries_.size()) return;
    entries_.resize(slot + 1);
    kind_.resize(slot + 1, kNone);
    wanted_.resize(slot + 1);
    movingAt_.resize(slot + 1, kNotMoving);
}

// moving_ is unordered and movingAt_ holds each slot's index in it, so removal moves the last
// element into the gap. Taking 4 out of {4, 7, 9} leaves {9, 7}, with 9 now at index 0.
void BroadphaseGrid::SetMoving(uint32_t slot, bool moving) {
    uint32_t& at = movingAt_[slot];
    if (moving == (at != kNotMoving)) return;
    if (moving) {
        at = static_cast<uint32_t>(moving_.size());
        moving_.push_back(slot);
        return;
    }
    movingAt_[moving_.back()] = at;
    moving_[at] = moving_.back();
    moving_.pop_back();
    // Must come last: when the slot is itself the last element, the lines above have just written
    // its old index back.
    at = kNotMoving;
}

void BroadphaseGrid::Set(uint32_t slot, const Aabb& cellBounds, const Aabb& pairBounds, Layers layers) {
    Grow(slot);
    Entry& e = entries_[slot];
    e.layers = layers;
    e.box = pairBounds;
    SetMoving(slot, !layers.rests);
    Wanted& w = wanted_[slot];
    if (w.use && SameBits(w.cellBounds, cellBounds)) return;  // its cells stay as they are
    w.cellBounds = cellBounds;
    w.use = true;
    // The pending flag keeps a slot in changed_ once, however often it is set or removed before
    // Commit.
    if (!w.pending) changed_.push_back(slot);
    w.pending = true;
}

void BroadphaseGrid::Remove(uint32_t slot) {
    if (slot >= entries_.size() || !wanted_[slot].use) return;
    SetMoving(slot, false);
    Wanted& w = wanted_[slot];
    w.use = false;
    if (!w.pending) changed_.push_back(slot);
    w.pending = true;
}

void BroadphaseGrid::File(uint32_t slot, const CellRange& r) {
    for (int z = r.z0; z <= r.z1; ++z)
        for (int x = r.x0; x <= r.x1; ++x) {
            std::vector<uint32_t>& cell = cells_[static_cast<size_t>(z * width_ + x)];
            // Cells stay sorted by slot, which the binary search in Unfile relies on.
            cell.insert(std::lower_bound(cell.begin(), cell.end(), slot), slot);
        }
}

// The range must be the one the slot was filed with, as the erase does not check that the slot is
// there.
void BroadphaseGrid::Unfile(uint32_t slot, const CellRange& r) {
    for (int z = r.z0; z <= r.z1; ++z)
        for (int x = r.x0; x <= r.x1; ++x) {
            std::vector<uint32_t>& cell = cells_[static_cast<size_t>(z * width_ + x)];
            cell.erase(std::lower_bound(cell.begin(), cell.end(), slot));
        }
}

// Fits the grid to the small entries and returns whether its shape changed. It reads kind_ and
// smallCount_, so Commit updates both first.
bool BroadphaseGrid::Reshape() {
    float inv = 1.0f / std::fmax(cellSize_, 1e-3f);
    Aabb extent;
    bool any = false;
    for (uint32_t i = 0; i < kind_.size(); ++i) {
        if (kind_[i] != kSmall) continue;
        const Aabb& b = wanted_[i].cellBounds;
        extent = any ? extent.Merged(b) : b;
        any = true;
    }
    extent_ = extent;
    // Sparse entries over a wide extent get wider cells.
    const Vector2 origin{extent.min.x, extent.min.z};
    double w = std::floor((extent.max.x - extent.min.x) * inv) + 1, h = std::floor((extent.max.z - extent.min.z) * inv) + 1;
    // Allows 64 cells, or four per small entry if that is more. With 10 entries over 19.5 by 19.5
    // cells, 20 * 20 = 400 exceeds 64, so cells grow by sqrt(6.25) = 2.5 and the grid becomes 8 by
    // 8.
    const double most = std::max<double>(64, 4.0 * static_cast<double>(smallCount_));
    if (w * h > most) {
        double grow = std::sqrt(w * h / most);
        inv = static_cast<float>(inv / grow);
        w = std::floor((extent.max.x - extent.min.x) * inv) + 1;
        h = std::floor((extent.max.z - extent.min.z) * inv) + 1;
    }
    const int width = static_cast<int>(std::clamp(w, 1.0, std::min<double>(most, kMaxSide)));
    const int height = static_cast<int>(std::clamp(h, 1.0, std::min<double>(most, kMaxSide)));
    if (std::memcmp(&origin, &origin_, sizeof origin) == 0 && std::memcmp(&inv, &inv_, sizeof inv) == 0 &&
        width == width_ && height == height_)
        return false;
    origin_ = origin;
    inv_ = inv;
    width_ = width;
    height_ = height;
    return true;
}

// Measures with cellSize_ rather than the widened inv_, so a reshape never changes an entry's
// kind. With cells of 2, a 4 by 6 box counts as (2 + 1) * (3 + 1) = 12.
BroadphaseGrid::Kind BroadphaseGrid::KindOf(const Wanted& w) const {
    if (!w.use) return kNone;
    const float inv = 1.0f / std::fmax(cellSize_, 1e-3f);
    const Aabb& b = w.cellBounds;
    const float across = ((b.max.x - b.min.x) * inv + 1) * ((b.max.z - b.min.z) * inv + 1);
    return across <= kMaxCells ? kSmall : kLarge;  // NaN-sized boxes are large
}

// The result is a shared list that a later call may overwrite. It is reused while the box falls in
// the same cells and no Commit has applied changes.
const std::vector<BroadphaseGrid::NearEntry>& BroadphaseGrid::Near(const Aabb& box) {
    const CellRange r = smallCount_ == 0 ? CellRange{} : RangeOf(box);
    if (nearValid_ && r == nearRange_) return near_;
    nearValid_ = true;
    nearRange_ = r;
    near_.clear();
    for (uint32_t l : large_) near_.push_back({l, wanted_[l].filed});
    if (nearSeen_.size() < entries_.size()) nearSeen_.resize(entries_.size(), 0);
    // A slot marked with the current stamp is already listed, so an entry spanning several cells
    // appears once. When the counter wraps to 0 the marks are wiped, or old ones could match
    // again.
    if (++nearStamp_ == 0) {
        std::fill(nearSeen_.begin(), nearSeen_.end(), 0);
        nearStamp_ = 1;
    }
    for (int z = r.z0; z <= r.z1; ++z)
        for (int x = r.x0; x <= r.x1; ++x)
            VisitCell(x, z, [this](uint32_t s) {
                if (nearSeen_[s] == nearStamp_) return;
                nearSeen_[s] = nearStamp_;
                near_.push_back({s, wanted_[s].filed});
            });
    return near_;
}

void BroadphaseGrid::Commit() {
    if (changed_.empty()) return;
    nearValid_ = false;
    // The extent stays while every small entry that changed was and stays strictly inside it: the
    // entries on its edges are where they were.
    auto inside = [this](const Aabb& b) {
        return b.min.x > extent_.min.x && b.min.z > extent_.min.z && b.max.x < extent_.max.x && b.max.z < extent_.max.z;
    };
    bool reshape = false;
    for (uint32_t slot : changed_) {
        Wanted& w = wanted_[slot];
        const Kind kind = KindOf(w);
        // Kept for the second pass below, which needs the old kind after kind_ is overwritten.
        w.was = kind_[slot];
        kind_[slot] = kind;
        reshape = reshape || (w.was == kSmall && !inside(w.filed)) || (kind == kSmall && !inside(w.cellBounds)) ||
                  ((w.was == kSmall) != (kind == kSmall));  // the count shapes the grid too
        // Only now, since the edge test above needs the box as last filed.
        w.filed = w.cellBounds;
        // The unsigned difference may wrap, but the sum still comes out right: 5 plus (0 - 1) is
        // 4.
        smallCount_ += static_cast<size_t>(kind == kSmall) - static_cast<size_t>(w.was == kSmall);
        if (w.was == kind) continue;
        if (w.was == kLarge) large_.erase(std::lower_bound(large_.begin(), large_.end(), slot));
        if (kind == kLarge) large_.insert(std::lower_bound(large_.begin(), large_.end(), slot), slot);
    }
    if (reshape && Reshape()) {
        // Another shape: every small entry is filed again, in rising slot order.
        cells_.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_));
        for (auto& cell : cells_) cell.clear();
        for (uint32_t i = 0; i < kind_.size(); ++i) {
            if (kind_[i] != kSmall) continue;
            const CellRange r = entries_[i].range = RangeOf(wanted_[i].cellBounds);
            // Rising slots make push_back enough to keep each cell sorted.
            for (int z = r.z0; z <= r.z1; ++z)
                for (int x = r.x0; x <= r.x1; ++x) cells_[static_cast<size_t>(z * width_ + x)].push_back(i);
        }
    } else {
        // The same shape: only entries whose cells changed move.
        for (uint32_t slot : changed_) {
            const bool small = kind_[slot] == kSmall, wasSmall = wanted_[slot].was == kSmall;
            CellRange& range = entries_[slot].range;
            const CellRange now = small ? RangeOf(wanted_[slot].cellBounds) : CellRange{};
            if (small && wasSmall && now == range) continue;
            // Takes the slot out by its old range before that is overwritten.
            if (wasSmall) Unfile(slot, range);
            range = now;
            if (small) File(slot, range);
        }
    }
    for (uint32_t slot : changed_) wanted_[slot].pending = false;
    changed_.clear();
}

// The index is the slot, and pairBounds, use and any layers need an entry for each cellBounds.
// Slots past the end are removed; without layers each entry gets the default Layers.
void BroadphaseGrid::Build(const std::vector<Aabb>& cellBounds, const std::vector<Aabb>& pairBounds,
                           const std::vector<uint8_t>& use, const std::vector<Layers>* layers) {
    for (uint32_t i = 0; i < cellBounds.size(); ++i) {
        if (use[i]) {
            Set(i, cellBounds[i], pairBounds[i], layers ? (*layers)[i] : Layers{});
        } else {
            Remove(i);
        }
    }
    for (auto i = static_cast<uint32_t>(cellBounds.size()); i < entries_.size(); ++i) Remove(i);
    Commit();
}

}  // namespace engine
