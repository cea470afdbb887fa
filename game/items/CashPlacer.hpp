#pragma once
// What the three cash placers share: the templates they copy, the lap trigger, and the way a
// lap's layout is laid. Each placer holds its own layout; the side rows switch sides with the
// level's pattern ("CARS_PATTERN"), read as each row is laid.
#include <limits>
#include <vector>

#include "engine/random.hpp"
#include "engine/runtime.hpp"
#include "game/items/PickupDrop.hpp"
#include "game/race/LapCountManager.hpp"

namespace qv {

// One row of cash: every `step`th waypoint number from `first` to `last`. A middle row lies on
// the middle lane whatever the pattern; a side row takes `odd` or `even` by the pattern's
// parity, and `kNoRow` for a parity lays nothing.
struct CashRow {
    static constexpr float kNoRow = std::numeric_limits<float>::infinity();
    int first;
    int last;
    int step = 1;
    bool middle = true;
    float odd = 0;
    float even = 0;
};

inline constexpr CashRow sideRow(int first, int last, int step, float odd, float even) {
    return {first, last, step, false, odd, even};
}

struct CashLap {
    enum class Extra { None, Boost, SlowMotion };
    enum class Revive { None, Beside, Ahead };
    std::vector<CashRow> rows;
    Extra extra = Extra::None;
    int extraLow = 0, extraHigh = 0;  // waypoint numbers the boost or slow motion is drawn from
    Revive revive = Revive::None;
};

class CashPlacer : public Component {
public:
    Handle<GameObject> CashPack;
    Handle<GameObject> SlowMotionPack;
    Handle<GameObject> BoostPack;
    Handle<GameObject> RevivePack;
    Handle<GameObject> PathParent;
    Handle<LapCountManager> LCM;

    // The revive pickup's waypoint number and its shifts.
    static constexpr int kReviveWaypoint = 4;
    static constexpr float kReviveBeside = 14;
    static constexpr float kReviveAhead = 5;

    void InstantiateCashPackOnCenterLane(int low, int high) { drop(CashPack, low, high, 0); }
    void InstantiateCashPackOnLeftLane(int low, int high) { drop(CashPack, low, high, kSideLane); }
    void InstantiateCashPackOnRightLane(int low, int high) {
        drop(CashPack, low, high, -kSideLane);
    }
    void InstantiateBoostPackOnCenterLane(int low, int high) { drop(BoostPack, low, high, 0); }
    void InstantiateBoostPackOnLeftLane(int low, int high) {
        drop(BoostPack, low, high, kSideLane);
    }
    void InstantiateBoostPackOnRightLane(int low, int high) {
        drop(BoostPack, low, high, -kSideLane);
    }
    void InstantiateSlowMotionPackOnCenterLane(int low, int high) {
        drop(SlowMotionPack, low, high, 0);
    }
    void InstantiateSlowMotionPackOnLeftLane(int low, int high) {
        drop(SlowMotionPack, low, high, kSideLane);
    }
    void InstantiateSlowMotionPackOnRightLane(int low, int high) {
        drop(SlowMotionPack, low, high, -kSideLane);
    }
    void InstantiateRevivePackOnRightLane(int low, int high);
    void InstantiateRevivePackOnCenterLane(int low, int high);

    // Lays lap `lap`'s layout (1-based); laps the layout does not have lay nothing.
    void placeLap(int lap);

protected:
    template <class T>
    static void describePlacer(SchemaBuilder<T>& b) {
        b.field("CashPack", &T::CashPack)
            .field("SlowMotionPack", &T::SlowMotionPack)
            .field("BoostPack", &T::BoostPack)
            .field("RevivePack", &T::RevivePack)
            .field("PathParent", &T::PathParent)
            .field("LCM", &T::LCM);
    }
    virtual const std::vector<CashLap>& layout() const = 0;
    void lapTrigger();

private:
    std::vector<bool> once_;  // lap N's layout has been laid
    Random rng_;
    bool seeded_ = false;

    Random& draws();
    void drop(const Handle<GameObject>& original, int low, int high, float dx, float dz = 0);
    void lay(const CashRow& row);
    void layExtra(const CashLap& lap);
};

}  // namespace qv
