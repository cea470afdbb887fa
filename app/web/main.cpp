// Quorvex in a web page: WebGL2 for the renderer, the page's touches, local storage for the
// settings, OpenAL over the page's audio, and a small hook for the browser test.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <memory>
#include <string>

#include "content/catalogue.hpp"
#include "engine/audio.hpp"
#include "engine/runtime.hpp"
#include "engine/scene_dump.hpp"
#include "platform/common/system_clock.hpp"
#include "platform/frontend/game_screen.hpp"
#include "platform/web/local_storage_store.hpp"
#include "platform/web/page_input.hpp"
#include "platform/web/page_services.hpp"

namespace qv {

constexpr const char* kCanvas = "#canvas";

// clang-format off
EM_JS(void, qv_page_progress, (double fraction, const char* text), {
    if (window.quorvexProgress) window.quorvexProgress(fraction, UTF8ToString(text));
});
EM_JS(void, qv_page_started, (), {
    if (window.quorvexStarted) window.quorvexStarted();
});
EM_JS(double, qv_device_pixel_ratio, (), { return window.devicePixelRatio || 1; });
EM_JS(char*, qv_start_scene, (), {
    // ?scene=NAME picks the first scene, for playing one level straight away.
    const s = new URLSearchParams(location.search).get("scene") || "";
    const n = lengthBytesUTF8(s) + 1;
    const p = _malloc(n);
    stringToUTF8(s, p, n);
    return p;
});
// clang-format on

class WebGame {
public:
    bool start(std::string& error);
    void frame();
    Runtime& runtime() { return rt_; }
    uint64_t framesDrawn() const { return drawn_; }

private:
    void fitCanvas();

    Runtime rt_{gameCatalogue(), static_cast<uint32_t>(emscripten_get_now())};
    std::unique_ptr<frontend::GameScreen> screen_;
    std::unique_ptr<PageInput> input_;
    double lastMs_ = 0;
    uint64_t drawn_ = 0;
    bool soundOpen_ = false;
    int width_ = 0, height_ = 0;
    // A page cannot close itself: the game's quit leaves it for a closing card, and a tap on
    // the card opens the game again at its menu.
    bool closed_ = false;
    void close();
    void showClosedCard();

public:
    bool closed() const { return closed_; }
};

bool WebGame::start(std::string& error) {
    qv_page_progress(0.88, "Starting the engine…");
    EmscriptenWebGLContextAttributes attrs;
    emscripten_webgl_init_context_attributes(&attrs);
    attrs.majorVersion = 2;
    attrs.minorVersion = 0;
    attrs.alpha = EM_FALSE;
    attrs.antialias = EM_TRUE;
    const auto ctx = emscripten_webgl_create_context(kCanvas, &attrs);
    if (ctx <= 0) return error = "this browser offers no WebGL2", false;
    emscripten_webgl_make_context_current(ctx);
    rt_.log.setSink([](std::string_view line) {
        emscripten_log(EM_LOG_CONSOLE, "%.*s", static_cast<int>(line.size()), line.data());
    });
    qv_page_progress(0.92, "Preparing the garage…");
    // The page's audio takes tens of milliseconds to open and is silent until the first touch
    // anyway: it opens after the first frame (the voices playing then start with it).
    screen_ = frontend::GameScreen::create(&emscripten_webgl_get_proc_address,
                                           makeSilentSoundDevice(), rt_.log, error,
                                           frontend::GameScreen::Surfaces::AfterFirstFrame);
    if (!screen_) return false;
    screen_->loadPictures("/pictures", rt_.log);

    rt_.store.open(std::make_unique<LocalStorageBackend>(), rt_.log);
    installPageServices(rt_);
    platform(rt_).install(std::make_unique<SystemClock>());
    platform(rt_).install(std::make_unique<HeadlessQuitter>()).onQuit = [this] { close(); };
    prepareGameRuntime(rt_);
    input_ = std::make_unique<PageInput>(rt_);

    qv_page_progress(0.96, "Building the circuit…");
    char* wanted = qv_start_scene();
    const std::string scene = wanted;
    std::free(wanted);
    fitCanvas();
    if (!(scene.empty() ? rt_.start(0) : rt_.start(scene)))
        return error = "the first scene could not be built: " + rt_.contentError(), false;
    lastMs_ = emscripten_get_now();
    return true;
}

void WebGame::fitCanvas() {
    double cssW = 0, cssH = 0;
    emscripten_get_element_css_size(kCanvas, &cssW, &cssH);
    const double ratio = qv_device_pixel_ratio();
    const int w = static_cast<int>(cssW * ratio), h = static_cast<int>(cssH * ratio);
    if (w == width_ && h == height_) return;
    width_ = w > 0 ? w : 1;
    height_ = h > 0 ? h : 1;
    emscripten_set_canvas_element_size(kCanvas, width_, height_);
    rt_.screen.width = width_;
    rt_.screen.height = height_;
}

// A closed game is silent: its scene stops running, so whatever it was playing (the menu's
// music loops) would otherwise go on under the card. The sounds fade out as the frames of the
// card go by, and the menu the card reopens starts its own.
void WebGame::close() {
    closed_ = true;
    for (Scene* scene : {&rt_.scene(), &rt_.persistentScene()})
        for (const auto& o : scene->objects())
            if (AudioSource* source = o->get<AudioSource>()) source->stop();
}

void WebGame::showClosedCard() {
    rt_.input.sample();
    for (const Touch& t : rt_.input.touches()) {
        if (t.phase != TouchPhase::Ended) continue;
        closed_ = false;
        rt_.loadScene("DummyMenu");
        return;
    }
    screen_->drawCard({width_, height_}, "QUORVEX IS CLOSED", "Tap to open it again");
}

void WebGame::frame() {
    const double now = emscripten_get_now();
    const double dt = (now - lastMs_) / 1000.0;
    lastMs_ = now;
    fitCanvas();
    if (drawn_ > 0 && !soundOpen_) {
        screen_->setSound(openSoundDevice({"/sounds", "", false}, rt_.log));
        soundOpen_ = true;
    }
    if (closed_) {
        input_->beforeFrame();
        showClosedCard();
        screen_->play(rt_);
        return;
    }
    input_->beforeFrame();
    rt_.frame(dt);
    screen_->play(rt_);
    screen_->draw(rt_, {width_, height_});
    if (drawn_++ == 0) qv_page_started();
}

// clang-format off
EM_JS(void, qv_register_game, (void* game), {
    // The page's test hook reaches the game through this address.
    Module.qvGame = game;
});
// clang-format on

void step(void* game) {
    static_cast<WebGame*>(game)->frame();
}

}  // namespace qv

// The browser test's window on the game: frames drawn, fields by name, whether an object shows,
// whether the game is closed, and stored keys.
extern "C" {
EMSCRIPTEN_KEEPALIVE double qv_frames(qv::WebGame* game) {
    return static_cast<double>(game->framesDrawn());
}
EMSCRIPTEN_KEEPALIVE const char* qv_field(qv::WebGame* game, const char* path, const char* type,
                                          const char* field) {
    static std::string json;  // handed to the page, which copies it at once
    qv::GameObject* obj = game->runtime().find(path);
    qv::Component* c = obj ? obj->component(type) : nullptr;
    json = c ? qv::valueToJson(c->get(field)) : "null";
    return json.c_str();
}
EMSCRIPTEN_KEEPALIVE int qv_shown(qv::WebGame* game, const char* path) {
    const qv::GameObject* obj = game->runtime().find(path);
    return obj && obj->activeInHierarchy() ? 1 : 0;
}
EMSCRIPTEN_KEEPALIVE int qv_closed(qv::WebGame* game) {
    return game->closed() ? 1 : 0;
}
EMSCRIPTEN_KEEPALIVE int qv_get_int(qv::WebGame* game, const char* key) {
    return game->runtime().store.getInt(key);
}
EMSCRIPTEN_KEEPALIVE void qv_set_int(qv::WebGame* game, const char* key, int value) {
    game->runtime().store.setInt(key, value);
}
}

int main() {
    auto game = std::make_unique<qv::WebGame>();
    std::string error;
    if (!game->start(error)) {
        qv::qv_page_progress(1, ("Quorvex cannot start here: " + error).c_str());
        return 1;
    }
    // The game lives as long as the page: the browser's loop owns it from here on.
    qv::WebGame* running = game.release();
    qv::qv_register_game(running);
    emscripten_set_main_loop_arg(qv::step, running, 0, 1);
    return 0;
}
