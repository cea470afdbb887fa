#pragma once
// The pictures UI images show by name (Image::sprite) that are read from files.
#include <map>
#include <string>
#include <unordered_map>

#include "platform/render/draw_list.hpp"

namespace qv {
class Log;
class Runtime;
}  // namespace qv

namespace qv::render {
class Renderer;
}

namespace qv::frontend {

using PictureIndex = std::unordered_map<std::string, render::TextureId>;

// The pictures of one folder: every PNG, named after its file without the ".png". Each is
// read and uploaded only once a UI image on show names it, so a scene that never shows the
// tutorial's big pictures never holds them. A folder that is missing or a file that does not
// decode costs only those pictures (one log line each); their images then show as whatever
// else has that name, else as plain rectangles of their colour.
class PictureFiles {
public:
    PictureFiles() = default;
    PictureFiles(const std::string& dir, Log& log);  // lists the folder; reads no file yet

    // Reads and uploads every listed picture an active image names now. Each file is tried
    // once: what it gives (nothing when unreadable) is never looked for again.
    PictureIndex uploadShown(Runtime& rt, render::Renderer& renderer);
    size_t pending() const { return pending_.size(); }

private:
    std::map<std::string, std::string, std::less<>> pending_;  // name -> path
};

}  // namespace qv::frontend
