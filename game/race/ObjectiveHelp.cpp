/*
 * Freezes the game at the first frame and fills the help texts with the level's quotas, read from
 * the LapCounterObjectiveMode on "Lap Counter". DisableMe later hands over to the play screen.
 */
#include "game/race/ObjectiveHelp.hpp"

namespace qv {

void ObjectiveHelp::describe(SchemaBuilder<ObjectiveHelp>& b) {
    b.field("totalStr", &ObjectiveHelp::totalStr)
        .field("needStr", &ObjectiveHelp::needStr)
        .field("totalChks", &ObjectiveHelp::totalChks)
        .field("needChks", &ObjectiveHelp::needChks)
        .field("StarsText", &ObjectiveHelp::StarsText)
        .field("ChkPointsText", &ObjectiveHelp::ChkPointsText)
        .field("GamePlay", &ObjectiveHelp::GamePlay)
        .op("ObjHelp", &ObjectiveHelp::ObjHelp)
        .op("DisableMe", &ObjectiveHelp::DisableMe);
}

namespace {
template <class T>
T* componentAt(Runtime& rt, std::string_view path) {
    // A missing object and a missing component both give null, which leaves the handle empty and
    // its text untouched.
    GameObject* obj = rt.find(path);
    return obj ? obj->get<T>() : nullptr;
}
}  // namespace

void ObjectiveHelp::onFirstFrame() {
    Runtime& rt = runtime();
    rt.time.setTimeScale(0);
    LapCounterObjectiveMode* counter = componentAt<LapCounterObjectiveMode>(rt, "Lap Counter");
    // All four handles point to the same counter; ObjHelp reads through the two need handles only.
    totalStr = needStr = totalChks = needChks = counter;
    StarsText = componentAt<Text>(rt, "Canvas/Help/Stars");
    ChkPointsText = componentAt<Text>(rt, "Canvas/Help/CheckPoints");
    GamePlay = componentAt<GM>(rt, "GameManager");
    // Has to come last, since it reads the handles filled above.
    ObjHelp();
}

// Shows the needed count before the total, so needStars 3 of totalStars 5 reads "3 / 5".
void ObjectiveHelp::ObjHelp() {
    const LapCounterObjectiveMode* stars = needStr.get();
    const LapCounterObjectiveMode* chks = needChks.get();
    if (Text* t = StarsText.get(); t && stars)
        t->text = std::to_string(stars->needStars) + " / " + std::to_string(stars->totalStars);
    if (Text* t = ChkPointsText.get(); t && chks)
        t->text =
            std::to_string(chks->needCheckPoints) + " / " + std::to_string(chks->totalCheckPoints);
}

void ObjectiveHelp::DisableMe() {
    if (GM* gm = GamePlay.get()) gm->ShowPlayScreenObjects();
}

}  // namespace qv
