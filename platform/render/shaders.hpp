#pragma once
// The renderer's shader programs. Sources are written once in the GLSL ES 3.00 dialect (which
// WebGL2 speaks too); only the first line differs for a desktop GL 3.3 core context.
#include <string>

#include "platform/render/gl_objects.hpp"

namespace qv::render {

struct ShaderSource {
    const char* vertex;
    const char* fragment;
    const char* vertexLibrary = nullptr;  // functions and inputs the vertex stage shares
};

extern const ShaderSource kLitShader;       // meshes: vertex colour, sun, ambient, fog
extern const ShaderSource kSurfacedShader;  // ... and a layer of the surface texture
extern const ShaderSource kSkyShader;       // the sky gradient behind everything
extern const ShaderSource kSpriteShader;    // trails and particles, blended
extern const ShaderSource kUiShader;        // screen-space quads that fill (bars, dials)
extern const ShaderSource kUiPlainShader;   // ... and all the others: texture times colour
                                            // (FLAT: the colour alone)

// An empty program and a message naming the stage on failure. `defines` ("#define X\n")
// come between the version line and the source.
GlProgram buildProgram(const GlApi& gl, bool gles, const ShaderSource& src, std::string& error,
                       const char* defines = "");

// A program linked the first time something is drawn with it, for what many scenes never
// show (dials, the boost's streaks): a software GL keeps what it links for good. What is
// drawn first with a program already waits for the driver to make its code for that state;
// the compile adds a few milliseconds to it. A program that does not build is not tried
// again: what it draws is left out.
class LazyProgram {
public:
    explicit LazyProgram(const ShaderSource& source, const char* defines = "")
        : source_(&source), defines_(defines) {}
    // The program, built now if it was not; null if it does not build (with why in `error`
    // the first time).
    const GlProgram* get(const GlApi& gl, bool gles, std::string& error);
    const GlProgram* get(const GlApi& gl, bool gles) {
        std::string error;
        return get(gl, gles, error);
    }
    bool built() const { return program_.id() != 0; }

private:
    const ShaderSource* source_;
    const char* defines_;
    GlProgram program_;
    bool failed_ = false;
};

}  // namespace qv::render
