#include "platform/render/ui_cover.hpp"

#include <algorithm>

namespace qv::render {

namespace {
struct Rect {
    glm::vec2 lo, hi;
    bool inside(const Rect& outer) const {
        return lo.x >= outer.lo.x && lo.y >= outer.lo.y && hi.x <= outer.hi.x && hi.y <= outer.hi.y;
    }
};

// The part of the screen the quad draws: its rectangle cut to its clip.
Rect drawnRect(const UiQuad& q) {
    return {glm::max(q.position, glm::vec2(q.clip.x, q.clip.y)),
            glm::min(q.position + q.size, glm::vec2(q.clip.z, q.clip.w))};
}

bool paintsOver(const UiQuad& q) {
    const bool cutAway = q.fill != Fill::None && q.fillAmount < 1;
    return q.color.a >= 1 && q.texture.value == 0 && !q.alphaTexture && !cutAway;
}
}  // namespace

std::vector<bool> coveredQuads(const std::vector<UiQuad>& quads) {
    std::vector<bool> covered(quads.size(), false);
    std::vector<Rect> later;  // what the quads after the current one paint over
    for (size_t i = quads.size(); i-- > 0;) {
        const Rect r = drawnRect(quads[i]);
        covered[i] = std::any_of(later.begin(), later.end(),
                                 [&](const Rect& cover) { return r.inside(cover); });
        if (!covered[i] && paintsOver(quads[i])) later.push_back(r);
    }
    return covered;
}

}  // namespace qv::render
