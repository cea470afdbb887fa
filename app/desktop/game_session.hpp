#pragma once
// One game being played: the runtime with the game's scenes and the desktop's platform
// services, and what shows and sounds it — the renderer fed by the scene view, the sound
// device fed by the sound bridge. The window or the offscreen target around it belongs to
// the caller, who makes the GL context current first.
#include <memory>
#include <optional>
#include <string>

#include "app/common/run_recorder.hpp"
#include "app/desktop/options.hpp"
#include "app/sim/autoplay.hpp"
#include "engine/runtime.hpp"
#include "platform/frontend/game_screen.hpp"

namespace qv::desktop {

class GameSession {
    struct PassKey {};

public:
    // Null with the reason when the renderer cannot start or the first scene cannot be built
    // (`contentError` then tells which: a bad scene is the content's fault, not the machine's).
    static std::unique_ptr<GameSession> start(const DesktopOptions& o, render::GetProcAddress gl,
                                              bool withSound, std::string& error,
                                              bool& contentError);
    explicit GameSession(PassKey, uint32_t seed);
    ~GameSession();

    Runtime& runtime() { return rt_; }
    const render::Renderer& renderer() const { return screen_->renderer(); }

    // One frame of the game of `realDt` seconds on a screen of that size, and its sound.
    // False once the game asked to quit or a scene could not be built.
    bool step(double realDt, Screen screen);
    void draw(Screen screen);
    render::ShadingCount countShading(Screen screen) { return screen_->countShading(rt_, screen); }
    // The app leaves the screen or comes back.
    void setInBackground(bool background);

private:
    bool init(const DesktopOptions& o, render::GetProcAddress gl, bool withSound,
              std::string& error, bool& contentError);
    void setUpPlatform();

    Runtime rt_;
    std::unique_ptr<RunRecorder> recorder_;
    std::optional<AutoPlayer> driver_;
    int frame_ = 0;
    bool quit_ = false;
    std::unique_ptr<frontend::GameScreen> screen_;
};

// The sounds folder of an installed game, else the build's, next to the folder the program is in.
std::string defaultSoundsDir();
std::string defaultPicturesDir();

}  // namespace qv::desktop
