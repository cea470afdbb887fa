/*
 * The first frame schedules loadnewscene by name, which then loads the scene at index 1.
 */
#include "game/core/loader.hpp"

namespace qv {

void loader::describe(SchemaBuilder<loader>& b) {
    b.op("loadnewscene", &loader::loadnewscene);
}

void loader::onFirstFrame() {
    schedule("loadnewscene", 4);
}

void loader::loadnewscene() {
    runtime().loadScene(1);
}

}  // namespace qv
