#include "engine/physics_grid.hpp"

#include <algorithm>
#include <cmath>

namespace qv {

namespace {
constexpr int64_t kMaxCellsPerEntry = 256;
constexpr float kCellLimit = 1 << 30;  // far beyond any circuit, and within 32 bits

// The floor of v / cell size, 0 beyond the limit (and for NaN). The floor of x lies strictly
// within the limits, which are whole numbers far apart from the floats' step there, exactly
// when x does; inside them a truncation to an integer, one less for a negative x with a
// fraction, is that floor without a call.
int32_t cellCoordinate(float v, float inverseCellSize) {
    const float x = v * inverseCellSize;
    if (!(x > -kCellLimit && x < kCellLimit)) return 0;
    const int32_t t = static_cast<int32_t>(x);
    return static_cast<float>(t) > x ? t - 1 : t;
}
}  // namespace

SpatialGrid::Range SpatialGrid::rangeOf(const Aabb& b) const {
    Range r;
    r.lo[0] = cellCoordinate(b.min.x, inverseCellSize_);
    r.lo[1] = cellCoordinate(b.min.z, inverseCellSize_);
    r.hi[0] = std::max(r.lo[0], cellCoordinate(b.max.x, inverseCellSize_));
    r.hi[1] = std::max(r.lo[1], cellCoordinate(b.max.z, inverseCellSize_));
    return r;
}

std::vector<int>& SpatialGrid::columnOrNew(uint64_t k) {
    if (std::vector<int>* ids = column(k)) return *ids;
    // At most half full, so a probe soon meets an empty slot.
    if (2 * (columnsUsed_ + 1) > columns_.size()) grow();
    size_t i = slotOf(k);
    while (columns_[i].used) i = (i + 1) & (columns_.size() - 1);
    Column& c = columns_[i];
    c.used = true;
    c.key = k;
    ++columnsUsed_;
    return c.ids;
}

void SpatialGrid::grow() {
    std::vector<Column> old = std::move(columns_);
    columns_.clear();
    columns_.resize(old.empty() ? 64 : old.size() * 2);
    for (Column& c : old) {
        if (!c.used) continue;
        size_t i = slotOf(c.key);
        while (columns_[i].used) i = (i + 1) & (columns_.size() - 1);
        columns_[i] = std::move(c);
    }
}

void SpatialGrid::place(int id, const Aabb& bounds) {
    if (id >= static_cast<int>(entries_.size())) entries_.resize(static_cast<size_t>(id) + 1);
    Entry& e = entries_[id];
    const Range r = rangeOf(bounds);
    if (e.placed && r == e.range) return;  // the usual case: still in the same cells
    if (e.placed && !e.oversized && r.cells() <= kMaxCellsPerEntry) return move(id, r);
    if (e.placed) unlink(id);
    e.range = r;
    e.placed = true;
    link(id);
}

// A moving body mostly keeps most of its columns: only those it leaves and enters change.
void SpatialGrid::move(int id, const Range& to) {
    Entry& e = entries_[id];
    const Range from = e.range;
    for (int32_t x = from.lo[0]; x <= from.hi[0]; ++x)
        for (int32_t z = from.lo[1]; z <= from.hi[1]; ++z) {
            if (to.contains(x, z)) continue;
            if (std::vector<int>* ids = column(key(x, z))) dropFrom(*ids, id);
        }
    for (int32_t x = to.lo[0]; x <= to.hi[0]; ++x)
        for (int32_t z = to.lo[1]; z <= to.hi[1]; ++z)
            if (!from.contains(x, z)) columnOrNew(key(x, z)).push_back(id);
    e.range = to;
}

void SpatialGrid::dropFrom(std::vector<int>& list, int id) {
    const auto it = std::find(list.begin(), list.end(), id);
    if (it == list.end()) return;
    *it = list.back();
    list.pop_back();
}

void SpatialGrid::remove(int id) {
    if (!contains(id)) return;
    unlink(id);
    entries_[id].placed = false;
}

void SpatialGrid::link(int id) {
    Entry& e = entries_[id];
    e.oversized = e.range.cells() > kMaxCellsPerEntry;
    if (e.oversized) {
        oversized_.push_back(id);
        return;
    }
    const Range& r = e.range;
    for (int32_t x = r.lo[0]; x <= r.hi[0]; ++x)
        for (int32_t z = r.lo[1]; z <= r.hi[1]; ++z) columnOrNew(key(x, z)).push_back(id);
}

void SpatialGrid::unlink(int id) {
    const Entry& e = entries_[id];
    if (e.oversized) {
        dropFrom(oversized_, id);
        return;
    }
    const Range& r = e.range;
    for (int32_t x = r.lo[0]; x <= r.hi[0]; ++x)
        for (int32_t z = r.lo[1]; z <= r.hi[1]; ++z) {
            // Emptied columns stay: a body driving round a circuit comes back to them.
            if (std::vector<int>* ids = column(key(x, z))) dropFrom(*ids, id);
        }
}

}  // namespace qv
