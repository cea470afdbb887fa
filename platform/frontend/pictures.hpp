#pragma once
// The pictures UI images show by name (Image::sprite): every PNG of one folder, named after its
// file without the ".png", uploaded to the renderer once.
#include <string>
#include <unordered_map>

#include "platform/render/draw_list.hpp"

namespace qv {
class Log;
}

namespace qv::render {
class Renderer;
}

namespace qv::frontend {

using PictureIndex = std::unordered_map<std::string, render::TextureId>;

// A folder that is missing or a file that does not decode costs only those pictures (one log
// line each); their images then show as plain rectangles of their colour.
PictureIndex loadPictures(render::Renderer& renderer, const std::string& dir, Log& log);

}  // namespace qv::frontend
