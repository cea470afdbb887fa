#pragma once
// What shows and sounds a running game, whatever the window around it: the renderer fed by
// the scene view, with the text of the one font atlas, and a sound device fed by the sound
// bridge. The caller makes the GL context current first and owns the window or page.
#include <memory>
#include <string>

#include "engine/input.hpp"
#include "platform/desktop/sound/sound_device.hpp"
#include "platform/frontend/pictures.hpp"
#include "platform/frontend/scene_view.hpp"
#include "platform/frontend/sound_bridge.hpp"
#include "platform/frontend/sound_fader.hpp"
#include "platform/render/gl_api.hpp"
#include "platform/render/renderer.hpp"
#include "platform/render/surfaces.hpp"

namespace qv {
class Log;
class Runtime;
}  // namespace qv

namespace qv::frontend {

class GameScreen {
    struct PassKey {};

public:
    // Null with the reason when the renderer cannot start. Text that cannot be baked only
    // costs the text (one log line).
    // With `Surfaces::AfterFirstFrame` the world's surfaces are painted a layer a frame from the
    // second frame on (surfaced meshes are drawn flat until then), so the first comes sooner.
    enum class Surfaces { AtStart, AfterFirstFrame };
    static std::unique_ptr<GameScreen> create(render::GetProcAddress gl,
                                              std::unique_ptr<SoundDevice> sound, Log& log,
                                              std::string& error,
                                              Surfaces surfaces = Surfaces::AtStart);
    explicit GameScreen(PassKey) {}

    // The pictures UI images show: the PNGs of `dir` (a missing folder costs one log line),
    // each read when an image first shows it.
    void loadPictures(const std::string& dir, Log& log);

    void draw(Runtime& rt, Screen screen);  // what the active camera sees, over that many pixels
    // A card over the whole screen in place of the game: a title and a line under it.
    void drawCard(Screen screen, const std::string& title, const std::string& line);
    void play(Runtime& rt);  // this frame's sound
    // Another device from the next frame on: it starts the voices that frame holds.
    void setSound(std::unique_ptr<SoundDevice> sound) { sound_ = std::move(sound); }
    const render::Renderer& renderer() const { return *renderer_; }
    // The fragments a frame of what the camera sees now shades (render::Renderer::countShading).
    render::ShadingCount countShading(Runtime& rt, Screen screen);

private:
    std::unique_ptr<render::Renderer> renderer_;
    std::unique_ptr<render::MeshLibrary> library_;
    std::unique_ptr<SceneView> view_;
    PictureFiles pictureFiles_;
    render::FontId font_;
    std::unique_ptr<render::SurfacesInSlices> surfaces_;  // until they are all painted
    bool drawnOnce_ = false;
    SoundBridge soundBridge_;
    SoundFader soundFader_;
    std::unique_ptr<SoundDevice> sound_;
};

}  // namespace qv::frontend
