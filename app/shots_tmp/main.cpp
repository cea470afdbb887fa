// Temporary: drives a level with the autoplayer headless and writes screenshots at conditions.
#include <cstdio>
#include <functional>
#include <iostream>
#include "app/desktop/game_session.hpp"
#include "app/desktop/options.hpp"
#include "app/sim/autoplay.hpp"
#include "engine/runtime.hpp"
#include "platform/headless/egl_surfaceless.hpp"
#include "platform/render/render_target.hpp"

using namespace qv;
// Plays one scene without a window and saves pictures when chosen moments come up. Each pass of
// the loop lets the driver feed its gestures, steps the game by a fixed 1/60 s and then tests the
// conditions, for at most 6000 passes or 100 s of steps. The mode argument changes which moments
// are waited for and when the driver starts.
int main(int argc, char** argv) {
    // shots SCENE PREFIX MODE
    std::vector<std::string> args = {"--scene", argv[1], "--fresh", "--store", "/tmp/shots.json", "--headless"};
    std::string prefix = argv[2];
    std::string mode = argc > 3 ? argv[3] : "";
    desktop::DesktopOptions o;
    std::string problem;
    if (!desktop::parseDesktopOptions(args, o, problem)) { std::cerr << problem; return 2; }
    std::string error;
    auto egl = headless::EglSurfaceless::create(error);
    bool ce = false;
    auto game = desktop::GameSession::start(o, &headless::EglSurfaceless::procAddress, false, error, ce);
    if (!game) { std::cerr << error; return 1; }
    auto target = render::RenderTarget::create(game->renderer().gl(), o.size.width, o.size.height, error);
    Runtime& rt = game->runtime();
    if (mode == "tut") { rt.store.setInt("SHOW_TUTORAIL", 0); }
    // The fixed seed gives the driver the same sequence of random lane picks on each run.
    AutoPlayer driver(1);
    // Draws the current state without stepping the game.
    auto shot = [&](const std::string& name) {
        target->bind(); game->draw(o.size); game->renderer().gl().Finish();
        headless::writePng(prefix + name + ".png", o.size.width, o.size.height, target->readPixels(), error);
        std::cout << "wrote " << prefix + name << " at scene " << rt.sceneName() << "\n";
    };
    bool helpShot = false, starShot = false, hintShot = false;
    for (int f = 0; f < 6000; ++f) {
        // In "help" mode the driver stays idle through frame 30, because it would press the help
        // panel's start button, and the panel is pictured at frame 20.
        if (f > 30 || mode != "help") driver.beforeFrame(rt, f);
        game->step(1.0 / 60, o.size);
        auto active = [&](const char* p) { GameObject* g = rt.find(p); return g && g->activeInHierarchy(); };
        if (!helpShot && f == 20 && active("Canvas/Help")) { shot("help"); helpShot = true; }
        if (!starShot && mode != "tut") {
            GameObject* body = rt.find("PlayerCar/CarLane");
            for (GameObject* s : rt.findAllWithTag("Star"))
                if (s->activeInHierarchy() && body && distance(s->transform().position(), body->transform().position()) < 70 && distance(s->transform().position(), body->transform().position()) > 45) { shot("star"); starShot = true; break; }
        }
        // A zero time scale means the hint has frozen play. It is caught before the driver's
        // gesture releases it.
        if (mode == "tut" && !hintShot && active("Canvas/TutorialUI/RightLeftHelp") && rt.time.timeScale() == 0) { game->step(1.0/60, o.size); shot("hint"); hintShot = true; }
        // Five more steps let the end screen advance before its picture; the driver takes no part
        // in them.
        if (active("Canvas/ObjectiveCompleteScreen") || active("Canvas/ObjectiveFailedScreen")) { for (int i = 0; i < 5; ++i) game->step(1.0/60, o.size); shot("end"); break; }
        if (mode == "tut" && hintShot) break;
    }
    return 0;
}
