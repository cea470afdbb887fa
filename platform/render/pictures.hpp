#pragma once
// The game's pictures, painted by code when the renderer starts (nothing is downloaded or
// read from disk): the HUD's and menus' icons and the menus' and mode tiles' backgrounds.
// Small RGBA images, uploaded mip-mapped; UI images name them by their `sprite`.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/render/draw_list.hpp"

namespace qv::render {

struct Picture {
    std::string name;
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // top row first, straight alpha

    // Alpha of the pixel at x, y (top row 0), 0..255.
    uint8_t alphaAt(int x, int y) const {
        return rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) *
                        4 +
                    3];
    }
};

// Every picture, by name: "icon_fuel", "icon_health", "icon_cash", "icon_boost", "icon_slow",
// "icon_pause", "icon_lock", "icon_sound_on", "icon_sound_off", "icon_star", "icon_flag", "dot",
// "sound_on", "sound_off" (the menu's sound button faces), "tutorial_lane", "tutorial_boost",
// "tutorial_slow", "bg_menu", "tile_circuit",
// "tile_survival", "tile_objective", "tile_race".
std::vector<Picture> paintPictures();

// A tiling pattern of smooth noise a channel (fine grain, patches, weathering, clouds); the
// sky draws its clouds from the alpha channel. Centred on mid-grey.
Picture paintSurfaceDetail();

// Where a picture lies in the texture it was packed into, as a UiQuad's uv (u0, v0 at the
// picture's bottom edge, u1, v1 at its top).
struct Sprite {
    TextureId texture;
    glm::vec4 uv{0, 1, 1, 0};
};
using SpriteTable = std::map<std::string, Sprite, std::less<>>;

// All the pictures packed side by side into one texture (so the UI draws them without
// switching textures), with room between them for the smaller mipmaps.
struct PictureAtlas {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    std::map<std::string, glm::vec4, std::less<>> uv;  // as Sprite::uv
};
PictureAtlas packPictures(const std::vector<Picture>& pictures);

class Renderer;
SpriteTable uploadPictures(Renderer& renderer, const std::vector<Picture>& pictures);

}  // namespace qv::render
