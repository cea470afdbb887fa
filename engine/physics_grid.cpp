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
    // A max corner past the limit has become cell 0; std::max keeps the range from turning inside
    // out.
    r.hi[0] = std::max(r.lo[0], cellCoordinate(b.max.x, inverseCellSize_));
    r.hi[1] = std::max(r.lo[1], cellCoordinate(b.max.z, inverseCellSize_));
    return r;
}

size_t SpatialGrid::slotOrNew(uint64_t k) {
    if (const size_t held = slotHolding(k); held != kNoSlot) return held;
    // At most half full, so a probe soon meets an empty slot.
    if (2 * (columnsUsed_ + 1) > columns_.size()) grow();
    size_t i = slotOf(k);
    while (columns_[i].used) i = (i + 1) & (columns_.size() - 1);
    Column& c = columns_[i];
    c.used = true;
    c.key = k;
    ++columnsUsed_;
    return i;
}

std::vector<int>& SpatialGrid::columnOrNew(uint64_t k) {
    return columns_[slotOrNew(k)].ids;
}

void SpatialGrid::findSlots(Entry& e) {
    e.slots.clear();
    const Range& r = e.range;
    for (int32_t x = r.lo[0]; x <= r.hi[0]; ++x)
        for (int32_t z = r.lo[1]; z <= r.hi[1]; ++z)
            e.slots.push_back(static_cast<uint32_t>(slotOrNew(key(x, z))));
    e.layout = layout_;
}

void SpatialGrid::grow() {
    ++layout_;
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
    // Must come before e.range is overwritten, since unlink() walks the old range.
    if (e.placed) unlink(id);
    e.range = r;
    e.placed = true;
    link(id);
}

namespace {
// Takes the first `id` out of a column, the column's last entry taking its place.
[[gnu::always_inline]] inline void dropOnce(std::vector<int>& list, int id) {
    int* const ids = list.data();
    const size_t n = list.size();
    for (size_t i = 0; i < n; ++i)
        if (ids[i] == id) {
            ids[i] = ids[n - 1];
            list.pop_back();
            return;
        }
}
}  // namespace

// A moving body mostly keeps most of its columns: only those it leaves and enters change.
// The columns kept keep their slots; only those entered are looked up. The two ranges share
// one block of columns, a run of x by a run of z: in a row of that block the cells before and
// after the run are the ones that change, and the run itself is copied across untested; the
// other rows change whole. Each column changes on its own, so the order the columns are
// visited in is free; a column is only ever made in the order a walk over `to` meets it.
void SpatialGrid::move(int id, const Range& to) {
    Entry& e = entries_[id];
    if (e.layout != layout_) findSlots(e);
    const Range from = e.range;
    const int32_t zLo = std::max(from.lo[1], to.lo[1]), zHi = std::min(from.hi[1], to.hi[1]);
    int32_t xLo = std::max(from.lo[0], to.lo[0]), xHi = std::min(from.hi[0], to.hi[0]);
    if (zLo > zHi) xLo = 1, xHi = 0;  // no rows shared

    const int32_t fromDepth = from.hi[1] - from.lo[1] + 1;
    const int32_t keptFrom = zLo - from.lo[1], keptPast = zHi + 1 - from.lo[1];
    Column* const cols = columns_.data();
    const uint32_t* row = e.slots.data();
    for (int32_t x = from.lo[0]; x <= from.hi[0]; ++x, row += fromDepth) {
        const bool sharesRow = x >= xLo && x <= xHi;
        const int32_t before = sharesRow ? keptFrom : fromDepth;
        const int32_t after = sharesRow ? keptPast : fromDepth;
        for (int32_t k = 0; k < before; ++k) dropOnce(cols[row[k]].ids, id);
        for (int32_t k = after; k < fromDepth; ++k) dropOnce(cols[row[k]].ids, id);
    }

    std::vector<uint32_t>& slots = scratchSlots_;
    slots.resize(static_cast<size_t>(to.cells()));
    uint32_t* out = slots.data();
    const uint64_t layout = layout_;
    auto enter = [&](int32_t x, int32_t z) {
        const uint64_t k = key(x, z);
        size_t slot = slotHolding(k);
        if (slot == kNoSlot) slot = slotOrNew(k);  // a new column, perhaps a bigger table
        columns_[slot].ids.push_back(id);
        *out++ = static_cast<uint32_t>(slot);
    };
    for (int32_t x = to.lo[0]; x <= to.hi[0]; ++x) {
        if (!(x >= xLo && x <= xHi)) {
            for (int32_t z = to.lo[1]; z <= to.hi[1]; ++z) enter(x, z);
            continue;
        }
        for (int32_t z = to.lo[1]; z < zLo; ++z) enter(x, z);
        const uint32_t* kept = e.slots.data() + (x - from.lo[0]) * fromDepth + keptFrom;
        for (int32_t z = zLo; z <= zHi; ++z) *out++ = *kept++;
        for (int32_t z = zHi + 1; z <= to.hi[1]; ++z) enter(x, z);
    }
    e.range = to;
    e.slots.swap(slots);
    // A column made on the way may have grown the table and moved the others.
    if (layout != layout_) findSlots(e);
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
    findSlots(e);
}

void SpatialGrid::unlink(int id) {
    const Entry& e = entries_[id];
    if (e.oversized) {
        dropOnce(oversized_, id);
        return;
    }
    const Range& r = e.range;
    for (int32_t x = r.lo[0]; x <= r.hi[0]; ++x)
        for (int32_t z = r.lo[1]; z <= r.hi[1]; ++z) {
            // Emptied columns stay: a body driving round a circuit comes back to them.
            if (std::vector<int>* ids = column(key(x, z))) dropOnce(*ids, id);
        }
}

}  // namespace qv
