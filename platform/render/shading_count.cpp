/*
 * Pairs a program that writes one 8-bit step of red per fragment with the sum that reads those
 * steps back.
 */
#include "platform/render/shading_count.hpp"

namespace qv::render {

const ShaderSource kCountShader = {
    R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uWorld;
uniform mat4 uViewProjection;
void main() {
    gl_Position = uViewProjection * (uWorld * vec4(aPosition, 1.0));
}
)",
    R"(
out vec4 oColor;
void main() {
    oColor = vec4(1.0 / 255.0, 0.0, 0.0, 0.0);
}
)"};

CountedPixels countFragments(const std::vector<uint8_t>& rgba) {
    CountedPixels c;
    for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
        // Red is one byte, so a pixel can report 255 fragments at most.
        c.fragments += rgba[i];
        if (rgba[i] == 0) ++c.empty;
    }
    return c;
}

}  // namespace qv::render
