/*
 * Turns waypoint numbers into placed copies of a template. dropRun repeats dropFrom with a moving
 * range, dropFrom draws a number and makes it an index, and dropAtIndex looks the waypoint up and
 * creates the copy. A missing path, template or waypoint ends the work only after the draw, so the
 * stream advances all the same.
 */
#include "game/items/PickupDrop.hpp"

#include "engine/runtime.hpp"

namespace qv {

const GameObject* waypointAt(const GameObject* path, int index) {
    if (!path || index < 0) return nullptr;
    const auto& points = path->children();
    return static_cast<size_t>(index) < points.size() ? points[static_cast<size_t>(index)]
                                                      : nullptr;
}

void dropAtIndex(Runtime& rt, const GameObject* original, const GameObject* path, int index,
                 float dx, float dz) {
    const GameObject* point = waypointAt(path, index);
    if (!original || !point) return;
    const Transform& t = point->transform();
    const Vec3 at = t.position() + t.right() * dx + t.forward() * dz;
    rt.instantiate(*original, at, Quat{});
}

void dropFrom(Runtime& rt, Random& random, const GameObject* original, const GameObject* path,
              int low, int high, float dx) {
    // Range pairs hold waypoint numbers, one above the child's index.
    const int number = random.range(low, high + 1);
    // Number 1 becomes index 0; number 0 becomes -1, which names no waypoint.
    dropAtIndex(rt, original, path, number - 1, dx);
}

void dropRun(Runtime& rt, Random& random, const GameObject* original, const GameObject* path,
             int low, int high, int count, int step, float dx) {
    for (int k = 0; k < count; ++k)
        dropFrom(rt, random, original, path, low + k * step, high + k * step, dx);
}

float threeWay(Random& random, float side) {
    const float lanes[] = {0, -side, side};
    // The upper end is exclusive, so the index stays within 0 to 2.
    return lanes[random.range(0, 3)];
}

float twoWay(Random& random, float side) {
    return random.range(0, 2) == 0 ? -side : side;
}

}  // namespace qv
