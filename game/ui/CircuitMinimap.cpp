/*
 * Fits the circuit to the map once, then only moves dots. The first frame takes the bounds of the
 * waypoints, derives a centre and a scale from them, and creates the outline marks and car dots as
 * children of this object. From then on onFrame passes car positions through toMap. A scale of 0
 * means the layout has not been done, and onFrame then does nothing.
 */
#include "game/ui/CircuitMinimap.hpp"

#include <algorithm>
#include <cmath>

namespace qv {

void CircuitMinimap::describe(SchemaBuilder<CircuitMinimap>& b) {
    b.field("Path", &CircuitMinimap::Path)
        .field("Player", &CircuitMinimap::Player)
        .field("OpponentTag", &CircuitMinimap::OpponentTag)
        .field("OutlineMarks", &CircuitMinimap::OutlineMarks);
}

GameObject& CircuitMinimap::dot(const std::string& name, float size, Color color) {
    GameObject& d = runtime().createObject(name, &object());
    auto& rect = d.add<RectTransform>();
    rect.sizeDelta = {size, size};
    auto& img = d.add<Image>();
    img.color = color;
    img.sprite = "dot";
    // Keeps the dots from catching touches meant for what lies under them.
    img.raycastTarget = false;
    return d;
}

// Needs the centre and scale from onFirstFrame; until then every position maps to zero. The y of
// centre_ holds a world z.
Vec2 CircuitMinimap::toMap(Vec3 world) const {
    // The map looks down on the circuit with +z up the screen.
    return {(world.x - centre_.x) * scale_.x, (world.z - centre_.y) * scale_.y};
}

void CircuitMinimap::onFirstFrame() {
    const GameObject* path = Path.get();
    const auto* rect = object().get<RectTransform>();
    if (!path || path->children().empty() || !rect) return;
    std::vector<Vec3> points;
    for (const GameObject* w : path->children()) points.push_back(w->transform().position());
    float minX = points[0].x, maxX = minX, minZ = points[0].z, maxZ = minZ;
    for (const Vec3& p : points) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minZ = std::min(minZ, p.z);
        maxZ = std::max(maxZ, p.z);
    }
    centre_ = {(minX + maxX) * 0.5f, (minZ + maxZ) * 0.5f};
    const Vec2 room = rect->sizeDelta * 0.84f;  // a margin for the dots at the edge
    // One scale serves both axes, the smaller of the two, so the circuit keeps its shape and fits
    // both ways. For a 400 by 200 circuit on a 200 by 200 map, room is 168 each way and s =
    // min(0.42, 0.84) = 0.42. The floor of 1 avoids dividing by zero when the waypoints lie on a
    // line.
    const float s =
        std::min(room.x / std::max(maxX - minX, 1.0f), room.y / std::max(maxZ - minZ, 1.0f));
    scale_ = {s, s};

    const int marks = std::max(OutlineMarks, 8);
    for (int i = 0; i < marks; ++i) {
        // Evenly along the waypoints, which lie close together on every circuit.
        const float t =
            static_cast<float>(i) * static_cast<float>(points.size()) / static_cast<float>(marks);
        // With 36 waypoints and 72 marks, mark 3 has t = 1.5 and sits halfway between points 1 and
        // 2. Mark 71 has t = 35.5, and b wraps to 0, which closes the loop.
        const size_t a = static_cast<size_t>(t) % points.size(), b = (a + 1) % points.size();
        const float f = t - std::floor(t);
        const Vec3 p = points[a] + (points[b] - points[a]) * f;
        GameObject& m = dot("Outline" + std::to_string(i), 8, {0.85f, 0.88f, 0.95f, 0.9f});
        m.get<RectTransform>()->anchoredPosition = toMap(p);
    }
    // Collected once, so an opponent that appears later gets no dot. Both vectors grow together:
    // index i is the same car in each.
    for (GameObject* o : runtime().findAllWithTag(OpponentTag)) {
        opponents_.emplace_back(o);
        opponentDots_.emplace_back(
            &dot("Opponent" + std::to_string(opponentDots_.size()), 12, {0.95f, 0.3f, 0.25f, 1}));
    }
    playerDot_ = &dot("PlayerDot", 16, {0.3f, 0.95f, 0.4f, 1});
    // Places the car dots at once instead of leaving them at the centre until the next frame.
    onFrame();
}

void CircuitMinimap::onFrame() {
    if (scale_.x == 0) return;
    if (GameObject* d = playerDot_.get(); d && Player)
        d->get<RectTransform>()->anchoredPosition = toMap(Player->transform().position());
    for (size_t i = 0; i < opponentDots_.size(); ++i) {
        GameObject* d = opponentDots_[i].get();
        const GameObject* car = opponents_[i].get();
        if (!d) continue;
        // A car that is gone or inactive hides its dot, and the dot returns if the car becomes
        // active again.
        const bool shown = car && car->activeInHierarchy();
        if (d->activeSelf() != shown) d->setActive(shown);
        if (shown) d->get<RectTransform>()->anchoredPosition = toMap(car->transform().position());
    }
}

}  // namespace qv
