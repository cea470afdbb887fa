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

}  // namespace qv::render
