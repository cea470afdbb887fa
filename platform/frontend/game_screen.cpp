#include "platform/frontend/game_screen.hpp"

#include "engine/runtime.hpp"
#include "platform/common/font_atlas.hpp"
#include "platform/frontend/pictures.hpp"

namespace qv::frontend {

std::unique_ptr<GameScreen> GameScreen::create(render::GetProcAddress gl,
                                               std::unique_ptr<SoundDevice> sound, Log& log,
                                               std::string& error) {
    auto s = std::make_unique<GameScreen>(PassKey{});
    s->renderer_ = render::Renderer::create(gl, error);
    if (!s->renderer_) return nullptr;
    s->library_ = std::make_unique<render::MeshLibrary>(*s->renderer_);
    std::string fontError;
    auto atlas = FontAtlas::bake(FontAtlas::defaultFaces(), fontError);
    if (!atlas) log.write("No text on screen: " + fontError);
    const render::FontId font = atlas ? s->renderer_->addFont(std::move(*atlas)) : render::FontId{};
    s->view_ = std::make_unique<SceneView>(*s->renderer_, *s->library_, font);
    s->sound_ = std::move(sound);
    return s;
}

void GameScreen::loadPictures(const std::string& dir, Log& log) {
    view_->setPictures(frontend::loadPictures(*renderer_, dir, log));
}

void GameScreen::draw(Runtime& rt, Screen screen) {
    rt.screen = screen;
    renderer_->render(view_->frame(rt), screen.width, screen.height);
}

void GameScreen::play(Runtime& rt) {
    sound_->update(soundFader_.step(soundBridge_.frame(rt), rt.time.unscaledDeltaTime()));
}

}  // namespace qv::frontend
