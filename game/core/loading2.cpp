/*
 * The first frame starts the load, and every frame hands loading_obj to showLoadReadout, which
 * prints the percentage and empties the handle when the load is done. From then on the text is
 * left as it stands.
 */
#include "game/core/loading2.hpp"

#include "game/core/SceneLoadReadout.hpp"

namespace qv {

void loading2::describe(SchemaBuilder<loading2>& b) {
    b.readOnly("loading_obj", "async load",
               [](const loading2& l) {
                   // With no load pending there is no progress to report, so the schema gets an
                   // empty Value.
                   return l.loading_obj ? Value(l.loading_obj->progress()) : Value{};
               })
        .field("levelName", &loading2::levelName)
        .field("LoadinText", &loading2::LoadinText)
        .field("LoadinBar", &loading2::LoadinBar)
        .field("XScaleValue", &loading2::XScaleValue)
        .field("YScaleValue", &loading2::YScaleValue)
        .field("ZScaleValue", &loading2::ZScaleValue)
        .field("Testing", &loading2::Testing)
        .op("start_game", &loading2::start_game);
}

void loading2::onFirstFrame() {
    start_game();
}

void loading2::onFrame() {
    showLoadReadout(loading_obj, LoadinText.get(), "LOADING ", " %");
}

void loading2::start_game() {
    loading_obj = runtime().loadSceneAsync(levelName);
}

}  // namespace qv
