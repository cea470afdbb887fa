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
    if (e.placed) unlink(id);
    e.range = r;
    e.placed = true;
    link(id);
}

// A moving body mostly keeps most of its columns: only those it leaves and enters change.
// The columns kept keep their slots; only those entered are looked up. A row of columns (one
// x) shares at most one run of z with the other range: the cells before and after it are the
// ones that change, and the run itself is copied across without testing each cell.
void SpatialGrid::move(int id, const Range& to) {
    Entry& e = entries_[id];
    const Range from = e.range;
    if (e.layout != layout_) findSlots(e);
    const int32_t fromDepth = from.hi[1] - from.lo[1] + 1;
    auto slotIn = [&](int32_t x, int32_t z) -> const uint32_t& {
        return e.slots[static_cast<size_t>((x - from.lo[0]) * fromDepth + (z - from.lo[1]))];
    };
    // The z that row x of `r` shares with `other`, from .first to .second; none past r's end.
    auto shared = [](const Range& r, const Range& other, int32_t x) {
        const int32_t lo = std::max(r.lo[1], other.lo[1]), hi = std::min(r.hi[1], other.hi[1]);
        const bool sharesRow = x >= other.lo[0] && x <= other.hi[0];
        return sharesRow && lo <= hi ? std::pair{lo, hi} : std::pair{r.hi[1] + 1, r.hi[1]};
    };
    for (int32_t x = from.lo[0]; x <= from.hi[0]; ++x) {
        const auto [keptLo, keptHi] = shared(from, to, x);
        for (int32_t z = from.lo[1]; z < keptLo; ++z) dropFrom(columns_[slotIn(x, z)].ids, id);
        for (int32_t z = keptHi + 1; z <= from.hi[1]; ++z)
            dropFrom(columns_[slotIn(x, z)].ids, id);
    }
    std::vector<uint32_t>& slots = scratchSlots_;
    slots.clear();
    const uint64_t layout = layout_;
    auto enter = [&](int32_t x, int32_t z) {
        const size_t slot = slotOrNew(key(x, z));
        columns_[slot].ids.push_back(id);
        slots.push_back(static_cast<uint32_t>(slot));
    };
    for (int32_t x = to.lo[0]; x <= to.hi[0]; ++x) {
        const auto [keptLo, keptHi] = shared(to, from, x);
        for (int32_t z = to.lo[1]; z < keptLo; ++z) enter(x, z);
        if (keptLo <= keptHi) {
            const uint32_t* kept = &slotIn(x, keptLo);
            slots.insert(slots.end(), kept, kept + (keptHi - keptLo + 1));
        }
        for (int32_t z = keptHi + 1; z <= to.hi[1]; ++z) enter(x, z);
    }
    e.range = to;
    e.slots.swap(slots);
    // A column made on the way may have grown the table and moved the others.
    if (layout != layout_) findSlots(e);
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
    findSlots(e);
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
