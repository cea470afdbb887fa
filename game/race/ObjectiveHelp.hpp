#pragma once
// The help panel at "Canvas/Help" of an objective level: it states the quota with play frozen,
// and its button starts the run.
#include "engine/runtime.hpp"
#include "engine/ui.hpp"
#include "game/core/GM.hpp"
#include "game/race/LapCounterObjectiveMode.hpp"

namespace qv {

class ObjectiveHelp : public ComponentOf<ObjectiveHelp> {
public:
    static constexpr std::string_view kTypeName = "ObjectiveHelp";
    static void describe(SchemaBuilder<ObjectiveHelp>& b);

    Handle<LapCounterObjectiveMode> totalStr, needStr, totalChks, needChks;
    Handle<Text> StarsText;
    Handle<Text> ChkPointsText;
    Handle<GM> GamePlay;

    void onFirstFrame() override;

    void ObjHelp();
    void DisableMe();
};

}  // namespace qv
