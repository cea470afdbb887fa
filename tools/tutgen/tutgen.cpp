// Draws the tutorial's pictures of the three gestures: a phone held sideways with the road on
// its screen, a finger on it and the arrow of the swipe.
//   qv_tutgen OUT_DIR SIZE
// writes OUT_DIR/tutorial_lane.png (left and right), tutorial_boost.png (up) and
// tutorial_slow.png (down).
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

struct V2 {
    float x, y;
};
V2 operator-(V2 a, V2 b) {
    return {a.x - b.x, a.y - b.y};
}
V2 operator+(V2 a, V2 b) {
    return {a.x + b.x, a.y + b.y};
}
V2 operator*(V2 a, float s) {
    return {a.x * s, a.y * s};
}
float dot(V2 a, V2 b) {
    return a.x * b.x + a.y * b.y;
}
float len(V2 a) {
    return std::sqrt(dot(a, a));
}
float cross(V2 a, V2 b) {
    return a.x * b.y - a.y * b.x;
}

struct Rgba {
    float r, g, b, a;
};

// Signed distances (below 0 inside), in picture units: 0..1 across, y up.
using Shape = std::function<float(V2)>;

Shape roundBox(V2 c, V2 half, float r) {
    return [=](V2 p) {
        const V2 q{std::fabs(p.x - c.x) - half.x + r, std::fabs(p.y - c.y) - half.y + r};
        const V2 out{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
        return len(out) + std::min(std::max(q.x, q.y), 0.0f) - r;
    };
}

Shape capsule(V2 a, V2 b, float r) {
    return [=](V2 p) {
        const V2 pa = p - a, ba = b - a;
        const float h = std::clamp(dot(pa, ba) / dot(ba, ba), 0.0f, 1.0f);
        return len(pa - ba * h) - r;
    };
}

Shape triangle(V2 a, V2 b, V2 c) {
    return [=](V2 p) {
        // Inside when on the same side of all three edges; the distance is rough but its sign
        // is all the coverage needs.
        const float d0 = cross(b - a, p - a), d1 = cross(c - b, p - b), d2 = cross(a - c, p - c);
        const bool inside = (d0 >= 0 && d1 >= 0 && d2 >= 0) || (d0 <= 0 && d1 <= 0 && d2 <= 0);
        return inside ? -1.0f : 1.0f;
    };
}

Shape grown(Shape s, float by) {
    return [=](V2 p) { return s(p) - by; };
}

struct Layer {
    Shape shape;
    Rgba color;
};

class Picture {
public:
    explicit Picture(int size) : size_(size) {}

    void add(Shape s, Rgba c) { layers_.push_back({std::move(s), c}); }

    // 4x4 samples a pixel, each layer laid over the ones before it.
    bool write(const std::string& path) {
        std::vector<unsigned char> out(static_cast<size_t>(size_ * size_) * 4);
        for (int y = 0; y < size_; ++y)
            for (int x = 0; x < size_; ++x) {
                Rgba sum{0, 0, 0, 0};
                for (int i = 0; i < 4; ++i)
                    for (int j = 0; j < 4; ++j) {
                        const V2 p{
                            (static_cast<float>(x) + (static_cast<float>(i) + 0.5f) / 4) /
                                static_cast<float>(size_),
                            1 - (static_cast<float>(y) + (static_cast<float>(j) + 0.5f) / 4) /
                                    static_cast<float>(size_)};
                        Rgba c{0, 0, 0, 0};
                        for (const Layer& l : layers_) {
                            if (l.shape(p) > 0) continue;
                            const float a = l.color.a;
                            c = {l.color.r * a + c.r * (1 - a), l.color.g * a + c.g * (1 - a),
                                 l.color.b * a + c.b * (1 - a), a + c.a * (1 - a)};
                        }
                        sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b, sum.a + c.a};
                    }
                const size_t at =
                    (static_cast<size_t>(y) * static_cast<size_t>(size_) + static_cast<size_t>(x)) *
                    4;
                // Colours are premultiplied while summing; the file holds straight alpha.
                const float a = sum.a / 16;
                const auto byte = [](float v) {
                    return static_cast<unsigned char>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
                };
                out[at + 0] = byte(a > 0 ? sum.r / 16 / a : 0);
                out[at + 1] = byte(a > 0 ? sum.g / 16 / a : 0);
                out[at + 2] = byte(a > 0 ? sum.b / 16 / a : 0);
                out[at + 3] = byte(a);
            }
        return stbi_write_png(path.c_str(), size_, size_, 4, out.data(), size_ * 4) != 0;
    }

private:
    int size_;
    std::vector<Layer> layers_;
};

constexpr Rgba kOutline{0.04f, 0.05f, 0.08f, 1};
constexpr Rgba kSkin{0.97f, 0.78f, 0.62f, 1};
constexpr Rgba kNail{1, 0.9f, 0.84f, 1};

// The phone held sideways, the road on its screen running away from a red car.
void phone(Picture& pic) {
    pic.add(roundBox({0.5f, 0.5f}, {0.49f, 0.49f}, 0.08f), {0.09f, 0.12f, 0.22f, 1});
    pic.add(roundBox({0.5f, 0.58f}, {0.4f, 0.24f}, 0.06f), {0.75f, 0.78f, 0.85f, 1});
    pic.add(roundBox({0.5f, 0.58f}, {0.385f, 0.225f}, 0.05f), {0.12f, 0.13f, 0.17f, 1});
    pic.add(roundBox({0.5f, 0.58f}, {0.33f, 0.19f}, 0.01f), {0.25f, 0.55f, 0.3f, 1});
    // The road narrows towards the top of the screen; two dashed lines split its lanes.
    pic.add(
        [](V2 p) {
            if (p.y < 0.39f || p.y > 0.77f) return 1.0f;
            const float t = (p.y - 0.39f) / 0.38f;
            const float half = 0.27f - 0.2f * t;
            return std::fabs(p.x - 0.5f) - half;
        },
        {0.36f, 0.37f, 0.4f, 1});
    for (const float side : {-1.0f, 1.0f})
        pic.add(
            [side](V2 p) {
                if (p.y < 0.39f || p.y > 0.77f) return 1.0f;
                const float t = (p.y - 0.39f) / 0.38f;
                const float at = 0.5f + side * (0.09f - 0.066f * t);
                const bool dash = std::fmod(std::sqrt(1 - t) * 7, 1.0f) < 0.55f;
                return dash ? std::fabs(p.x - at) - (0.006f - 0.004f * t) : 1.0f;
            },
            {0.95f, 0.95f, 0.95f, 1});
    pic.add(roundBox({0.5f, 0.44f}, {0.035f, 0.04f}, 0.012f), {0.85f, 0.12f, 0.1f, 1});
    pic.add(roundBox({0.5f, 0.455f}, {0.022f, 0.012f}, 0.005f), {0.15f, 0.2f, 0.3f, 1});
}

// An arrow from `from` to `to`, drawn with a dark edge so it reads over the screen.
void arrow(Picture& pic, V2 from, V2 to, Rgba color, bool bothEnds) {
    const V2 d = (to - from) * (1 / len(to - from));
    const V2 n{-d.y, d.x};
    const float head = 0.09f, wide = 0.075f, shaft = 0.028f;
    const auto headAt = [&](V2 tip, V2 dir) {
        return triangle(tip, tip - dir * head + n * wide, tip - dir * head - n * wide);
    };
    const V2 a = bothEnds ? from + d * head * 0.8f : from;
    const V2 b = to - d * head * 0.8f;
    const Shape body = capsule(a, b, shaft);
    const Shape tip = headAt(to, d);
    const Shape tail = bothEnds ? headAt(from, d * -1) : Shape([](V2) { return 1.0f; });
    for (const auto& [grow, c] : {std::pair{0.012f, kOutline}, std::pair{0.0f, color}}) {
        pic.add(grown(body, grow), c);
        pic.add(
            [tip, tail, grow](V2 p) {
                // A triangle's rough distance cannot grow: sample the edge around it instead.
                for (const V2 o : {V2{0, 0}, V2{grow, 0}, V2{-grow, 0}, V2{0, grow}, V2{0, -grow},
                                   V2{grow, grow} * 0.7f, V2{-grow, grow} * 0.7f,
                                   V2{grow, -grow} * 0.7f, V2{-grow, -grow} * 0.7f})
                    if (tip(p + o) <= 0 || tail(p + o) <= 0) return -1.0f;
                return 1.0f;
            },
            c);
    }
}

// A finger reaching up from the bottom edge, its tip at `tip`.
void finger(Picture& pic, V2 tip, float lean) {
    const V2 base{tip.x + lean, -0.05f};
    const V2 d = (tip - base) * (1 / len(tip - base));
    const Shape f = capsule(base, tip, 0.058f);
    pic.add(grown(f, 0.012f), kOutline);
    pic.add(f, kSkin);
    pic.add(capsule(tip - d * 0.045f, tip - d * 0.005f, 0.03f), kNail);
    // A knuckle crease.
    pic.add(capsule(tip - d * 0.13f + V2{-d.y, d.x} * 0.03f,
                    tip - d * 0.13f - V2{-d.y, d.x} * 0.03f, 0.004f),
            {0.8f, 0.58f, 0.45f, 1});
}

// Rings where the finger touches the screen.
void touch(Picture& pic, V2 at) {
    pic.add([at](V2 p) { return std::fabs(len(p - at) - 0.075f) - 0.007f; }, {1, 1, 1, 0.85f});
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: qv_tutgen OUT_DIR SIZE\n");
        return 2;
    }
    const std::string dir = argv[1];
    const int size = std::atoi(argv[2]);
    if (size < 64 || size > 4096) {
        std::fprintf(stderr, "qv_tutgen: SIZE must be from 64 to 4096\n");
        return 2;
    }
    const Rgba white{0.98f, 0.98f, 0.98f, 1}, orange{1, 0.62f, 0.12f, 1}, blue{0.3f, 0.65f, 1, 1};
    struct Gesture {
        const char* file;
        V2 from, to, tip;
        Rgba color;
        bool bothEnds;
        float lean;
    };
    const Gesture gestures[] = {
        {"tutorial_lane.png", {0.2f, 0.64f}, {0.8f, 0.64f}, {0.62f, 0.5f}, white, true, 0.1f},
        {"tutorial_boost.png", {0.34f, 0.46f}, {0.34f, 0.8f}, {0.62f, 0.5f}, orange, false, 0.08f},
        {"tutorial_slow.png", {0.34f, 0.78f}, {0.34f, 0.44f}, {0.62f, 0.7f}, blue, false, 0.08f},
    };
    for (const Gesture& g : gestures) {
        Picture pic(size);
        phone(pic);
        touch(pic, g.tip);
        finger(pic, g.tip, g.lean);
        arrow(pic, g.from, g.to, g.color, g.bothEnds);
        const std::string path = dir + "/" + g.file;
        if (!pic.write(path)) {
            std::fprintf(stderr, "qv_tutgen: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
