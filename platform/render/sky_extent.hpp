#pragma once
// Where on screen the sky can show. Below the horizon the sky is its horizon colour, which is
// the colour the frame is cleared to, so the sky need only be drawn over the screen's part
// that looks upwards: on a software rasteriser even the pixels a full-screen pass loses to
// the depth test cost their test.
#include <glm/glm.hpp>

#include "platform/render/draw_list.hpp"

namespace qv::render {

struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;  // from the bottom left
    bool empty() const { return width <= 0 || height <= 0; }
};

// The smallest rectangle of whole pixels holding every pixel whose view ray rises above the
// horizontal, with a pixel to spare; empty when the camera sees none.
PixelRect skyRect(const Camera& camera, int width, int height);

}  // namespace qv::render
