#pragma once
// The broad phase: a uniform grid of square columns over the ground plane (x and z), hashed by
// their coordinates. Each entry sits in every column its bounds touch, so a query costs the
// entries near it, not all of them. Circuits are flat: dividing by height as well would only
// add lookups. An entry that would fill too many columns (a ground plane) is kept in one list
// that every query visits instead.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/physics_geometry.hpp"

namespace qv {

class SpatialGrid {
public:
    explicit SpatialGrid(float cellSize = 4) : inverseCellSize_(1 / cellSize) {}

    void place(int id, const Aabb& bounds);  // inserts, or moves an entry already placed
    void remove(int id);
    bool contains(int id) const {
        return id >= 0 && id < static_cast<int>(entries_.size()) && entries_[id].placed;
    }

    // Calls visit(otherId) once for every other entry sharing a column with `bounds`.
    template <class Visit>
    void query(const Aabb& bounds, int self, Visit&& visit) {
        visitRange(rangeOf(bounds), self, visit);
    }
    // The same for the bounds `self` was last placed with, whose columns are already known.
    template <class Visit>
    void queryPlaced(int self, Visit&& visit) {
        Entry& e = entries_[self];
        if (e.oversized) return visitRange(e.range, self, visit);
        if (e.layout != layout_) findSlots(e);
        ++mark_;
        for (const int id : oversized_)
            if (visitOnce(id, self)) visit(id);
        // The same columns in the same order as a query with the range, straight from the slots.
        for (const uint32_t slot : e.slots)
            for (const int id : columns_[slot].ids)
                if (visitOnce(id, self)) visit(id);
    }

private:
    struct Range {
        int32_t lo[2] = {0, 0};  // x, z
        int32_t hi[2] = {-1, -1};
        bool operator==(const Range&) const = default;
        int64_t cells() const {
            return std::max<int64_t>(0, int64_t(hi[0]) - lo[0] + 1) *
                   std::max<int64_t>(0, int64_t(hi[1]) - lo[1] + 1);
        }
        bool contains(int32_t x, int32_t z) const {
            return x >= lo[0] && x <= hi[0] && z >= lo[1] && z <= hi[1];
        }
    };
    struct Entry {
        Range range;
        bool placed = false;
        bool oversized = false;
        uint32_t mark = 0;
        // The slots of the columns of `range`, x by x and z by z within each x, as of the
        // table's `layout`: every column in the range holds the entry, so each is in the table,
        // and a look round from the entry's own place needs no look-ups until the table grows.
        std::vector<uint32_t> slots;
        uint64_t layout = 0;
    };

    Range rangeOf(const Aabb& b) const;
    void link(int id);
    void unlink(int id);
    void move(int id, const Range& to);
    bool visitOnce(int id, int self);
    static uint64_t key(int32_t x, int32_t z) {
        return (uint64_t(uint32_t(x)) << 32) | uint32_t(z);
    }
    template <class Visit>
    void visitRange(const Range& r, int self, Visit&& visit);

    // The columns in use, by key, in an open-addressed table (a power of two of slots, probed
    // in turn): a look-up is a multiply and a compare or two, where a node-based map divides
    // and chases pointers. Columns are never taken out, so there are no tombstones.
    struct Column {
        uint64_t key = 0;
        bool used = false;
        std::vector<int> ids;
    };
    std::vector<int>* column(uint64_t key);  // nullptr where no entry ever was
    static constexpr size_t kNoSlot = ~size_t{0};
    size_t slotHolding(uint64_t key) const;  // kNoSlot where no entry ever was
    std::vector<int>& columnOrNew(uint64_t key);
    size_t slotOf(uint64_t key) const;
    void grow();
    size_t slotOrNew(uint64_t key);
    void findSlots(Entry& e);

    float inverseCellSize_;
    std::vector<Column> columns_;
    size_t columnsUsed_ = 0;
    std::vector<Entry> entries_;
    std::vector<int> oversized_;
    uint32_t mark_ = 0;
    uint64_t layout_ = 1;  // moves on whenever the table grows and its columns change slots
    std::vector<uint32_t> scratchSlots_;
};

template <class Visit>
void SpatialGrid::visitRange(const Range& r, int self, Visit&& visit) {
    ++mark_;
    for (const int id : oversized_)
        if (visitOnce(id, self)) visit(id);
    if (r.cells() > 512) {
        // Cheaper to look at every entry than at this many columns.
        for (int id = 0; id < static_cast<int>(entries_.size()); ++id)
            if (entries_[id].placed && visitOnce(id, self)) visit(id);
        return;
    }
    for (int32_t x = r.lo[0]; x <= r.hi[0]; ++x)
        for (int32_t z = r.lo[1]; z <= r.hi[1]; ++z) {
            const std::vector<int>* ids = column(key(x, z));
            if (!ids) continue;
            // A visit may not change the grid, so the column's list stays as it is.
            for (const int id : *ids)
                if (visitOnce(id, self)) visit(id);
        }
}

inline size_t SpatialGrid::slotOf(uint64_t k) const {
    return static_cast<size_t>((k * 0x9E3779B97F4A7C15ull) >> 32) & (columns_.size() - 1);
}

inline size_t SpatialGrid::slotHolding(uint64_t k) const {
    if (columns_.empty()) return kNoSlot;
    for (size_t i = slotOf(k);; i = (i + 1) & (columns_.size() - 1)) {
        const Column& c = columns_[i];
        if (!c.used) return kNoSlot;
        if (c.key == k) return i;
    }
}

inline std::vector<int>* SpatialGrid::column(uint64_t k) {
    const size_t i = slotHolding(k);
    return i == kNoSlot ? nullptr : &columns_[i].ids;
}

inline bool SpatialGrid::visitOnce(int id, int self) {
    Entry& e = entries_[id];
    if (id == self || e.mark == mark_) return false;
    e.mark = mark_;
    return true;
}

}  // namespace qv
