/*
 * Matches the stored reason exactly against three known strings each frame; an unknown reason
 * leaves the text as it was.
 */
#include "game/core/FailManager.hpp"

namespace qv {

void FailManager::onFrame() {
    Text* text = TextFeild.get();
    if (!text) return;
    const std::string reason = runtime().store.getString("LEVEL_FAILED_REASON", "No Reason");
    if (reason == "No Reason")
        text->text = "...";
    else if (reason == "Fuel Ended")
        text->text = "OUT OF FUEL!";
    else if (reason == "Destroyed")
        text->text = "CRASHED!";
}

}  // namespace qv
