/*
 * Turns by frame count, not elapsed time: 360 frames per revolution.
 */
#include "game/garage/wheelrotatenew.hpp"

namespace qv {

void wheelrotatenew::describe(SchemaBuilder<wheelrotatenew>&) {}

void wheelrotatenew::onFrame() {
    object().transform().rotate({0, 0, -1});
}

}  // namespace qv
