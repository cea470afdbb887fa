#include "platform/render/renderer.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <glm/gtc/type_ptr.hpp>
#include <optional>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "platform/render/draw_key.hpp"
#include "platform/render/draw_order.hpp"
#include "platform/render/effects.hpp"
#include "platform/render/gpu_vertex.hpp"
#include "platform/render/index_upload.hpp"
#include "platform/render/mip_chain.hpp"
#include "platform/render/primitives.hpp"
#include "platform/render/render_target.hpp"
#include "platform/render/shaders.hpp"
#include "platform/render/sky_extent.hpp"
#include "platform/render/text_quads.hpp"
#include "platform/render/ui_cover.hpp"

namespace qv::render {

struct Renderer::GpuMesh {
    GlVertexArray vao;
    GlBuffer vertices, indices;
    GLsizei indexCount = 0;
    Sphere bounds;  // mesh space
    GLenum indexType = GL_UNSIGNED_INT;
    bool surfaced = false;
    bool uniformFaces = false;  // facesAreUniform: drawn with the flat program without fog
    float layerSpan = 1;
};

// A mesh program, and what was last set on it.
struct Renderer::MeshProgram {
    LazyProgram program;
    uint64_t sceneOf = 0;  // the frame whose camera, light and fog it holds
    float layerSpan = 0;   // uLayerSpan as last set (surfaced programs; 0: never)
};

struct Renderer::Programs {
    // Linked at start: untextured meshes, and surfaced ones whose faces are each one colour
    // (nearly all of them), in a scene without fog. Only the surfaced program takes the
    // colour from one corner: each program the driver holds costs the best part of a
    // megabyte, and the surfaced meshes cover most of the screen.
    MeshProgram lit{LazyProgram(kLitShader)},
        flatSurfaced{LazyProgram(kSurfacedShader, "#define FLAT\n")};
    // Linked the first time they are needed: every mesh in a scene with fog, and surfaced
    // meshes whose corners differ. What was linked at start stands in if they do not build.
    MeshProgram foggedLit{LazyProgram(kLitShader, "#define FOG\n")},
        smoothSurfaced{LazyProgram(kSurfacedShader, "#define FOG\n")};
    GlProgram sky, sprite, uiPlain, uiFlat, uiCoverage, count;
    LazyProgram ui{kUiShader};  // fills: most scenes show no part-filled dial
};

namespace {

// The attribute calls in init describe this layout to GL, so a field added or moved here has to be
// matched there.
struct SpriteVertex {
    glm::vec3 position;
    glm::vec2 corner;
    glm::vec4 color;
};

// local runs 0 to 1 across the whole quad before clipping, and fill packs the fill kind, the
// amount, the reversed flag and the alpha-texture flag into one attribute. Its layout is repeated
// in init too.
struct UiVertex {
    glm::vec2 position, uv;
    glm::vec4 color;
    glm::vec2 local;
    glm::vec4 fill;
    float fillStart;
};

GLint uniform(const GlApi& gl, const GlProgram& p, const char* name) {
    return gl.GetUniformLocation(p.id(), name);
}

// Records the attribute in the bound vertex array, reading from the buffer bound to
// GL_ARRAY_BUFFER, so both must be bound first. The offset is in bytes from the start of that
// buffer, passed as a pointer because GL's signature asks for one.
void attribute(const GlApi& gl, GLuint index, GLint size, GLenum type, bool normalised,
               size_t stride, size_t offset) {
    gl.EnableVertexAttribArray(index);
    gl.VertexAttribPointer(index, size, type, normalised ? GL_TRUE : GL_FALSE,
                           static_cast<GLsizei>(stride), reinterpret_cast<const void*>(offset));
}

// Centres the sphere on the bounding box, then takes the farthest vertex as the radius. It holds
// every vertex but isn't always the smallest such sphere; a unit cube gets a radius of about
// 0.866. An empty mesh keeps the default sphere.
Sphere boundingSphere(const MeshData& m) {
    Sphere s;
    if (m.vertices.empty()) return s;
    glm::vec3 lo = m.vertices[0].position, hi = lo;
    for (const Vertex& v : m.vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    s.centre = (lo + hi) * 0.5f;
    for (const Vertex& v : m.vertices)
        s.radius = std::max(s.radius, glm::length(v.position - s.centre));
    return s;
}

// Without fog the sky colour goes 35% of the way to white, so a channel of 0.2 becomes 0.48. The
// frame's clear and the sky's horizon both use this, which keeps them the same colour.
glm::vec3 horizonColor(const DrawList& list) {
    return list.fog.enabled ? list.fog.color : glm::mix(list.skyColor, glm::vec3(1), 0.35f);
}

// Handing over the whole store afresh lets the driver give new memory instead of waiting for draws
// still reading the old. Earlier contents are lost, so a batch must be drawn before the next is
// streamed into the same buffer.
void streamVertices(const GlApi& gl, const GlBuffer& vbo, const void* data, size_t bytes) {
    gl.BindBuffer(GL_ARRAY_BUFFER, vbo.id());
    gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), data, GL_STREAM_DRAW);
}

// Expects the corners in order round the quad; the two triangles share the diagonal from corner 0
// to corner 2.
void addSpriteQuad(std::vector<SpriteVertex>& out, const glm::vec3 p[4], const glm::vec4 c[4]) {
    const glm::vec2 corner[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (const int i : {0, 1, 2, 0, 2, 3}) out.push_back({p[i], corner[i], c[i]});
}

// Builds a ribbon with one quad between each pair of neighbouring points, the first point being
// the tail. Fewer than two points make no ribbon.
void trailVertices(const TrailStrip& t, glm::vec3 eye, std::vector<SpriteVertex>& out) {
    const size_t n = t.points.size();
    if (n < 2) return;
    // Ground marks sit just above the road so they never fight it for depth.
    const glm::vec3 lift = t.onGround ? glm::vec3(0, 0.04f, 0) : glm::vec3(0);
    // Half the ribbon's width at a point, across the line joining its neighbours. Of four points,
    // the first uses 1 - 0, the second 2 - 0 and the last 3 - 2. Quads that meet at a point get
    // the same offset there, so the ribbon bends without gaps.
    auto side = [&](size_t i) {
        const glm::vec3 along = t.points[std::min(i + 1, n - 1)] - t.points[i > 0 ? i - 1 : 0];
        // A ground mark is widened level with the ground; another trail is widened at right angles
        // to the line of sight, so it shows its face to the camera.
        const glm::vec3 across = t.onGround ? glm::cross(glm::vec3(0, 1, 0), along)
                                            : glm::cross(along, eye - t.points[i]);
        const float len = glm::length(across);
        // The cross product vanishes where the neighbours coincide or the trail points straight at
        // the eye. The ribbon then pinches to no width there instead of dividing by zero.
        return len > 1e-6f ? across * (0.5f * t.width / len) : glm::vec3(0);
    };
    // The early return leaves n at 2 or more, so the division is by at least 1. With five points,
    // the second is a quarter of the way from tail to head colour.
    auto color = [&](size_t i) {
        return glm::mix(t.tailColor, t.headColor,
                        static_cast<float>(i) / static_cast<float>(n - 1));
    };
    for (size_t i = 0; i + 1 < n; ++i) {
        const glm::vec3 a = t.points[i] + lift, b = t.points[i + 1] + lift;
        const glm::vec3 sa = side(i), sb = side(i + 1);
        const glm::vec3 p[4] = {a - sa, a + sa, b + sb, b - sb};
        const glm::vec4 c[4] = {color(i), color(i), color(i + 1), color(i + 1)};
        addSpriteQuad(out, p, c);
    }
}

// right and up are the camera's unit axes, so the square faces the view; halving the size keeps it
// centred on its position.
void billboardVertices(const Billboard& b, glm::vec3 right, glm::vec3 up,
                       std::vector<SpriteVertex>& out) {
    const glm::vec3 r = right * (b.size * 0.5f), u = up * (b.size * 0.5f);
    const glm::vec3 p[4] = {b.position - r - u, b.position + r - u, b.position + r + u,
                            b.position - r + u};
    const glm::vec4 c[4] = {b.color, b.color, b.color, b.color};
    addSpriteQuad(out, p, c);
}

// Only the part inside the clip is emitted; fills and texture coordinates still follow the
// whole quad, so a clipped dial or glyph is cut rather than squeezed.
// `swizzled`: a coverage texture already samples as white with the coverage for alpha.
void uiQuadVertices(const UiQuad& q, bool swizzled, std::vector<UiVertex>& out) {
    const glm::vec2 lo = glm::max(q.position, glm::vec2(q.clip.x, q.clip.y));
    const glm::vec2 hi = glm::min(q.position + q.size, glm::vec2(q.clip.z, q.clip.w));
    if (hi.x <= lo.x || hi.y <= lo.y || q.size.x <= 0 || q.size.y <= 0) return;
    // Blended with nothing of its own, a clear quad (a hidden panel) would leave every pixel
    // as it was and still be shaded.
    if (q.color.a <= 0) return;
    const glm::vec2 corner[4] = {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}};
    const glm::vec4 fill(static_cast<float>(q.fill), std::clamp(q.fillAmount, 0.0f, 1.0f),
                         q.fillReversed ? 1.0f : 0.0f, q.alphaTexture && !swizzled ? 1.0f : 0.0f);
    for (const int i : {0, 1, 2, 0, 2, 3}) {
        const glm::vec2 l = (corner[i] - q.position) / q.size;
        out.push_back({corner[i],
                       {glm::mix(q.uv.x, q.uv.z, l.x), glm::mix(q.uv.y, q.uv.w, l.y)},
                       q.color,
                       l,
                       fill,
                       q.fillStart});
    }
}

}  // namespace

// A renderer whose init fails partway is destroyed here, so the caller gets either a ready one or
// null.
std::unique_ptr<Renderer> Renderer::create(GetProcAddress getProc, std::string& error) {
    auto r = std::make_unique<Renderer>(PassKey{});
    if (!r->init(getProc, error)) return nullptr;
    return r;
}

Renderer::Renderer(PassKey) {}
// Defined here, after GpuMesh and Programs are complete, because destroying the members that own
// them needs their full definitions.
Renderer::~Renderer() = default;

bool Renderer::init(GetProcAddress getProc, std::string& error) {
    std::string missing;
    if (!gl_.load(getProc, missing)) return error = "GL function missing: " + missing, false;
    const auto* version = reinterpret_cast<const char*>(gl_.GetString(GL_VERSION));
    version_ = version ? version : "";
    gles_ = version_.find("OpenGL ES") != std::string::npos;
    programs_ = std::make_unique<Programs>();
    for (MeshProgram* p : {&programs_->lit, &programs_->flatSurfaced})
        if (!p->program.get(gl_, gles_, error)) return false;
    const std::pair<GlProgram*, const ShaderSource*> all[] = {{&programs_->sky, &kSkyShader},
                                                              {&programs_->sprite, &kSpriteShader}};
    for (const auto& [program, source] : all) {
        *program = buildProgram(gl_, gles_, *source, error);
        if (!program->id()) return false;
    }
    programs_->uiPlain = buildProgram(gl_, gles_, kUiPlainShader, error);
    if (!programs_->uiPlain.id()) return false;
    // Panels, bars and backdrops are plain colour, and most of the screen's UI: a texture
    // look-up per pixel there would only multiply by white, and on a software rasteriser it
    // is most of what a UI pixel costs.
    programs_->uiFlat = buildProgram(gl_, gles_, kUiPlainShader, error, "#define FLAT\n");
    if (!programs_->uiFlat.id()) return false;
    // Where textures can be swizzled (everywhere but WebGL), a coverage texture samples as
    // white with its coverage for alpha, and the plain program draws glyphs as it draws
    // pictures: one program fewer for the driver to hold, and no work added per pixel.
    swizzleCoverage_ = version_.find("WebGL") == std::string::npos;
    if (!swizzleCoverage_) {
        programs_->uiCoverage =
            buildProgram(gl_, gles_, kUiPlainShader, error, "#define COVERAGE\n");
        if (!programs_->uiCoverage.id()) return false;
    }
    effects_ = EffectsPass::create(gl_, gles_, error);
    if (!effects_) return false;
    // The sky program reads nothing of a corner but where it is: without their faces' normals
    // the dome's corners are shared by the four faces round each.
    MeshData sky = skyDomeMesh();
    for (Vertex& v : sky.vertices) v.normal = glm::vec3(0);
    skyDome_ = std::make_unique<GpuMesh>(upload(sky));
    spriteVao_ = GlVertexArray(gl_);
    spriteVbo_ = GlBuffer(gl_);
    gl_.BindVertexArray(spriteVao_.id());
    gl_.BindBuffer(GL_ARRAY_BUFFER, spriteVbo_.id());
    attribute(gl_, 0, 3, GL_FLOAT, false, sizeof(SpriteVertex), offsetof(SpriteVertex, position));
    attribute(gl_, 1, 2, GL_FLOAT, false, sizeof(SpriteVertex), offsetof(SpriteVertex, corner));
    attribute(gl_, 2, 4, GL_FLOAT, false, sizeof(SpriteVertex), offsetof(SpriteVertex, color));
    uiVao_ = GlVertexArray(gl_);
    uiVbo_ = GlBuffer(gl_);
    gl_.BindVertexArray(uiVao_.id());
    gl_.BindBuffer(GL_ARRAY_BUFFER, uiVbo_.id());
    attribute(gl_, 0, 2, GL_FLOAT, false, sizeof(UiVertex), offsetof(UiVertex, position));
    attribute(gl_, 1, 2, GL_FLOAT, false, sizeof(UiVertex), offsetof(UiVertex, uv));
    attribute(gl_, 2, 4, GL_FLOAT, false, sizeof(UiVertex), offsetof(UiVertex, color));
    attribute(gl_, 3, 2, GL_FLOAT, false, sizeof(UiVertex), offsetof(UiVertex, local));
    attribute(gl_, 4, 4, GL_FLOAT, false, sizeof(UiVertex), offsetof(UiVertex, fill));
    attribute(gl_, 5, 1, GL_FLOAT, false, sizeof(UiVertex), offsetof(UiVertex, fillStart));
    gl_.BindVertexArray(0);
    // Untextured quads sample white. Two texels across (a power of two, as the picture atlas's
    // width) and three down (not one, as its height) give it a second level and the atlas's
    // shape, so the driver samples both with the same code: a single-level texture would need
    // a fragment program of its own for every state it is drawn in.
    std::array<uint8_t, 2 * 3 * 4> white;
    white.fill(255);
    white_ = addTexture(2, 3, white.data());
    return true;
}

MeshId Renderer::addMesh(const MeshData& mesh) {
    uploaded_ = true;
    meshes_.push_back(upload(mesh));
    return MeshId{static_cast<uint32_t>(meshes_.size())};
}

Renderer::GpuMesh Renderer::upload(const MeshData& mesh) {
    const PackedMesh packed = packMesh(mesh);
    GpuMesh g{GlVertexArray(gl_), GlBuffer(gl_), GlBuffer(gl_),
              static_cast<GLsizei>(packed.indices.size()), boundingSphere(mesh)};
    g.surfaced = hasSurface(mesh);
    g.uniformFaces = facesAreUniform(packed);
    g.layerSpan = packed.layerSpan;
    gl_.BindVertexArray(g.vao.id());
    gl_.BindBuffer(GL_ARRAY_BUFFER, g.vertices.id());
    gl_.BufferData(GL_ARRAY_BUFFER,
                   static_cast<GLsizeiptr>(packed.vertices.size() * sizeof(GpuVertex)),
                   packed.vertices.data(), GL_STATIC_DRAW);
    gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.indices.id());
    g.indexType = uploadIndices(gl_, packed.indices, packed.vertices.size());
    constexpr size_t kStride = sizeof(GpuVertex);
    attribute(gl_, 0, 3, GL_FLOAT, false, kStride, offsetof(GpuVertex, position));
    attribute(gl_, 1, 4, GL_INT_2_10_10_10_REV, true, kStride, offsetof(GpuVertex, normal));
    attribute(gl_, 2, 4, GL_UNSIGNED_BYTE, true, kStride, offsetof(GpuVertex, color));
    attribute(gl_, 3, 2, GL_FLOAT, false, kStride, offsetof(GpuVertex, uv));
    gl_.BindVertexArray(0);
    return g;
}

// Empties the slot instead of erasing it, since erasing would shift later meshes and break their
// ids. The slot isn't reused; an id of 0 or past the end does nothing.
void Renderer::removeMesh(MeshId mesh) {
    if (mesh.value != 0 && mesh.value <= meshes_.size()) meshes_[mesh.value - 1] = GpuMesh{};
}

// Gives 0 for an unknown id, and for a removed mesh too, whose index count is 0.
size_t Renderer::triangleCount(MeshId mesh) const {
    if (mesh.value == 0 || mesh.value > meshes_.size()) return 0;
    return static_cast<size_t>(meshes_[mesh.value - 1].indexCount / 3);
}

TextureId Renderer::addTexture(int width, int height, const uint8_t* rgba) {
    uploaded_ = true;
    GlTexture t(gl_);
    gl_.BindTexture(GL_TEXTURE_2D, t.id());
    uploadMipmapped(gl_, width, height, rgba);
    // Bilinear with mipmaps; anisotropic filtering costs far too much on software GL.
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    textures_.push_back(std::move(t));
    return TextureId{static_cast<uint32_t>(textures_.size())};
}

TextureId Renderer::addCoverageTexture(int width, int height, const uint8_t* alpha) {
    uploaded_ = true;
    GlTexture t(gl_);
    gl_.BindTexture(GL_TEXTURE_2D, t.id());
    uploadOneLevel(gl_, GL_R8, GL_RED, width, height, alpha);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    if (swizzleCoverage_) {
        gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
        gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
        gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
        gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
    }
    textures_.push_back(std::move(t));
    return TextureId{static_cast<uint32_t>(textures_.size())};
}

void Renderer::setSurfaceDetail(int width, int height, const uint8_t* rgba) {
    detail_ = GlTexture(gl_);
    gl_.BindTexture(GL_TEXTURE_2D, detail_.id());
    // The sky's clouds are spread wide overhead and fade out before they would shrink at the
    // horizon: one level and the same filter both ways, so a fragment works out no level.
    uploadOneLevel(gl_, GL_RGBA8, GL_RGBA, width, height, rgba);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    hasDetail_ = true;
}

void Renderer::setSurfaces(int side, int layers, const uint8_t* rgba) {
    surfaces_ = GlTexture(gl_);
    gl_.BindTexture(GL_TEXTURE_2D_ARRAY, surfaces_.id());
    uploadMipmappedLayers(gl_, side, layers, rgba);
    // Bilinear where a texel covers more than a pixel, near the camera; where the texture
    // shrinks, the nearest texel of the nearest level, whose texels are within a pixel's size
    // either way. A software rasteriser fetches one texel instead of four there: over the road
    // and the grass from a few metres out, 4-9 % of a frame on two cores.
    gl_.TexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_NEAREST_MIPMAP_NEAREST);
    gl_.TexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl_.TexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_REPEAT);
    gl_.TexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_REPEAT);
    gl_.BindTexture(GL_TEXTURE_2D_ARRAY, 0);
    hasSurfaces_ = true;
}

// The program must already be in use, as glUniform writes to the current one. The pattern goes on
// unit 1, and unit 0 is made active again for code that binds there.
void Renderer::bindDetail(const GlProgram& p) {
    gl_.ActiveTexture(GL_TEXTURE1);
    // With no pattern set, the white texture keeps the sampler on something valid while uDetailOn
    // tells the shader it is off.
    gl_.BindTexture(GL_TEXTURE_2D, hasDetail_ ? detail_.id() : textureName(white_));
    gl_.ActiveTexture(GL_TEXTURE0);
    gl_.Uniform1i(uniform(gl_, p, "uDetail"), 1);
    gl_.Uniform1f(uniform(gl_, p, "uDetailOn"), hasDetail_ ? 1.0f : 0.0f);
}

// The pixels are uploaded before they are dropped, and the atlas is moved in last, keeping its
// metrics for textQuads.
FontId Renderer::addFont(FontAtlas atlas) {
    const TextureId texture =
        addCoverageTexture(atlas.width(), atlas.height(), atlas.pixels().data());
    atlas.dropPixels();  // drawn from the GPU copy alone; nothing reads them again
    fonts_.push_back({std::move(atlas), texture});
    return FontId{static_cast<uint32_t>(fonts_.size())};
}

// Null for id 0 or an id past the last font. The pointer leads to the stored atlas, not to a copy.
const FontAtlas* Renderer::font(FontId id) const {
    return id.value && id.value <= fonts_.size() ? &fonts_[id.value - 1].atlas : nullptr;
}

// An unset or unknown id becomes the white texture, so callers can bind the result without
// checking it.
GLuint Renderer::textureName(TextureId id) const {
    if (id.value == 0 || id.value > textures_.size()) id = white_;
    return textures_[id.value - 1].id();
}

void Renderer::render(const DrawList& list, int width, int height) {
    releaseAfterLoading();
    stats_ = {};
    ++frameNumber_;
    gl_.Viewport(0, 0, width, height);
    const glm::vec3 clear = horizonColor(list);
    gl_.ClearColor(clear.r, clear.g, clear.b, 1);
    gl_.DepthMask(GL_TRUE);
    gl_.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
    const glm::mat4 viewProjection =
        projectionMatrix(list.camera, aspect) * viewMatrix(list.camera);
    // The sky comes between the opaque and the blended meshes.
    drawMeshes(list, viewProjection, width, height);
    drawSprites(list, viewProjection);
    stats_.drawCalls += effects_->draw(list.effects, list.camera, viewProjection, width, height);
    drawUi(list, width, height);
    gl_.BindVertexArray(0);
}

// Loading leaves the heap full of freed scratch (meshes as the game made them, pictures before
// their upload, the driver's work on each program and on each state it first draws in), and
// glibc's malloc keeps those pages rather than handing them back. Half a second after the last
// upload, once the first frames have been drawn, they are handed back.
void Renderer::releaseAfterLoading() {
    ++frame_;
    if (uploaded_) {
        uploaded_ = false;
        releaseAt_ = frame_ + kSettleFrames;
    }
    if (frame_ != releaseAt_) return;
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

void Renderer::drawSky(const DrawList& list, const glm::mat4& viewProjection, int width,
                       int height) {
    // The part of the screen the sky can reach; if it is empty, the whole draw is skipped.
    const PixelRect rect = skyRect(list.camera, width, height);
    if (rect.empty()) return;
    const GlProgram& p = programs_->sky;
    // Drawn at the far plane after the opaque meshes: only the pixels they left bare are shaded.
    gl_.Enable(GL_DEPTH_TEST);
    // A cleared pixel's depth is that of the far plane, so the test has to accept equal depths;
    // GL_LESS would reject the sky everywhere.
    gl_.DepthFunc(GL_LEQUAL);
    gl_.DepthMask(GL_FALSE);
    gl_.Disable(GL_BLEND);
    // The dome is seen from inside. Culling and blending stay off on return, and drawMeshes turns
    // both on again for the blended meshes.
    gl_.Disable(GL_CULL_FACE);
    gl_.UseProgram(p.id());
    gl_.UniformMatrix4fv(uniform(gl_, p, "uViewProjection"), 1, GL_FALSE,
                         glm::value_ptr(viewProjection));
    const glm::vec3 eye = list.camera.position;
    gl_.Uniform3f(uniform(gl_, p, "uCameraPosition"), eye.x, eye.y, eye.z);
    const glm::vec3 horizon = horizonColor(list);
    gl_.Uniform3f(uniform(gl_, p, "uZenith"), list.skyColor.r, list.skyColor.g, list.skyColor.b);
    gl_.Uniform3f(uniform(gl_, p, "uHorizon"), horizon.r, horizon.g, horizon.b);
    bindDetail(p);
    gl_.BindVertexArray(skyDome_->vao.id());
    gl_.Enable(GL_SCISSOR_TEST);
    gl_.Scissor(rect.x, rect.y, rect.width, rect.height);
    gl_.DrawElements(GL_TRIANGLES, skyDome_->indexCount, skyDome_->indexType, nullptr);
    // Left on, the scissor would also cut the meshes, sprites and interface drawn next, and the
    // following clear.
    gl_.Disable(GL_SCISSOR_TEST);
    ++stats_.drawCalls;
}

Renderer::MeshProgram& Renderer::meshProgramFor(const DrawList& list, const GpuMesh& g,
                                                bool surfaced) {
    Programs& all = *programs_;
    const bool fog = list.fog.enabled;
    if (!surfaced) return fog && all.foggedLit.program.get(gl_, gles_) ? all.foggedLit : all.lit;
    if (g.uniformFaces && !fog) return all.flatSurfaced;
    return all.smoothSurfaced.program.get(gl_, gles_) ? all.smoothSurfaced : all.flatSurfaced;
}

const GlProgram& Renderer::useMeshProgram(MeshProgram& m, const Scene& scene) {
    const GlProgram& p = *m.program.get(gl_, gles_);  // built: meshProgramFor saw to it
    gl_.UseProgram(p.id());
    if (m.sceneOf != frameNumber_) {
        m.sceneOf = frameNumber_;
        setSceneUniforms(p, *scene.list, scene.viewProjection);
        gl_.Uniform1i(uniform(gl_, p, "uSurfaces"), 2);
    }
    return p;
}

void Renderer::setSceneUniforms(const GlProgram& p, const DrawList& list,
                                const glm::mat4& viewProjection) {
    const Lighting& l = list.lighting;
    gl_.UniformMatrix4fv(uniform(gl_, p, "uViewProjection"), 1, GL_FALSE,
                         glm::value_ptr(viewProjection));
    const glm::vec3 eye = list.camera.position;
    gl_.Uniform3f(uniform(gl_, p, "uCameraPosition"), eye.x, eye.y, eye.z);
    gl_.Uniform3f(uniform(gl_, p, "uAmbientSky"), l.ambientSky.r, l.ambientSky.g, l.ambientSky.b);
    gl_.Uniform3f(uniform(gl_, p, "uAmbientGround"), l.ambientGround.r, l.ambientGround.g,
                  l.ambientGround.b);
    glm::vec3 directions[kMaxDirectionalLights]{}, colors[kMaxDirectionalLights]{};
    // Lights the scene does not have stay black: the programs add both.
    const int count = std::min(static_cast<int>(l.directional.size()), kMaxDirectionalLights);
    for (int i = 0; i < count; ++i) {
        const DirectionalLight& d = l.directional[static_cast<size_t>(i)];
        directions[i] = glm::normalize(d.direction);
        colors[i] = d.color * d.intensity;
    }
    gl_.Uniform3fv(uniform(gl_, p, "uLightDirection"), kMaxDirectionalLights,
                   glm::value_ptr(directions[0]));
    gl_.Uniform3fv(uniform(gl_, p, "uLightColor"), kMaxDirectionalLights,
                   glm::value_ptr(colors[0]));
    const Fog& f = list.fog;
    gl_.Uniform3f(uniform(gl_, p, "uFogColor"), f.color.r, f.color.g, f.color.b);
    gl_.Uniform3f(uniform(gl_, p, "uFog"), f.start, f.end, f.enabled ? 1.0f : 0.0f);
}

// Sorts the visible meshes into two ordered lists and counts the culled ones. The entries point
// into list.meshes, so the draw list must stay unchanged until they are drawn.
void Renderer::collectMeshes(const DrawList& list, const glm::mat4& viewProjection,
                             std::vector<Drawn>& opaque, std::vector<Drawn>& blended) {
    const Frustum frustum(viewProjection);
    for (const MeshInstance& m : list.meshes) {
        if (m.mesh.value == 0 || m.mesh.value > meshes_.size()) continue;
        const GpuMesh& g = meshes_[m.mesh.value - 1];
        // Covers removed meshes, whose ids still pass the range check above.
        if (g.indexCount == 0) continue;
        // The mesh's sphere carried into the world by the instance's matrix; it is kept with the
        // entry for the distance worked out in drawMeshList.
        const Sphere bounds = worldSphere(m.world, g.bounds);
        if (!frustum.sees(bounds)) {
            ++stats_.meshesCulled;
            continue;
        }
        (m.transparent || m.color.a < 1 ? blended : opaque).push_back({&m, bounds});
    }
    // The two lists are ordered by separate rules: opaque meshes come out right in any order
    // thanks to the depth test, while blended ones depend on theirs.
    orderOpaque(opaque, list.camera.position);
    orderBlended(blended, list.camera.position);
}

void Renderer::drawMeshes(const DrawList& list, const glm::mat4& viewProjection, int width,
                          int height) {
    std::vector<Drawn> opaque, blended;
    collectMeshes(list, viewProjection, opaque, blended);
    gl_.ActiveTexture(GL_TEXTURE2);
    gl_.BindTexture(GL_TEXTURE_2D_ARRAY, surfaces_.id());
    gl_.ActiveTexture(GL_TEXTURE0);
    const Scene scene{&list, viewProjection};
    gl_.Enable(GL_DEPTH_TEST);
    gl_.DepthFunc(GL_LEQUAL);
    gl_.Enable(GL_CULL_FACE);
    gl_.CullFace(GL_BACK);
    // The view mirrors z (see viewMatrix), so faces that wind anticlockwise in the world show
    // clockwise on screen.
    gl_.FrontFace(GL_CW);
    gl_.Disable(GL_BLEND);
    gl_.DepthMask(GL_TRUE);
    drawMeshList(opaque, scene);
    drawSky(list, viewProjection, width, height);
    gl_.Enable(GL_CULL_FACE);
    gl_.Enable(GL_BLEND);
    gl_.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    gl_.DepthMask(GL_FALSE);
    drawMeshList(blended, scene);
    gl_.DepthMask(GL_TRUE);
}

void Renderer::drawMeshList(const std::vector<Drawn>& items, const Scene& scene,
                            const GlProgram* only) {
    const glm::vec3 eye = scene.list->camera.position;
    GLint world = -1, normal = -1, tint = -1;
    std::optional<DrawKey> bound;
    const MeshProgram* boundProgram = nullptr;
    if (only) {
        world = uniform(gl_, *only, "uWorld");
        normal = uniform(gl_, *only, "uNormalMatrix");
        tint = uniform(gl_, *only, "uTint");
    }
    for (const Drawn& d : items) {
        const MeshInstance* m = d.instance;
        const GpuMesh& g = meshes_[m->mesh.value - 1];
        const DrawKey key = drawKey(*m, g.surfaced && hasSurfaces_, nearestDistance(d.bounds, eye));
        MeshProgram* mp = only ? nullptr : &meshProgramFor(*scene.list, g, key.surfaced);
        if (mp && (key != bound || mp != boundProgram)) {
            const GlProgram& p = *mp->program.get(gl_, gles_);
            if (mp != boundProgram) {
                useMeshProgram(*mp, scene);
                world = uniform(gl_, p, "uWorld");
                normal = uniform(gl_, p, "uNormalMatrix");
                tint = uniform(gl_, p, "uTint");
                boundProgram = mp;
            }
            if (key.surfaced)
                gl_.Uniform2f(uniform(gl_, p, "uPlanar"), key.planarTiles,
                              static_cast<float>(key.planarLayer));
            bound = key;
        }
        if (mp && key.surfaced && g.layerSpan != mp->layerSpan) {
            mp->layerSpan = g.layerSpan;
            gl_.Uniform1f(uniform(gl_, *mp->program.get(gl_, gles_), "uLayerSpan"), g.layerSpan);
        }
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(m->world)));
        gl_.UniformMatrix4fv(world, 1, GL_FALSE, glm::value_ptr(m->world));
        gl_.UniformMatrix3fv(normal, 1, GL_FALSE, glm::value_ptr(normalMatrix));
        gl_.Uniform4f(tint, m->color.r, m->color.g, m->color.b, m->color.a);
        gl_.BindVertexArray(g.vao.id());
        if (m->underlay) {
            gl_.Enable(GL_POLYGON_OFFSET_FILL);
            gl_.PolygonOffset(2, 8);
        }
        gl_.DrawElements(GL_TRIANGLES, g.indexCount, g.indexType, nullptr);
        if (m->underlay) gl_.Disable(GL_POLYGON_OFFSET_FILL);
        ++stats_.meshesDrawn;
        ++stats_.drawCalls;
        stats_.triangles += static_cast<size_t>(g.indexCount / 3);
    }
}

ShadingCount Renderer::countShading(const DrawList& list, int width, int height) {
    stats_ = {};
    ShadingCount count;
    count.pixels = static_cast<uint64_t>(width) * static_cast<uint64_t>(height);
    gl_.Viewport(0, 0, width, height);
    gl_.ClearColor(0, 0, 0, 0);
    gl_.DepthMask(GL_TRUE);
    gl_.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
    const glm::mat4 viewProjection =
        projectionMatrix(list.camera, aspect) * viewMatrix(list.camera);
    std::vector<Drawn> opaque, blended;
    collectMeshes(list, viewProjection, opaque, blended);
    // Built the first time it is asked for: only a benchmark counts, and every program the
    // driver compiles stays in its memory.
    if (!programs_->count.id()) {
        std::string error;
        programs_->count = buildProgram(gl_, gles_, kCountShader, error);
        if (!programs_->count.id()) return {};  // no pixels: nothing was counted
    }
    const GlProgram& p = programs_->count;
    gl_.UseProgram(p.id());
    gl_.UniformMatrix4fv(uniform(gl_, p, "uViewProjection"), 1, GL_FALSE,
                         glm::value_ptr(viewProjection));
    // The same depth and face state as a real frame, so the same fragments pass.
    gl_.Enable(GL_DEPTH_TEST);
    gl_.DepthFunc(GL_LEQUAL);
    gl_.Enable(GL_CULL_FACE);
    gl_.CullFace(GL_BACK);
    gl_.FrontFace(GL_CW);
    gl_.Enable(GL_BLEND);
    gl_.BlendFuncSeparate(GL_ONE, GL_ONE, GL_ONE, GL_ONE);
    const Scene scene{&list, viewProjection};
    drawMeshList(opaque, scene, &p);
    const CountedPixels solid = countFragments(readBoundPixels(gl_, width, height));
    count.opaque = solid.fragments;
    count.sky = solid.empty;
    gl_.Clear(GL_COLOR_BUFFER_BIT);
    gl_.DepthMask(GL_FALSE);
    drawMeshList(blended, scene, &p);
    count.blended = countFragments(readBoundPixels(gl_, width, height)).fragments;
    gl_.DepthMask(GL_TRUE);
    gl_.Disable(GL_BLEND);
    gl_.BindVertexArray(0);
    std::vector<UiVertex> ui;
    for (const UiQuad& q : drawnUiQuads(list)) uiQuadVertices(q, swizzleCoverage_, ui);
    // Six corners a quad, the first and third opposite.
    for (size_t i = 0; i + 5 < ui.size(); i += 6) {
        const glm::vec2 size = glm::abs(ui[i + 2].position - ui[i].position);
        count.ui += static_cast<uint64_t>(std::lround(size.x * size.y));
    }
    return count;
}

// Gathers trails and billboards into three batches, so each kind needs at most one draw call.
void Renderer::drawSprites(const DrawList& list, const glm::mat4& viewProjection) {
    if (list.trails.empty() && list.billboards.empty()) return;
    const GlProgram& p = programs_->sprite;
    const glm::vec3 eye = list.camera.position;
    std::vector<SpriteVertex> marks, smoke, dots;
    for (const TrailStrip& t : list.trails) trailVertices(t, eye, t.onGround ? marks : smoke);
    // The camera's own x and y axes in the world, which make the billboards parallel to the
    // screen.
    const glm::vec3 right = list.camera.rotation * glm::vec3(1, 0, 0);
    const glm::vec3 up = list.camera.rotation * glm::vec3(0, 1, 0);
    for (const Billboard& b : list.billboards) billboardVertices(b, right, up, dots);

    gl_.UseProgram(p.id());
    gl_.UniformMatrix4fv(uniform(gl_, p, "uViewProjection"), 1, GL_FALSE,
                         glm::value_ptr(viewProjection));
    gl_.Uniform3f(uniform(gl_, p, "uCameraPosition"), eye.x, eye.y, eye.z);
    const Fog& f = list.fog;
    gl_.Uniform3f(uniform(gl_, p, "uFogColor"), f.color.r, f.color.g, f.color.b);
    gl_.Uniform3f(uniform(gl_, p, "uFog"), f.start, f.end, f.enabled ? 1.0f : 0.0f);
    gl_.Enable(GL_DEPTH_TEST);
    // Ribbons and billboards are flat and a ribbon may show either side, so nothing is culled.
    gl_.Disable(GL_CULL_FACE);
    gl_.Enable(GL_BLEND);
    gl_.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Sprites are hidden by nearer meshes but write no depth, so they don't cut holes in one
    // another.
    gl_.DepthMask(GL_FALSE);
    gl_.BindVertexArray(spriteVao_.id());
    const GLint shape = uniform(gl_, p, "uShape");
    // Ground marks go first, then billboards, then the raised trails, so later kinds blend over
    // earlier ones. The number tells the shader which kind it is drawing.
    for (const auto& [batch, kind] :
         {std::pair{&marks, 0.0f}, std::pair{&dots, 1.0f}, std::pair{&smoke, 2.0f}}) {
        if (batch->empty()) continue;
        gl_.Uniform1f(shape, kind);
        // The batches share one buffer, so each is streamed and drawn before the next replaces it.
        streamVertices(gl_, spriteVbo_, batch->data(), batch->size() * sizeof(SpriteVertex));
        gl_.DrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(batch->size()));
        ++stats_.drawCalls;
    }
    gl_.DepthMask(GL_TRUE);
}

// The UI's quads in drawing order, each text run's glyphs in its place, less those a later quad
// paints over whole.
std::vector<UiQuad> Renderer::drawnUiQuads(const DrawList& list) const {
    std::vector<UiQuad> quads;
    for (const UiElement& e : list.ui) {
        if (const auto* q = std::get_if<UiQuad>(&e)) {
            quads.push_back(*q);
        } else if (const auto* t = std::get_if<TextRun>(&e);
                   t && t->font.value && t->font.value <= fonts_.size()) {
            const Font& f = fonts_[t->font.value - 1];
            for (const UiQuad& g : textQuads(f.atlas, f.texture, *t)) quads.push_back(g);
        }
    }
    const std::vector<bool> covered = coveredQuads(quads);
    size_t kept = 0;
    for (size_t i = 0; i < quads.size(); ++i)
        if (!covered[i]) quads[kept++] = quads[i];
    quads.resize(kept);
    return quads;
}

// A fill that is full cuts nothing away, so its quad needs none of the fill program's work.
const GlProgram* Renderer::uiProgramFor(const UiQuad& q) {
    if (q.fill != Fill::None && q.fillAmount < 1) return programs_->ui.get(gl_, gles_);
    if (!q.texture.value) return &programs_->uiFlat;
    return q.alphaTexture && !swizzleCoverage_ ? &programs_->uiCoverage : &programs_->uiPlain;
}

void Renderer::drawUi(const DrawList& list, int width, int height) {
    if (list.ui.empty()) return;
    // Consecutive quads with one program and texture go in one draw; a change of either
    // starts the next, so the quads still land in the order they were listed.
    struct Batch {
        const GlProgram* program;
        GLuint texture;
        size_t first, count;
    };
    std::vector<UiVertex> vertices;
    std::vector<Batch> batches;
    auto add = [&](const UiQuad& q) {
        const GlProgram* program = uiProgramFor(q);
        if (!program) return;
        const size_t before = vertices.size();
        uiQuadVertices(q, swizzleCoverage_, vertices);
        // A quad clipped away adds no vertices; counting it anyway would hand the next
        // batch's first glyph this batch's texture (a white block in place of a letter).
        if (vertices.size() == before) return;
        const GLuint tex = textureName(q.texture);
        if (batches.empty() || batches.back().texture != tex || batches.back().program != program)
            batches.push_back({program, tex, before, 0});
        batches.back().count += vertices.size() - before;
    };
    for (const UiQuad& q : drawnUiQuads(list)) add(q);
    gl_.Disable(GL_DEPTH_TEST);
    gl_.Disable(GL_CULL_FACE);
    gl_.Enable(GL_BLEND);
    gl_.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    gl_.BindVertexArray(uiVao_.id());
    streamVertices(gl_, uiVbo_, vertices.data(), vertices.size() * sizeof(UiVertex));
    gl_.ActiveTexture(GL_TEXTURE0);
    const GlProgram* current = nullptr;
    for (const Batch& b : batches) {
        if (b.program != current) {
            current = b.program;
            gl_.UseProgram(current->id());
            gl_.Uniform2f(uniform(gl_, *current, "uScreen"), static_cast<float>(width),
                          static_cast<float>(height));
            gl_.Uniform1i(uniform(gl_, *current, "uTexture"), 0);
        }
        gl_.BindTexture(GL_TEXTURE_2D, b.texture);
        gl_.DrawArrays(GL_TRIANGLES, static_cast<GLint>(b.first), static_cast<GLsizei>(b.count));
        ++stats_.drawCalls;
    }
}

}  // namespace qv::render
