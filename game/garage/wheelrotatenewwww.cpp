/*
 * Steps per frame rather than per second, so 36 frames make one revolution.
 */
#include "game/garage/wheelrotatenewwww.hpp"

namespace qv {

void wheelrotatenewwww::describe(SchemaBuilder<wheelrotatenewwww>&) {}

void wheelrotatenewwww::onFrame() {
    object().transform().rotate({0, 0, -10});
}

}  // namespace qv
