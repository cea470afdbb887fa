#pragma once
// The one renderer: OpenGL ES 3.0 / WebGL2 (and desktop GL 3.3 core, which speaks the same
// subset). It owns the meshes, textures and fonts it was given and draws a DrawList into
// whatever framebuffer is bound: sky, lit meshes, blended meshes, trails and particles, UI.
#include <memory>
#include <string>
#include <vector>

#include "platform/common/font_atlas.hpp"
#include "platform/render/draw_list.hpp"
#include "platform/render/gl_objects.hpp"
#include "platform/render/mesh_data.hpp"
#include "platform/render/shading_count.hpp"

namespace qv::render {

class EffectsPass;
struct Drawn;

struct FrameStats {
    int meshesDrawn = 0;
    int meshesCulled = 0;
    int drawCalls = 0;     // every draw of the frame: meshes, sky, sprites, effects, UI batches
    size_t triangles = 0;  // of the meshes drawn
};

class Renderer {
    struct PassKey {};

public:
    // Needs the context current. Null, with the reason, when the context lacks a function or a
    // shader does not build.
    static std::unique_ptr<Renderer> create(GetProcAddress getProc, std::string& error);
    explicit Renderer(PassKey);
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;
    ~Renderer();

    MeshId addMesh(const MeshData& mesh);
    void removeMesh(MeshId mesh);  // frees it on the GPU; instances of it then draw nothing
    size_t triangleCount(MeshId mesh) const;
    TextureId addTexture(int width, int height, const uint8_t* rgba);           // mipmapped
    TextureId addCoverageTexture(int width, int height, const uint8_t* alpha);  // 8-bit
    FontId addFont(FontAtlas atlas);
    // The tiling pattern the sky's clouds are drawn from (pictures.hpp, paintSurfaceDetail);
    // without one the sky is a plain gradient.
    void setSurfaceDetail(int width, int height, const uint8_t* rgba);
    // The world's surface pictures (surfaces.hpp), `layers` squares of `side` texels one after
    // another; until they come, surfaced meshes are drawn flat.
    void setSurfaces(int side, int layers, const uint8_t* rgba);
    const FontAtlas* font(FontId id) const;

    // Draws over a viewport of this many pixels of the framebuffer bound now.
    void render(const DrawList& list, int width, int height);
    const FrameStats& lastFrame() const { return stats_; }
    // The fragments `render` would shade for this list, counted into the bound framebuffer
    // (8 bits of red a pixel; its picture is left as a map of the overdraw).
    ShadingCount countShading(const DrawList& list, int width, int height);

    const GlApi& gl() const { return gl_; }
    bool gles() const { return gles_; }
    const std::string& version() const { return version_; }

private:
    struct GpuMesh;
    struct MeshProgram;
    struct Programs;
    struct Font {
        FontAtlas atlas;
        TextureId texture;
    };

    bool init(GetProcAddress getProc, std::string& error);
    void drawSky(const DrawList& list, const glm::mat4& viewProjection, int width, int height);
    void drawMeshes(const DrawList& list, const glm::mat4& viewProjection, int width, int height);
    void collectMeshes(const DrawList& list, const glm::mat4& viewProjection,
                       std::vector<Drawn>& opaque, std::vector<Drawn>& blended);
    // What the mesh programs are told once a frame, when first used in it.
    struct Scene {
        const DrawList* list;
        glm::mat4 viewProjection;
    };
    // Each mesh with the program its draw key and faces name, or every one with `only`.
    void drawMeshList(const std::vector<Drawn>& items, const Scene& scene,
                      const GlProgram* only = nullptr);
    MeshProgram& meshProgramFor(const DrawList& list, const GpuMesh& g, bool surfaced);
    // Binds it, telling it the frame's scene if it was not yet told.
    const GlProgram& useMeshProgram(MeshProgram& m, const Scene& scene);
    void setSceneUniforms(const GlProgram& p, const DrawList& list,
                          const glm::mat4& viewProjection);
    void drawSprites(const DrawList& list, const glm::mat4& viewProjection);
    void drawUi(const DrawList& list, int width, int height);
    // Null when the quad's program does not build; the fill program is linked here the first
    // time a quad needs it.
    const GlProgram* uiProgramFor(const UiQuad& q);
    std::vector<UiQuad> drawnUiQuads(const DrawList& list) const;
    GLuint textureName(TextureId id) const;

    GlApi gl_;
    bool gles_ = true;
    bool swizzleCoverage_ = false;  // coverage textures sample as white with coverage alpha
    std::string version_;
    std::unique_ptr<Programs> programs_;
    std::unique_ptr<EffectsPass> effects_;
    std::vector<GpuMesh> meshes_;
    std::vector<GlTexture> textures_;
    std::vector<Font> fonts_;
    TextureId white_;
    GlTexture detail_;
    bool hasDetail_ = false;
    GlTexture surfaces_;
    bool hasSurfaces_ = false;
    uint64_t frameNumber_ = 0;  // frames rendered, this one included
    void bindDetail(const GlProgram& p);
    GpuMesh upload(const MeshData& mesh);
    std::unique_ptr<GpuMesh> skyDome_;
    GlVertexArray spriteVao_, uiVao_;
    GlBuffer spriteVbo_, uiVbo_;
    FrameStats stats_;
    void releaseAfterLoading();
    static constexpr uint64_t kSettleFrames = 30;
    bool uploaded_ = false;  // in the frame before this one
    uint64_t frame_ = 0, releaseAt_ = 0;
};

}  // namespace qv::render
