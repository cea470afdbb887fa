/*
 * Copies the star template onto the listed waypoints once, on the first frame; without the path or
 * the template no star is laid.
 */
#include "game/items/ChkPointsStarsPickUp.hpp"

namespace qv {

void ChkPointsStarsPickUp::describe(SchemaBuilder<ChkPointsStarsPickUp>& b) {
    b.field("Stars", &ChkPointsStarsPickUp::Stars)
        .field("PathParent", &ChkPointsStarsPickUp::PathParent)
        .field("StarsPoint", &ChkPointsStarsPickUp::StarsPoint);
}

void ChkPointsStarsPickUp::onFirstFrame() {
    Runtime& rt = runtime();
    PathParent = rt.find("Waypoint Manager/Player");
    const GameObject* path = PathParent.get();
    const GameObject* star = Stars.get();
    if (!path || !star) return;
    const auto& waypoints = path->children();
    for (const int index : StarsPoint) {
        // A star beyond the circuit has nowhere to stand.
        if (index < 0 || static_cast<size_t>(index) >= waypoints.size()) continue;
        // Only x is shifted, so y and z stay the waypoint's: at x = 100 a star lands between 85
        // and 114. An index listed twice gives two stars, each with its own draw.
        Vec3 at = waypoints[static_cast<size_t>(index)]->transform().position();
        at.x += static_cast<float>(rt.random.range(kSpreadLow, kSpreadHigh));
        GameObject& copy = rt.instantiate(*star, at, Quat{});
        copy.setActive(true);
    }
}

}  // namespace qv
