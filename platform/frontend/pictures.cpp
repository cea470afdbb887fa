#include "platform/frontend/pictures.hpp"

#include <stb_image.h>

#include <filesystem>
#include <memory>

#include "engine/log.hpp"
#include "platform/render/renderer.hpp"

namespace qv::frontend {

PictureIndex loadPictures(render::Renderer& renderer, const std::string& dir, Log& log) {
    namespace fs = std::filesystem;
    PictureIndex index;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        log.write("No pictures: " + dir + " is not a folder");
        return index;
    }
    for (const fs::directory_entry& e : fs::directory_iterator(dir, ec)) {
        if (e.path().extension() != ".png") continue;
        int w = 0, h = 0, channels = 0;
        std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
            stbi_load(e.path().string().c_str(), &w, &h, &channels, 4), stbi_image_free);
        if (!pixels) {
            log.write("Picture " + e.path().string() + " unreadable: " + stbi_failure_reason());
            continue;
        }
        // The renderer's v runs up from the bottom edge; files list rows from the top.
        const size_t row = static_cast<size_t>(w) * 4;
        std::vector<uint8_t> flipped(row * static_cast<size_t>(h));
        for (int y = 0; y < h; ++y)
            std::copy_n(pixels.get() + row * static_cast<size_t>(h - 1 - y), row,
                        flipped.data() + row * static_cast<size_t>(y));
        index[e.path().stem().string()] = renderer.addTexture(w, h, flipped.data());
    }
    return index;
}

}  // namespace qv::frontend
