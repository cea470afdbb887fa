#pragma once
// The four-lap cash placer: rows of cash every lap, a slow-motion pickup and a revive pickup
// on lap 2.
#include "game/items/CashPlacer.hpp"

namespace qv {

class CashPickUpManager0 : public ComponentOf<CashPickUpManager0, CashPlacer> {
public:
    static constexpr std::string_view kTypeName = "CashPickUpManager0";
    static void describe(SchemaBuilder<CashPickUpManager0>& b) { describePlacer(b); }

    void onFrame() override { lapTrigger(); }

protected:
    const std::vector<CashLap>& layout() const override;
};

}  // namespace qv
