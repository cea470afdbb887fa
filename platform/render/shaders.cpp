#include "platform/render/shaders.hpp"

#include <vector>

namespace qv::render {

// Lit per vertex: the meshes are low-poly with a normal per face, so the light is the same
// at every fragment of a face and the fragment stage, which a software rasteriser pays for
// pixel by pixel, only adds the fog; built without FOG it passes the colour through, and a
// frame without fog saves every fragment's distance to the eye.
const ShaderSource kLitShader = {
    R"(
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
uniform int uLightCount;
#ifdef FOG
out vec3 vWorld;
#endif
out vec4 vColor;
void main() {
    vec4 world = uWorld * vec4(aPosition, 1.0);
#ifdef FOG
    vWorld = world.xyz;
#endif
    vec3 n = normalize(uNormalMatrix * aNormal);
    vec3 light = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    for (int i = 0; i < 2; ++i) {
        if (i >= uLightCount) break;
        light += uLightColor[i] * max(dot(n, -uLightDirection[i]), 0.0);
    }
    vec4 color = aColor * uTint;
    vColor = vec4(color.rgb * light, color.a);
    gl_Position = uViewProjection * world;
}
)",
    R"(
in vec4 vColor;
out vec4 oColor;
#ifdef FOG
in vec3 vWorld;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform vec3 uFog;  // start, end, on
void main() {
    float d = distance(vWorld, uCameraPosition);
    float fog = uFog.z * clamp((d - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
    oColor = vec4(mix(vColor.rgb, uFogColor, fog), vColor.a);
}
#else
void main() {
    oColor = vColor;
}
#endif
)"};

const ShaderSource kSkyShader = {
    R"(
uniform mat4 uInverseViewProjection;
out vec3 vDirection;
void main() {
    // One triangle that covers the screen, made from the vertex number alone.
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vec4 nearPoint = uInverseViewProjection * vec4(p, -1.0, 1.0);
    vec4 farPoint = uInverseViewProjection * vec4(p, 1.0, 1.0);
    vDirection = farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w;
    gl_Position = vec4(p, 1.0, 1.0);  // on the far plane: behind everything drawn before it
}
)",
    R"(
in vec3 vDirection;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform sampler2D uDetail;
uniform float uDetailOn;
out vec4 oColor;
void main() {
    vec3 d = normalize(vDirection);
    float up = clamp(d.y, 0.0, 1.0);
    vec3 sky = mix(uHorizon, uZenith, pow(up, 0.45));
    if (uDetailOn > 0.5 && d.y > 0.0) {
        // A layer of cloud overhead, thinning into the haze at the horizon.
        float c = texture(uDetail, d.xz / (d.y + 0.12) * 0.2).a;
        float cover = smoothstep(0.5, 0.75, c) * smoothstep(0.02, 0.3, d.y);
        sky = mix(sky, vec3(0.97, 0.98, 1.0), cover * 0.8);
    }
    oColor = vec4(sky, 1.0);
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
uniform float uRound;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform vec3 uFog;
out vec4 oColor;
void main() {
    // Particles fade out towards a round edge; trail strips keep their full width.
    float edge = 1.0 - smoothstep(0.55, 1.0, length(vCorner * 2.0 - 1.0));
    float alpha = vColor.a * mix(1.0, edge, uRound);
    float d = distance(vWorld, uCameraPosition);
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

namespace {
const char* header(bool gles) {
    return gles ? "#version 300 es\nprecision highp float;\nprecision highp int;\n"
                : "#version 330 core\n";
}

GLuint compileStage(const GlApi& gl, GLenum stage, bool gles, const char* defines, const char* body,
                    std::string& error) {
    const GLuint shader = gl.CreateShader(stage);
    const char* parts[] = {header(gles), defines, body};
    gl.ShaderSource(shader, 3, parts, nullptr);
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
    const GLuint vs = compileStage(gl, GL_VERTEX_SHADER, gles, defines, src.vertex, error);
    if (!vs) return {};
    const GLuint fs = compileStage(gl, GL_FRAGMENT_SHADER, gles, defines, src.fragment, error);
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

}  // namespace qv::render
