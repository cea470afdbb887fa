#include "engine/physics_grid.hpp"

#include <algorithm>
#include <cmath>

namespace qv {

namespace {
constexpr int64_t kMaxCellsPerEntry = 64;
constexpr int32_t kCellLimit = 1 << 20;  // keeps three coordinates within one 64-bit key

int32_t cellCoordinate(float v, float cellSize) {
    if (!std::isfinite(v)) return 0;
    const float c = std::floor(v / cellSize);
    return static_cast<int32_t>(clamp(c, -float(kCellLimit), float(kCellLimit - 1)));
}
}  // namespace

int64_t SpatialGrid::Range::cells() const {
    int64_t n = 1;
    for (int i = 0; i < 3; ++i) n *= std::max<int64_t>(0, int64_t(hi[i]) - lo[i] + 1);
    return n;
}

uint64_t SpatialGrid::key(int32_t x, int32_t y, int32_t z) {
    auto part = [](int32_t v) { return static_cast<uint64_t>(v + kCellLimit) & 0x1FFFFF; };
    return part(x) | (part(y) << 21) | (part(z) << 42);
}

SpatialGrid::Range SpatialGrid::rangeOf(const Aabb& b) const {
    Range r;
    const float lo[3] = {b.min.x, b.min.y, b.min.z}, hi[3] = {b.max.x, b.max.y, b.max.z};
    for (int i = 0; i < 3; ++i) {
        r.lo[i] = cellCoordinate(lo[i], cellSize_);
        r.hi[i] = cellCoordinate(hi[i], cellSize_);
    }
    return r;
}

void SpatialGrid::place(int id, const Aabb& bounds) {
    if (id >= static_cast<int>(entries_.size())) entries_.resize(static_cast<size_t>(id) + 1);
    Entry& e = entries_[id];
    const Range r = rangeOf(bounds);
    if (e.placed && r == e.range) return;  // the usual case: still in the same cells
    if (e.placed) unlink(id);
    e.range = r;
    e.placed = true;
    link(id);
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
        for (int32_t y = r.lo[1]; y <= r.hi[1]; ++y)
            for (int32_t z = r.lo[2]; z <= r.hi[2]; ++z) cells_[key(x, y, z)].push_back(id);
}

void SpatialGrid::unlink(int id) {
    const Entry& e = entries_[id];
    auto drop = [id](std::vector<int>& list) {
        const auto it = std::find(list.begin(), list.end(), id);
        if (it == list.end()) return;
        *it = list.back();
        list.pop_back();
    };
    if (e.oversized) {
        drop(oversized_);
        return;
    }
    const Range& r = e.range;
    for (int32_t x = r.lo[0]; x <= r.hi[0]; ++x)
        for (int32_t y = r.lo[1]; y <= r.hi[1]; ++y)
            for (int32_t z = r.lo[2]; z <= r.hi[2]; ++z) {
                const auto it = cells_.find(key(x, y, z));
                // Emptied cells stay: a body driving round a circuit comes back to them.
                if (it != cells_.end()) drop(it->second);
            }
}

}  // namespace qv
