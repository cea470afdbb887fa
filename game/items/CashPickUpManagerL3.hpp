#pragma once
// The eight-lap cash placer: rows of cash every lap, a boost or slow-motion pickup every lap and
// a revive pickup on lap 4.
#include "game/items/CashPlacer.hpp"

namespace qv {

class CashPickUpManagerL3 : public ComponentOf<CashPickUpManagerL3, CashPlacer> {
public:
    static constexpr std::string_view kTypeName = "CashPickUpManagerL3";
    static void describe(SchemaBuilder<CashPickUpManagerL3>& b) { describePlacer(b); }

    void onFrame() override { lapTrigger(); }

protected:
    const std::vector<CashLap>& layout() const override;
};

}  // namespace qv
