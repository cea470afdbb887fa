/*
 * Bounds the part of the screen whose view rays rise. Ray height is linear across the screen, so
 * that part is a convex polygon, and its corners are the screen corners that look up and the
 * points where the horizon crosses an edge.
 */
#include "platform/render/sky_extent.hpp"

#include <algorithm>
#include <cmath>

namespace qv::render {

PixelRect skyRect(const Camera& camera, int width, int height) {
    if (width <= 0 || height <= 0) return {};
    // A point (sx, sy) of the screen, -1..1 each way, looks along
    // rotation * (sx * tanX, sy * tanY, 1); its height is linear in sx and sy.
    const float tanY = std::tan(glm::radians(camera.fovY) * 0.5f);
    const float tanX = tanY * static_cast<float>(width) / static_cast<float>(height);
    const glm::mat3 r = glm::mat3_cast(camera.rotation);
    const glm::vec3 rise(r[0].y * tanX, r[1].y * tanY, r[2].y);
    auto up = [&](glm::vec2 p) { return rise.x * p.x + rise.y * p.y + rise.z; };
    const glm::vec2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    // Starts inside out, beyond the -1..1 range, so lo stays above hi if no point is taken.
    glm::vec2 lo(2), hi(-2);
    auto take = [&](glm::vec2 p) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    };
    for (int i = 0; i < 4; ++i) {
        const glm::vec2 a = corners[i], b = corners[(i + 1) % 4];
        const float ua = up(a), ub = up(b);
        if (ua > 0) take(a);
        // Heights of 1 and -3 put the crossing a quarter of the way from a to b.
        if ((ua > 0) != (ub > 0))
            take(glm::mix(a, b, ua / (ua - ub)));  // where the horizon crosses
    }
    if (hi.x < lo.x) return {};
    const auto pixel = [](float ndc, int size) {
        return (ndc + 1) * 0.5f * static_cast<float>(size);
    };
    // The spare pixel is added before clamping, so the rectangle stays on screen.
    const int x0 = std::max(static_cast<int>(std::floor(pixel(lo.x, width))) - 1, 0);
    const int y0 = std::max(static_cast<int>(std::floor(pixel(lo.y, height))) - 1, 0);
    const int x1 = std::min(static_cast<int>(std::ceil(pixel(hi.x, width))) + 1, width);
    const int y1 = std::min(static_cast<int>(std::ceil(pixel(hi.y, height))) + 1, height);
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace qv::render
