/*
 * Copies the stored revive count into the text every frame, so a change shows without any
 * notification.
 */
#include "game/car/ShowReviveNumbers.hpp"

#include <string>

namespace qv {

void ShowReviveNumbers::describe(SchemaBuilder<ShowReviveNumbers>& b) {
    b.field("MyText", &ShowReviveNumbers::MyText);
}

void ShowReviveNumbers::onFrame() {
    if (Text* t = MyText.get())
        t->text = std::to_string(runtime().store.getInt("REVIVE_PICKUP_NUMBERS", 0));
}

}  // namespace qv
