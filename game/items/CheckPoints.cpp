/*
 * While the objective counter found on the first frame is there, every frame rewrites the label
 * from the stored count and that counter's total.
 */
#include "game/items/CheckPoints.hpp"

namespace qv {

void CheckPoints::describe(SchemaBuilder<CheckPoints>& b) {
    b.field("ChkPoints", &CheckPoints::ChkPoints).field("total", &CheckPoints::total);
}

void CheckPoints::onFirstFrame() {
    total = objectiveCounter(runtime());
    ChkPoints = &object();
}

void CheckPoints::onFrame() {
    if (const LapCounterObjectiveMode* t = total.get())
        writeOutOf(ChkPoints, runtime().store.getInt("CheckPoints"), t->totalCheckPoints);
}

}  // namespace qv
