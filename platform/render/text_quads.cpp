#include "platform/render/text_quads.hpp"

namespace qv::render {

namespace {

// Layout counts from the top-left corner downwards; the screen from the bottom left upwards.
float blockTop(const TextRun& run, float blockHeight) {
    const float top = run.position.y + run.box.y;
    switch (run.vertical) {
        case VerticalAlign::Top:
            return top;
        case VerticalAlign::Middle:
            return top - (run.box.y - blockHeight) * 0.5f;
        case VerticalAlign::Bottom:
            return run.position.y + blockHeight;
    }
    return top;
}

// Without wrapping the layout's box is the widest line, which still has to sit in the run's.
float blockLeft(const TextRun& run, float blockWidth) {
    if (run.wrap) return run.position.x;
    const float slack = run.box.x - blockWidth;
    const float share = run.align == TextAlign::Left     ? 0
                        : run.align == TextAlign::Centre ? 0.5f
                                                         : 1;
    return run.position.x + slack * share;
}

}  // namespace

const FontFace* faceFor(const FontAtlas& atlas, const TextRun& run) {
    if (const FontFace* f = atlas.face(run.face, run.size)) return f;
    return atlas.face("regular", run.size);
}

std::vector<UiQuad> textQuads(const FontAtlas& atlas, TextureId texture, const TextRun& run) {
    const FontFace* face = faceFor(atlas, run);
    if (!face || run.text.empty()) return {};
    const TextLayout layout = layoutText(
        *face, run.text,
        {.pixelSize = run.size, .maxWidth = run.wrap ? run.box.x : 0, .align = run.align});
    const float left = blockLeft(run, layout.size.x), top = blockTop(run, layout.size.y);
    std::vector<UiQuad> quads;
    quads.reserve(layout.quads.size());
    for (const TextQuad& g : layout.quads) {
        UiQuad q;
        q.position = {left + g.x0, top - g.y1};
        q.size = {g.x1 - g.x0, g.y1 - g.y0};
        q.color = run.color;
        q.texture = texture;
        q.alphaTexture = true;
        // The atlas's top row is the texture's v = 0, and a quad's v0 is its bottom edge.
        q.uv = {g.u0, g.v1, g.u1, g.v0};
        q.clip = run.clip;
        quads.push_back(q);
    }
    return quads;
}

}  // namespace qv::render
