#include "platform/render/shaders.hpp"

#include <vector>

namespace qv::render {

// Lit and fogged per vertex: the meshes are low-poly with a normal per face, so the light is
// the same at every fragment of a face, and fog changes slowly enough across a face to be
// interpolated. The fragment stage, which a software rasteriser pays for pixel by pixel, is
// then a copy; faces with a surface add one texture fetch and nothing else. Both lights are
// always added (a missing one is black): a software rasteriser runs a loop with an early way
// out for every vertex at far more cost than the sums. FOG builds the form for scenes with
// fog; without it there is no distance to work out, nor a fog term to carry to the pixels.
// FLAT builds the surfaced program for meshes whose faces are one colour each (no fog, and
// the same normal and colour at a face's three corners): the GL then takes the colour from one
// corner rather than blending it across every pixel of the face.
const char* const kLitVertexLibrary = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
uniform mat4 uWorld;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform vec4 uTint;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uLightDirection[2];
uniform vec3 uLightColor[2];
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform vec3 uFog;  // start, end, on
vec3 litColor(vec3 color) {
    vec3 n = normalize(uNormalMatrix * aNormal);
    vec3 light = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    light += uLightColor[0] * max(dot(n, -uLightDirection[0]), 0.0);
    light += uLightColor[1] * max(dot(n, -uLightDirection[1]), 0.0);
    return color * light;
}
float fogAt(vec4 world) {
    float d = distance(world.xyz, uCameraPosition);
    return uFog.z * clamp((d - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
}
)";

const ShaderSource kLitShader = {
    R"(
out vec4 vColor;
void main() {
    vec4 world = uWorld * vec4(aPosition, 1.0);
    vec4 color = aColor * uTint;
#if defined(FOG)
    vColor = vec4(mix(litColor(color.rgb), uFogColor, fogAt(world)), color.a);
#else
    vColor = vec4(litColor(color.rgb), color.a);
#endif
    gl_Position = uViewProjection * world;
}
)",
    R"(
in vec4 vColor;
out vec4 oColor;
void main() {
    oColor = vColor;
}
)",
    kLitVertexLibrary};

// The surface texture holds detail around mid-grey, so twice the texel keeps the vertex
// colour on average: a face looks the same from afar whichever program draws it.
const ShaderSource kSurfacedShader = {
    R"(
layout(location = 3) in vec2 aUv;  // u carries the layer: uLayerSpan tiles on for each
uniform float uLayerSpan;
uniform vec2 uPlanar;  // tiles a world unit over x and z, and the layer, when x > 0
#if defined(FLAT)
flat out vec4 vColor;
#else
out vec4 vColor;  // lit, and already faded by what the fog takes
#endif
#if defined(FOG)
out float vFog;  // how much the fog gives
#endif
out vec2 vUv;
flat out float vLayer;  // one surface a face
void main() {
    vec4 world = uWorld * vec4(aPosition, 1.0);
    vec4 color = aColor * uTint;
#if defined(FOG)
    vFog = fogAt(world);
    vColor = vec4(litColor(color.rgb) * (2.0 * (1.0 - vFog)), color.a);
#else
    vColor = vec4(litColor(color.rgb) * 2.0, color.a);
#endif
    // Whole tiles on, the texture samples the same texels.
    vUv = uPlanar.x > 0.0 ? world.xz * uPlanar.x : aUv;
    vLayer = uPlanar.x > 0.0 ? uPlanar.y : floor(aUv.x / uLayerSpan);
    gl_Position = uViewProjection * world;
}
)",
    R"(
#if defined(FLAT)
flat in vec4 vColor;
#else
in vec4 vColor;
#endif
in vec2 vUv;
flat in float vLayer;
uniform highp sampler2DArray uSurfaces;
out vec4 oColor;
#if defined(FOG)
in float vFog;
uniform vec3 uFogColor;
#endif
void main() {
    vec3 surface = vColor.rgb * texture(uSurfaces, vec3(vUv, vLayer)).rgb;
#if defined(FOG)
    surface += uFogColor * vFog;
#endif
    oColor = vec4(surface, vColor.a);
}
)",
    kLitVertexLibrary};

// The sky is a dome of directions round the eye, fine enough near the horizon that the
// gradient and where the clouds lie can be worked out at its corners; a fragment only looks
// its cloud up.
const ShaderSource kSkyShader = {
    R"(
layout(location = 0) in vec3 aPosition;  // a direction from the eye
uniform mat4 uViewProjection;
uniform vec3 uCameraPosition;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform float uDetailOn;
out vec3 vSky;
out vec2 vUv;
out float vCover;
void main() {
    vec3 d = normalize(aPosition);
    float up = clamp(d.y, 0.0, 1.0);
    vSky = mix(uHorizon, uZenith, pow(up, 0.45));
    // A layer of cloud overhead, thinning into the haze at the horizon.
    vUv = d.xz / (up + 0.12) * 0.2;
    vCover = uDetailOn * smoothstep(0.02, 0.3, d.y) * 0.8;
    vec4 p = uViewProjection * vec4(uCameraPosition + d * 10.0, 1.0);
    gl_Position = p.xyww;  // on the far plane: behind everything drawn before it
}
)",
    R"(
in vec3 vSky;
in vec2 vUv;
in float vCover;
uniform sampler2D uDetail;
out vec4 oColor;
void main() {
    oColor = vec4(mix(vSky, vec3(0.97, 0.98, 1.0), texture(uDetail, vUv).a * vCover), 1.0);
}
)"};

const ShaderSource kSpriteShader = {
    R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aCorner;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vCorner;
out vec4 vColor;
out vec3 vWorld;
void main() {
    vCorner = aCorner;
    vColor = aColor;
    vWorld = aPosition;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)",
    R"(
in vec2 vCorner;
in vec4 vColor;
in vec3 vWorld;
uniform float uShape;  // 0 a mark on the ground, 1 a round particle, 2 a ribbon of smoke
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform vec3 uFog;
out vec4 oColor;
void main() {
    // Particles fade out towards a round edge, smoke towards both sides of its ribbon; marks
    // keep their full width.
    float d = distance(vWorld, uCameraPosition);
    float alpha = vColor.a;
    if (uShape > 1.5) {
        // A ribbon that trails past the camera would lie across the view as a pale band:
        // smoke thins out before it reaches the lens.
        alpha *= (1.0 - smoothstep(0.1, 1.0, abs(vCorner.x * 2.0 - 1.0))) * smoothstep(4.0, 12.0, d);
    } else if (uShape > 0.5) {
        alpha *= 1.0 - smoothstep(0.55, 1.0, length(vCorner * 2.0 - 1.0));
    }
    float fog = uFog.z * clamp((d - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
    oColor = vec4(mix(vColor.rgb, uFogColor, fog), alpha);
}
)"};

const ShaderSource kUiShader = {
    R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;
layout(location = 4) in vec4 aFill;  // mode, amount, reversed, coverage-only texture
layout(location = 5) in float aFillStart;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out vec2 vLocal;
out vec4 vFill;
out float vFillStart;
void main() {
    vUv = aUv;
    vColor = aColor;
    vLocal = aLocal;
    vFill = aFill;
    vFillStart = aFillStart;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)",
    R"(
in vec2 vUv;
in vec4 vColor;
in vec2 vLocal;
in vec4 vFill;
in float vFillStart;
uniform sampler2D uTexture;
out vec4 oColor;
const float kTau = 6.2831853;
void main() {
    float mode = vFill.x;
    float amount = vFill.y;
    bool reversed = vFill.z > 0.5;
    if (mode > 0.5 && mode < 1.5) {
        float x = reversed ? 1.0 - vLocal.x : vLocal.x;
        if (x > amount) discard;
    } else if (mode > 1.5) {
        // Clockwise from the start (twelve o'clock at 0), as a dial fills.
        vec2 p = vLocal - 0.5;
        float turn = mod(atan(p.x, p.y) + kTau, kTau) / kTau;
        turn = fract(reversed ? vFillStart - turn + 1.0 : turn - vFillStart + 1.0);
        if (turn > amount) discard;
    }
    vec4 texel = texture(uTexture, vUv);
    oColor = vFill.w > 0.5 ? vec4(vColor.rgb, vColor.a * texel.r) : vColor * texel;
}
)"};

// Most of the UI is plain quads and glyphs: they skip the fill logic above, which a software
// rasteriser would otherwise run for every pixel they cover. COVERAGE picks the glyph form,
// whose texture holds only how much of each texel the shape covers.
const ShaderSource kUiPlainShader = {
    R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)",
    R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 oColor;
void main() {
#if defined(COVERAGE)
    oColor = vec4(vColor.rgb, vColor.a * texture(uTexture, vUv).r);
#elif defined(FLAT)
    oColor = vColor;
#else
    oColor = vColor * texture(uTexture, vUv);
#endif
}
)"};

namespace {
const char* header(bool gles) {
    return gles ? "#version 300 es\nprecision highp float;\nprecision highp int;\n"
                : "#version 330 core\n";
}

GLuint compileStage(const GlApi& gl, GLenum stage, bool gles, const char* defines,
                    const char* library, const char* body, std::string& error) {
    const GLuint shader = gl.CreateShader(stage);
    const char* parts[] = {header(gles), defines, library ? library : "", body};
    gl.ShaderSource(shader, 4, parts, nullptr);
    gl.CompileShader(shader);
    GLint ok = 0;
    gl.GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    GLint length = 0;
    gl.GetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> log(static_cast<size_t>(length > 0 ? length : 1), '\0');
    gl.GetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
    error =
        std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log.data();
    gl.DeleteShader(shader);
    return 0;
}
}  // namespace

GlProgram buildProgram(const GlApi& gl, bool gles, const ShaderSource& src, std::string& error,
                       const char* defines) {
    const GLuint vs =
        compileStage(gl, GL_VERTEX_SHADER, gles, defines, src.vertexLibrary, src.vertex, error);
    if (!vs) return {};
    const GLuint fs =
        compileStage(gl, GL_FRAGMENT_SHADER, gles, defines, nullptr, src.fragment, error);
    if (!fs) {
        gl.DeleteShader(vs);
        return {};
    }
    GlProgram program(gl);
    gl.AttachShader(program.id(), vs);
    gl.AttachShader(program.id(), fs);
    gl.LinkProgram(program.id());
    gl.DeleteShader(vs);
    gl.DeleteShader(fs);
    GLint ok = 0;
    gl.GetProgramiv(program.id(), GL_LINK_STATUS, &ok);
    if (ok) return program;
    std::vector<char> log(1024, '\0');
    gl.GetProgramInfoLog(program.id(), static_cast<GLsizei>(log.size()), nullptr, log.data());
    error = std::string("link: ") + log.data();
    return {};
}

const GlProgram* LazyProgram::get(const GlApi& gl, bool gles, std::string& error) {
    if (!program_.id() && !failed_) {
        program_ = buildProgram(gl, gles, *source_, error, defines_);
        failed_ = !program_.id();
    }
    return program_.id() ? &program_ : nullptr;
}

}  // namespace qv::render
