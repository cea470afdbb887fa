/*
 * The countdown is taken from the local clock every frame, not counted down, so it cannot drift.
 */
#include "game/daily/demaining_time.hpp"

#include <string>

#include "engine/platform_services.hpp"
#include "engine/ui.hpp"

namespace qv {

void demaining_time::describe(SchemaBuilder<demaining_time>& b) {
    b.field("h", &demaining_time::h).field("m", &demaining_time::m).field("s", &demaining_time::s);
}

void demaining_time::onFrame() {
    const LocalDateTime now = platform(runtime()).now();
    // At 21:30:15 this leaves 8985 seconds, shown as "2 : 29 : 45"; midnight itself shows "24 : 0
    // : 0".
    const int left = 24 * 3600 - (now.hour * 3600 + now.minute * 60 + now.second);
    h = left / 3600;
    m = left / 60 % 60;
    s = left % 60;
    if (Text* text = object().get<Text>())
        text->text = std::to_string(h) + " : " + std::to_string(m) + " : " + std::to_string(s);
}

}  // namespace qv
