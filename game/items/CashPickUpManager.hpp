#pragma once
// The six-lap cash placer: rows of cash every lap, a boost pickup on lap 3 and a revive pickup
// on lap 4.
#include "game/items/CashPlacer.hpp"

namespace qv {

class CashPickUpManager : public ComponentOf<CashPickUpManager, CashPlacer> {
public:
    static constexpr std::string_view kTypeName = "CashPickUpManager";
    static void describe(SchemaBuilder<CashPickUpManager>& b) { describePlacer(b); }

    void onFrame() override { lapTrigger(); }

protected:
    const std::vector<CashLap>& layout() const override;
};

}  // namespace qv
