#pragma once
// The checkpoints label of an objective level: "<passed> out of <placed>".
#include "game/items/StarsCollectes.hpp"

namespace qv {

class CheckPoints : public ComponentOf<CheckPoints> {
public:
    static constexpr std::string_view kTypeName = "CheckPoints";
    static void describe(SchemaBuilder<CheckPoints>& b);

    Handle<GameObject> ChkPoints;
    Handle<LapCounterObjectiveMode> total;

    void onFirstFrame() override;
    void onFrame() override;
};

}  // namespace qv
