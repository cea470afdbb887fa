/*
 * Paints the UI's pictures from signed distance shapes and packs them into one texture. Small
 * functions build and combine shapes; a Painting lays them down in colour, later fills over
 * earlier ones; paintPictures gathers the finished pictures. packPictures then places them on
 * shelves in an atlas, and uploadPictures gives the renderer that atlas and returns where each
 * name lies in it. paintSurfaceDetail stands apart: it fills four channels with noise and does not
 * go through Painting or the atlas. Coordinates are in units of a picture's shorter side, so a
 * wide picture runs past 1 across.
 */
#include "platform/render/pictures.hpp"

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/render/renderer.hpp"
#include "platform/render/tiling_noise.hpp"

namespace qv::render {

namespace {

using glm::vec2;
using glm::vec4;

// Shapes are signed distances in the picture's unit square (0..1 across, y down): negative
// inside. Painting turns a distance into anti-aliased coverage one pixel wide.
using Shape = std::function<float(vec2)>;

Shape circle(vec2 c, float r) {
    return [=](vec2 p) { return glm::length(p - c) - r; };
}
// `half` is half the full size, rounding included: the box is shrunk by `round`, measured, then
// grown back by it. The first term is the distance outside, the second the depth inside; one of
// them is zero at each point.
Shape box(vec2 c, vec2 half, float round = 0) {
    return [=](vec2 p) {
        const vec2 q = glm::abs(p - c) - half + vec2(round);
        return glm::length(glm::max(q, vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - round;
    };
}
// h is how far along a to b the nearest point lies, held to 0..1 so the ends come out round. The
// ends must differ, or the division is 0 / 0.
Shape segment(vec2 a, vec2 b, float r) {
    return [=](vec2 p) {
        const vec2 pa = p - a, ba = b - a;
        const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
        return glm::length(pa - ba * h) - r;
    };
}
// Keeps the smallest squared distance to an edge and takes one root at the end. The sign comes
// from counting edges crossed, so concave outlines such as the star work and the winding does not
// matter. It needs at least one vertex, and neighbouring vertices must differ.
Shape polygon(std::vector<vec2> v) {
    return [v = std::move(v)](vec2 p) {
        float d = glm::dot(p - v[0], p - v[0]);
        bool inside = false;
        for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
            const vec2 e = v[j] - v[i], w = p - v[i];
            const vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
            d = std::min(d, glm::dot(b, b));
            // An edge counts when its ends lie on different sides of p's row and it crosses that
            // row to the right of p. A level edge fails the first test, so the division never
            // meets a zero; the strict comparison keeps a corner lying on the row from being
            // counted wrongly.
            if ((v[i].y > p.y) != (v[j].y > p.y) &&
                p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x)
                inside = !inside;
        }
        return (inside ? -1.0f : 1.0f) * std::sqrt(d);
    };
}
// `width` is half the band's thickness: r 0.29 with width 0.025 covers radii 0.265 to 0.315.
Shape ring(vec2 c, float r, float width) {
    return [=](vec2 p) { return std::abs(glm::length(p - c) - r) - width; };
}
// The combined shapes hold copies of their parts, so temporaries can be passed in and the result
// outlives them.
Shape unite(Shape a, Shape b) {
    return [=](vec2 p) { return std::min(a(p), b(p)); };
}
Shape cut(Shape a, Shape b) {
    // Negating b's distance turns it inside out, so what remains is the part of a outside b.
    return [=](vec2 p) { return std::max(a(p), -b(p)); };
}
Shape clip(Shape a, Shape b) {
    return [=](vec2 p) { return std::max(a(p), b(p)); };
}
Shape grow(Shape a, float by) {
    return [=](vec2 p) { return a(p) - by; };
}

// A canvas that starts wholly transparent and is painted from back to front. Colours are stored
// with straight alpha and rounded to bytes after each layer, so the order of calls matters.
class Painting {
public:
    Painting(std::string name, int w, int h) {
        pic_.name = std::move(name);
        pic_.width = w;
        pic_.height = h;
        pic_.rgba.assign(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 0);
    }

    // Lays `color` over the picture where the shape is, its edge smoothed over one pixel.
    // Every shape's distance changes no faster than the point it is taken at moves (union,
    // cut, clip and grow keep that), so the distance at the middle of a block of pixels says
    // when the whole block lies outside (nothing to lay) or inside (laid at full cover): only
    // the blocks along the shape's edge take it pixel by pixel.
    void fill(const Shape& shape, vec4 color) {
        constexpr int kBlock = 4;
        const float side = static_cast<float>(std::min(pic_.width, pic_.height));
        // On a 64 × 64 icon a pixel is 1 / 64, about 0.016. Half the diagonal of a 4 × 4 block is
        // about 0.044, so blocks whose middle lies more than about 0.06 from the edge are settled
        // by one call to the shape.
        const float pixel = 1.0f / side;
        for (int by = 0; by < pic_.height; by += kBlock) {
            const int y1 = std::min(by + kBlock, pic_.height);
            for (int bx = 0; bx < pic_.width; bx += kBlock) {
                const int x1 = std::min(bx + kBlock, pic_.width);
                const vec2 corner(static_cast<float>(bx), static_cast<float>(by));
                const vec2 across(static_cast<float>(x1 - bx), static_cast<float>(y1 - by));
                // A pixel further than this from the edge is wholly in or out (a pixel's margin
                // above the half pixel that matters keeps rounding on the safe side).
                const float reach = glm::length(across) * 0.5f / side + pixel;
                const float middle = shape((corner + across * 0.5f) / side);
                if (middle > reach) continue;
                const bool inside = middle < -reach;
                // A translucent colour cannot take this way even deep inside, as it must be
                // blended with what is already there.
                if (inside && color.a >= 1) {
                    cover(bx, by, x1, y1, color);
                    continue;
                }
                each(bx, by, x1, y1, [&](vec2 p, vec4& dst) {
                    // Cover is a half on the edge itself, full from half a pixel inside and none
                    // from half a pixel outside.
                    const float cover =
                        inside ? 1.0f : std::clamp(0.5f - shape(p) / pixel, 0.0f, 1.0f);
                    over(dst, {color.r, color.g, color.b, color.a * cover});
                });
            }
        }
    }
    // A dark rim under the shape, so an icon reads over sky and road alike.
    void outlined(const Shape& shape, vec4 color, float rim = 0.035f) {
        // The rim must go down first: it is the whole shape grown by `rim`, and the second fill
        // hides all but its border.
        fill(grow(shape, rim), {0.05f, 0.06f, 0.09f, 0.85f});
        fill(shape, color);
    }
    // Colour by position, for backgrounds.
    void shade(const std::function<vec4(vec2)>& color) {
        each(0, 0, pic_.width, pic_.height, [&](vec2 p, vec4& dst) { over(dst, color(p)); });
    }

    // Moves the picture out, so it is the last call on a Painting.
    Picture done() { return std::move(pic_); }

private:
    // An opaque colour laid at full cover leaves just itself: the pixels of columns x0..x1
    // and rows y0..y1 (ends excluded) take it as it is.
    void cover(int x0, int y0, int x1, int y1, vec4 color) {
        // Rounds just as `each` does, so blocks filled here match their neighbours blended pixel
        // by pixel.
        uint8_t bytes[4];
        for (int k = 0; k < 4; ++k)
            bytes[k] = static_cast<uint8_t>(std::lround(std::clamp(color[k], 0.0f, 1.0f) * 255));
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                std::copy_n(bytes, 4,
                            &pic_.rgba[(static_cast<size_t>(y) * static_cast<size_t>(pic_.width) +
                                        static_cast<size_t>(x)) *
                                       4]);
    }
    // `f` over the pixels of columns x0..x1 and rows y0..y1 (ends excluded).
    template <class F>
    void each(int x0, int y0, int x1, int y1, const F& f) {
        const float side = static_cast<float>(std::min(pic_.width, pic_.height));
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                // Unit coordinates follow the shorter side; the longer one runs past 1.
                const vec2 p((static_cast<float>(x) + 0.5f) / side,
                             (static_cast<float>(y) + 0.5f) / side);
                uint8_t* px = &pic_.rgba[(static_cast<size_t>(y) * static_cast<size_t>(pic_.width) +
                                          static_cast<size_t>(x)) *
                                         4];
                vec4 c(px[0] / 255.0f, px[1] / 255.0f, px[2] / 255.0f, px[3] / 255.0f);
                f(p, c);
                for (int k = 0; k < 4; ++k)
                    px[k] = static_cast<uint8_t>(std::lround(std::clamp(c[k], 0.0f, 1.0f) * 255));
            }
        }
    }
    static void over(vec4& dst, vec4 src) {
        // Straight alpha has to be weighted in and divided out again. Over an empty pixel this
        // gives back src's own colour, with no black from the cleared canvas; when both are empty
        // the return avoids dividing by zero.
        const float a = src.a + dst.a * (1 - src.a);
        if (a <= 0) return;
        const glm::vec3 rgb = (glm::vec3(src) * src.a + glm::vec3(dst) * dst.a * (1 - src.a)) / a;
        dst = vec4(rgb, a);
    }

    Picture pic_;
};

constexpr int kIcon = 64;
const vec4 kWhite(1, 1, 1, 1), kGold(1, 0.78f, 0.15f, 1), kAmber(1, 0.6f, 0.1f, 1),
    kRed(0.9f, 0.2f, 0.2f, 1), kBlue(0.3f, 0.65f, 1, 1), kDark(0.1f, 0.11f, 0.15f, 1);

Shape star(vec2 c, float outer, float inner) {
    std::vector<vec2> v;
    for (int i = 0; i < 10; ++i) {
        // Starts a quarter turn back, which is straight up because y runs down, and steps 36
        // degrees, so five outer points alternate with five inner ones.
        const float a = -1.5707963f + static_cast<float>(i) * 0.6283185f;
        const float r = i % 2 ? inner : outer;
        v.push_back(c + vec2(std::cos(a), std::sin(a)) * r);
    }
    return polygon(v);
}

Shape speaker() {
    return unite(box({0.27f, 0.5f}, {0.09f, 0.11f}, 0.02f),
                 polygon({{0.25f, 0.5f}, {0.52f, 0.2f}, {0.52f, 0.8f}}));
}

std::vector<Picture> icons() {
    std::vector<Picture> out;
    auto icon = [&](const char* name, const std::function<void(Painting&)>& paint) {
        Painting p(name, kIcon, kIcon);
        paint(p);
        out.push_back(p.done());
    };
    icon("icon_health", [](Painting& p) {
        // The triangle's top at 0.45 lies within both circles where they overlap, so the lobes and
        // the point join without a gap.
        const Shape heart =
            unite(unite(circle({0.35f, 0.38f}, 0.19f), circle({0.65f, 0.38f}, 0.19f)),
                  polygon({{0.17f, 0.45f}, {0.83f, 0.45f}, {0.5f, 0.86f}}));
        p.outlined(heart, kRed);
        p.fill(unite(box({0.5f, 0.48f}, {0.05f, 0.15f}), box({0.5f, 0.48f}, {0.15f, 0.05f})),
               kWhite);
    });
    icon("icon_fuel", [](Painting& p) {
        const Shape can = unite(box({0.5f, 0.56f}, {0.27f, 0.32f}, 0.06f),
                                box({0.36f, 0.18f}, {0.1f, 0.06f}, 0.02f));
        // The handle's hole is cut before the outline is grown, so the rim also lines the hole,
        // narrowing it from 0.1 to 0.03 high.
        p.outlined(cut(can, box({0.58f, 0.3f}, {0.1f, 0.05f}, 0.03f)), kAmber);
        p.fill(unite(segment({0.33f, 0.42f}, {0.67f, 0.74f}, 0.045f),
                     segment({0.67f, 0.42f}, {0.33f, 0.74f}, 0.045f)),
               {0.6f, 0.3f, 0.02f, 1});
    });
    icon("icon_cash", [](Painting& p) {
        p.outlined(circle({0.5f, 0.5f}, 0.38f), kGold);
        p.fill(ring({0.5f, 0.5f}, 0.29f, 0.025f), {0.75f, 0.5f, 0.05f, 1});
        // A dollar's S drawn as three bars and two uprights, with its stroke through.
        const vec4 ink(0.55f, 0.35f, 0.02f, 1);
        for (float y : {0.36f, 0.5f, 0.64f}) p.fill(box({0.5f, y}, {0.12f, 0.03f}, 0.02f), ink);
        // The upper upright is on the left and the lower on the right; swapped, the S would be
        // mirrored.
        p.fill(box({0.38f, 0.43f}, {0.03f, 0.07f}), ink);
        p.fill(box({0.62f, 0.57f}, {0.03f, 0.07f}), ink);
        p.fill(box({0.5f, 0.5f}, {0.025f, 0.22f}), ink);
    });
    icon("icon_boost", [](Painting& p) {
        for (float y : {0.12f, 0.42f})
            p.outlined(polygon({{0.5f, y},
                                {0.85f, y + 0.36f},
                                {0.66f, y + 0.36f},
                                {0.5f, y + 0.2f},
                                {0.34f, y + 0.36f},
                                {0.15f, y + 0.36f}}),
                       kAmber);
    });
    icon("icon_slow", [](Painting& p) {
        p.outlined(circle({0.5f, 0.52f}, 0.36f), kBlue);
        p.fill(circle({0.5f, 0.52f}, 0.28f), {0.9f, 0.95f, 1, 1});
        p.fill(segment({0.5f, 0.52f}, {0.5f, 0.32f}, 0.035f), kDark);
        p.fill(segment({0.5f, 0.52f}, {0.64f, 0.6f}, 0.035f), kDark);
        p.fill(box({0.5f, 0.12f}, {0.08f, 0.04f}, 0.02f), kBlue);
    });
    icon("icon_pause", [](Painting& p) {
        p.outlined(unite(box({0.36f, 0.5f}, {0.08f, 0.26f}, 0.03f),
                         box({0.64f, 0.5f}, {0.08f, 0.26f}, 0.03f)),
                   kWhite);
    });
    icon("icon_lock", [](Painting& p) {
        // The shackle is a ring clipped to y 0.16..0.44, which leaves its upper part ending at the
        // body's top edge, 0.64 - 0.2 = 0.44.
        p.outlined(unite(box({0.5f, 0.64f}, {0.26f, 0.2f}, 0.05f),
                         clip(ring({0.5f, 0.42f}, 0.17f, 0.05f), box({0.5f, 0.3f}, {0.3f, 0.14f}))),
                   kGold);
        p.fill(unite(circle({0.5f, 0.6f}, 0.06f), box({0.5f, 0.7f}, {0.025f, 0.08f})), kDark);
    });
    icon("icon_sound_on", [](Painting& p) {
        p.outlined(speaker(), kWhite);
        // Covers x from 0.6 to 1.1, so clipping keeps only the right-hand arcs of rings centred on
        // 0.5.
        const Shape right = box({0.85f, 0.5f}, {0.25f, 0.5f});
        p.outlined(clip(ring({0.5f, 0.5f}, 0.18f, 0.035f), right), kWhite, 0.025f);
        p.outlined(clip(ring({0.5f, 0.5f}, 0.32f, 0.035f), right), kWhite, 0.025f);
    });
    icon("icon_sound_off", [](Painting& p) {
        p.outlined(speaker(), kWhite);
        p.outlined(unite(segment({0.62f, 0.36f}, {0.86f, 0.64f}, 0.045f),
                         segment({0.86f, 0.36f}, {0.62f, 0.64f}, 0.045f)),
                   kRed, 0.025f);
    });
    icon("dot", [](Painting& p) { p.fill(circle({0.5f, 0.5f}, 0.45f), kWhite); });
    icon("icon_star", [](Painting& p) { p.outlined(star({0.5f, 0.54f}, 0.42f, 0.18f), kGold); });
    icon("icon_flag", [](Painting& p) {
        p.outlined(box({0.55f, 0.35f}, {0.3f, 0.2f}), kWhite);
        // The cloth spans 0.25..0.85 by 0.15..0.55, just six by four squares of 0.1. Only the odd
        // squares are painted; the others are the white cloth showing through.
        for (int i = 0; i < 6; ++i)
            for (int j = 0; j < 4; ++j)
                if ((i + j) % 2)
                    p.fill(box({0.3f + 0.1f * static_cast<float>(i),
                                0.2f + 0.1f * static_cast<float>(j)},
                               {0.05f, 0.05f}),
                           kDark);
        // Painted last so that the pole covers the cloth's left edge.
        p.outlined(box({0.22f, 0.55f}, {0.035f, 0.4f}), {0.7f, 0.7f, 0.75f, 1}, 0.02f);
    });
    return out;
}

// A three-lane road running away to the horizon, for the menus' pictures.
void road(Painting& p, float aspect, vec4 edge, float horizon) {
    // The middle is half the aspect because a wide picture is `aspect` units across and 1 high.
    // The road ends at 1.05, below the picture, so its rounded lower edge lines stay out of sight.
    const float cx = aspect * 0.5f, bottom = 1.05f;
    // Half the road's width at y: 0.04 at the horizon, growing evenly to 0.75 at the bottom.
    auto half = [&](float y) { return 0.04f + 0.71f * (y - horizon) / (bottom - horizon); };
    p.fill(polygon({{cx - half(horizon), horizon},
                    {cx + half(horizon), horizon},
                    {cx + half(bottom), bottom},
                    {cx - half(bottom), bottom}}),
           {0.16f, 0.17f, 0.21f, 1});
    for (float side : {-1.0f, 1.0f}) {
        p.fill(segment({cx + side * half(horizon), horizon}, {cx + side * half(bottom), bottom},
                       0.012f),
               edge);
        // Lane lines: dashes that lengthen as they come nearer.
        for (float t = 0.08f; t < 1; t += 0.16f) {
            // Squaring t crowds the dashes near the horizon. With the horizon at 0.45, t = 0.08
            // starts at about 0.454 and is 0.008 long, while t = 0.88 starts at about 0.915 and is
            // 0.088 long. A third of the half width on either side of the middle makes three equal
            // lanes.
            const float y0 = horizon + (bottom - horizon) * t * t, y1 = y0 + 0.1f * t;
            p.fill(segment({cx + side * half(y0) / 3, y0}, {cx + side * half(y1) / 3, y1},
                           0.004f + 0.01f * t),
                   {0.9f, 0.9f, 0.95f, 0.8f});
        }
    }
}

Picture background(const char* name, int w, int h, vec4 top, vec4 bottom, vec4 edge) {
    Painting p(name, w, h);
    // Matches the unit square only when w is at least h, since the unit is the shorter side.
    const float aspect = static_cast<float>(w) / static_cast<float>(h);
    p.shade([&](vec2 q) {
        vec4 c = glm::mix(top, bottom, std::clamp(q.y, 0.0f, 1.0f));
        // Faint diagonal speed lines.
        const float stripe = std::fmod(q.x * 6 + q.y * 3, 1.0f);
        if (stripe < 0.08f) c = glm::mix(c, vec4(1), 0.05f);
        return c;
    });
    road(p, aspect, edge, 0.45f);
    return p.done();
}

}  // namespace

Picture paintSurfaceDetail() {
    constexpr int kSide = 128;
    Picture p{"surface_detail", kSide, kSide, std::vector<uint8_t>(kSide * kSide * 4)};
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / kSide,
                        v = (static_cast<float>(y) + 0.5f) / kSide;
            // Grain of asphalt and concrete; patches of grass; weathering; clouds.
            const float grain = fbm(u, v, 16, 3, 11) * 0.6f + latticeValue(x, y, kSide, 5) * 0.4f;
            const float patches = fbm(u, v, 4, 4, 23);
            const float weather = fbm(u, v, 8, 2, 37);
            // Clouds as their cover already: the sky only looks it up.
            const float clouds = glm::smoothstep(0.5f, 0.75f, fbm(u, v, 4, 5, 51));
            uint8_t* px = &p.rgba[(static_cast<size_t>(y) * kSide + static_cast<size_t>(x)) * 4];
            for (int k = 0; k < 4; ++k) {
                // Red holds the grain, green the patches, blue the weathering and alpha the
                // clouds, so alpha is data here, not opacity. Cloud noise of 0.5 or less gives 0,
                // 0.625 gives a half, and 0.75 or more gives full cover.
                const float value = k == 0 ? grain : k == 1 ? patches : k == 2 ? weather : clouds;
                px[k] = static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255));
            }
        }
    }
    return p;
}

namespace {

// The menu's sound button face (its image's colour tints it): a light face with the speaker
// at its left, sounding or struck through.
Picture soundFace(const char* name, bool on) {
    Painting p(name, 240, 64);
    // At 240 × 64 the picture is 3.75 units across, so this face leaves a margin of 0.025 at each
    // end.
    p.fill(box({1.875f, 0.5f}, {1.85f, 0.47f}, 0.12f), {1, 1, 1, 1});
    const vec4 ink(0.35f, 0.18f, 0.02f, 1);
    const vec2 at(0.12f, 0.12f);
    // Draws the speaker at 0.76 of its size. The distance is scaled back by the same factor:
    // without that, the smoothed edge would be too thin and `fill` would misjudge how far blocks
    // lie from it.
    p.fill([=](vec2 q) { return speaker()((q - at) / 0.76f) * 0.76f; }, ink);
    if (on) {
        // Shifted by at.x along with the rings, so the arcs keep their place beside the speaker.
        const Shape right = box({0.85f + at.x, 0.5f}, {0.25f, 0.5f});
        p.fill(clip(ring({0.5f + at.x, 0.5f}, 0.14f, 0.03f), right), ink);
        p.fill(clip(ring({0.5f + at.x, 0.5f}, 0.26f, 0.03f), right), ink);
    } else {
        p.fill(unite(segment({0.58f, 0.38f}, {0.78f, 0.62f}, 0.04f),
                     segment({0.78f, 0.38f}, {0.58f, 0.62f}, 0.04f)),
               ink);
    }
    return p.done();
}

// The tutorial's pictures: the car on its three lanes seen from above, with the swipe that
// each lesson teaches drawn as a finger's arrow.
Picture lesson(const char* name, int kind) {
    Painting p(name, 128, 128);
    p.fill(box({0.5f, 0.5f}, {0.46f, 0.46f}, 0.08f), {0.16f, 0.17f, 0.21f, 1});
    for (float x : {0.36f, 0.64f})
        for (float y = 0.1f; y < 0.9f; y += 0.16f)
            p.fill(box({x, y + 0.04f}, {0.012f, 0.04f}), {0.9f, 0.9f, 0.95f, 0.8f});
    p.outlined(box({0.5f, 0.6f}, {0.09f, 0.15f}, 0.03f), kRed, 0.02f);
    p.fill(box({0.5f, 0.55f}, {0.06f, 0.04f}, 0.01f), kDark);
    const vec4 arrow(1, 0.82f, 0.1f, 1);
    // `dir` must have length 1: the arms run 0.12 back from the tip and 0.1 to either side, and a
    // longer vector would stretch both.
    auto chevron = [&](vec2 tip, vec2 dir) {
        const vec2 side(-dir.y, dir.x);
        p.outlined(unite(segment(tip, tip - dir * 0.12f + side * 0.1f, 0.035f),
                         segment(tip, tip - dir * 0.12f - side * 0.1f, 0.035f)),
                   arrow, 0.02f);
    };
    // Kind 0 draws an arrow pointing both ways, 1 an arrow up with a triangle, and anything else
    // an arrow down with a clock. Tips lie a little beyond the shaft's ends so that the chevrons
    // cap it.
    if (kind == 0) {
        p.outlined(segment({0.14f, 0.25f}, {0.86f, 0.25f}, 0.035f), arrow, 0.02f);
        chevron({0.1f, 0.25f}, {-1, 0});
        chevron({0.9f, 0.25f}, {1, 0});
    } else if (kind == 1) {
        p.outlined(segment({0.82f, 0.82f}, {0.82f, 0.2f}, 0.035f), arrow, 0.02f);
        chevron({0.82f, 0.14f}, {0, -1});
        p.outlined(polygon({{0.5f, 0.1f}, {0.62f, 0.28f}, {0.38f, 0.28f}}), kAmber, 0.02f);
    } else {
        p.outlined(segment({0.82f, 0.18f}, {0.82f, 0.8f}, 0.035f), arrow, 0.02f);
        chevron({0.82f, 0.86f}, {0, 1});
        p.outlined(circle({0.2f, 0.2f}, 0.12f), kBlue, 0.02f);
        p.fill(segment({0.2f, 0.2f}, {0.2f, 0.12f}, 0.02f), kWhite);
        p.fill(segment({0.2f, 0.2f}, {0.26f, 0.23f}, 0.02f), kWhite);
    }
    return p.done();
}

}  // namespace

// Names become the atlas's keys, so they must be unique. The order here also settles which of two
// equally tall pictures is packed first.
std::vector<Picture> paintPictures() {
    std::vector<Picture> out = icons();
    out.push_back(soundFace("sound_on", true));
    out.push_back(soundFace("sound_off", false));
    out.push_back(lesson("tutorial_lane", 0));
    out.push_back(lesson("tutorial_boost", 1));
    out.push_back(lesson("tutorial_slow", 2));
    out.push_back(background("bg_menu", 256, 144, {0.03f, 0.04f, 0.09f, 1}, {0.1f, 0.13f, 0.25f, 1},
                             {0.55f, 0.33f, 0.08f, 1}));
    out.push_back(background("tile_circuit", 128, 96, {0.35f, 0.2f, 0.05f, 1},
                             {0.9f, 0.5f, 0.1f, 1}, kWhite));
    out.push_back(background("tile_survival", 128, 96, {0.3f, 0.05f, 0.05f, 1},
                             {0.85f, 0.2f, 0.2f, 1}, kWhite));
    out.push_back(background("tile_objective", 128, 96, {0.25f, 0.2f, 0.02f, 1},
                             {0.85f, 0.7f, 0.1f, 1}, kWhite));
    out.push_back(
        background("tile_race", 128, 96, {0.04f, 0.12f, 0.3f, 1}, {0.2f, 0.5f, 0.95f, 1}, kWhite));
    return out;
}

// Packs left to right on shelves, starting a new shelf when a picture would not fit. Pictures may
// be at most 1012 wide, 1024 less the padding at both sides, as a new shelf is not checked again.
// An empty list gives an atlas 12 high with no entries.
PictureAtlas packPictures(const std::vector<Picture>& pictures) {
    constexpr int kWidth = 1024, kPad = 6;
    std::vector<const Picture*> order;
    for (const Picture& p : pictures) order.push_back(&p);
    // With the tallest first, the first picture on a shelf sets its height and little room is
    // wasted above shorter ones. The pointers refer to the caller's list, which must stay
    // unchanged during the call.
    std::stable_sort(order.begin(), order.end(),
                     [](const Picture* a, const Picture* b) { return a->height > b->height; });
    struct Place {
        const Picture* picture;
        int x, y;
    };
    std::vector<Place> places;
    int x = kPad, y = kPad, shelf = 0;
    for (const Picture* p : order) {
        // For paintPictures' set the first shelf takes bg_menu, the three lessons and two tiles,
        // reaching x = 938. The next tile would end at 938 + 128 + 6 = 1072, so it starts a shelf
        // at y = 6 + 144 + 6 = 156. The atlas ends up 328 high.
        if (x + p->width + kPad > kWidth) {
            x = kPad;
            y += shelf + kPad;
            shelf = 0;
        }
        places.push_back({p, x, y});
        x += p->width + kPad;
        shelf = std::max(shelf, p->height);
    }
    PictureAtlas atlas;
    atlas.width = kWidth;
    // Only as tall as the shelves: a power of two would add rows of nothing to every level.
    atlas.height = y + shelf + kPad;
    // The gaps stay transparent; the 6 pixels between neighbours shrink to 3 at the first smaller
    // level.
    atlas.rgba.assign(static_cast<size_t>(atlas.width) * static_cast<size_t>(atlas.height) * 4, 0);
    const float w = static_cast<float>(atlas.width), h = static_cast<float>(atlas.height);
    // Rows are copied top first, so v grows downwards and the bottom edge has the larger v.
    // bg_menu, 256 × 144 at (6, 6), gets u from 6.5 to 261.5 over 1024, and v from 149.5 at its
    // bottom to 6.5 at its top over 328.
    for (const Place& pl : places) {
        const Picture& p = *pl.picture;
        for (int row = 0; row < p.height; ++row)
            std::copy_n(
                &p.rgba[static_cast<size_t>(row) * static_cast<size_t>(p.width) * 4],
                static_cast<size_t>(p.width) * 4,
                &atlas.rgba[(static_cast<size_t>(pl.y + row) * static_cast<size_t>(atlas.width) +
                             static_cast<size_t>(pl.x)) *
                            4]);
        // Half a texel in from each edge, so bilinear filtering never reaches a neighbour.
        atlas.uv[p.name] = {
            (static_cast<float>(pl.x) + 0.5f) / w, (static_cast<float>(pl.y + p.height) - 0.5f) / h,
            (static_cast<float>(pl.x + p.width) - 0.5f) / w, (static_cast<float>(pl.y) + 0.5f) / h};
    }
    return atlas;
}

SpriteTable uploadPictures(Renderer& renderer, const std::vector<Picture>& pictures) {
    const PictureAtlas atlas = packPictures(pictures);
    const TextureId texture = renderer.addTexture(atlas.width, atlas.height, atlas.rgba.data());
    SpriteTable table;
    // All the sprites share one texture id and differ only in their uv.
    for (const auto& [name, uv] : atlas.uv) table.emplace(name, Sprite{texture, uv});
    return table;
}

}  // namespace qv::render
