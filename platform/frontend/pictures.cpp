/*
 * Lists a folder's PNG files, then decodes and uploads each one when an active UI image first
 * names it. The constructor fills pending_, and uploadShown takes names out of it as they come up,
 * so its result holds just the textures made in that call. The caller has to merge these into what
 * it already has.
 */
#include "platform/frontend/pictures.hpp"

#include <stb_image.h>

#include <filesystem>
#include <memory>
#include <optional>

#include "engine/log.hpp"
#include "engine/runtime.hpp"
#include "engine/ui.hpp"
#include "platform/render/renderer.hpp"

namespace qv::frontend {

namespace {

std::optional<render::TextureId> upload(render::Renderer& renderer, const std::string& path,
                                        Log& log) {
    int w = 0, h = 0, channels = 0;
    // Asking for 4 channels gives RGBA whatever the file holds, which is why a row is w * 4 bytes.
    std::unique_ptr<stbi_uc, void (*)(void*)> pixels(stbi_load(path.c_str(), &w, &h, &channels, 4),
                                                     stbi_image_free);
    if (!pixels) {
        log.write("Picture " + path + " unreadable: " + stbi_failure_reason());
        return std::nullopt;
    }
    // The renderer's v runs up from the bottom edge; files list rows from the top.
    const size_t row = static_cast<size_t>(w) * 4;
    std::vector<uint8_t> flipped(row * static_cast<size_t>(h));
    // With h = 3, output row 0 is file row 2.
    for (int y = 0; y < h; ++y)
        std::copy_n(pixels.get() + row * static_cast<size_t>(h - 1 - y), row,
                    flipped.data() + row * static_cast<size_t>(y));
    return renderer.addTexture(w, h, flipped.data());
}

}  // namespace

PictureFiles::PictureFiles(const std::string& dir, Log& log) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        log.write("No pictures: " + dir + " is not a folder");
        return;
    }
    for (const fs::directory_entry& e : fs::directory_iterator(dir, ec))
        if (e.path().extension() == ".png") pending_[e.path().stem().string()] = e.path().string();
}

PictureIndex PictureFiles::uploadShown(Runtime& rt, render::Renderer& renderer) {
    PictureIndex shown;
    if (pending_.empty()) return shown;
    for (const UiElement& e : uiElements(rt)) {
        const Image* img = e.object->get<Image>();
        if (!img || !img->isActiveAndEnabled()) continue;
        const auto it = pending_.find(img->sprite);
        if (it == pending_.end()) continue;
        if (const auto texture = upload(renderer, it->second, rt.log)) shown[it->first] = *texture;
        // Erased after the last use of it->first, and on failure too; a second image with the same
        // name then finds nothing to load.
        pending_.erase(it);
    }
    return shown;
}

}  // namespace qv::frontend
