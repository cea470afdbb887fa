/*
 * Draws a running game through the renderer and hands its sounds to the device, both set up once
 * in create. For each frame, draw has the scene view turn the runtime into a draw list and renders
 * it, while play passes the sound bridge's voices through the fader into the device. drawCard
 * bypasses the scene view and renders a small list of its own, so it needs no runtime.
 */
#include "platform/frontend/game_screen.hpp"

#include <algorithm>

#include "engine/runtime.hpp"
#include "platform/common/font_atlas.hpp"
#include "platform/frontend/pictures.hpp"
#include "platform/render/pictures.hpp"
#include "platform/render/surfaces.hpp"

namespace qv::frontend {

std::unique_ptr<GameScreen> GameScreen::create(render::GetProcAddress gl,
                                               std::unique_ptr<SoundDevice> sound, Log& log,
                                               std::string& error, Surfaces surfaces) {
    auto s = std::make_unique<GameScreen>(PassKey{});
    s->renderer_ = render::Renderer::create(gl, error);
    if (!s->renderer_) return nullptr;
    s->library_ = std::make_unique<render::MeshLibrary>(*s->renderer_);
    std::string fontError;
    auto atlas = FontAtlas::bake(FontAtlas::defaultFaces(), fontError);
    if (!atlas) log.write("No text on screen: " + fontError);
    // A failed bake leaves the default FontId, which the view and drawCard then use, so the screen
    // still starts.
    const render::FontId font = atlas ? s->renderer_->addFont(std::move(*atlas)) : render::FontId{};
    s->font_ = font;
    s->view_ = std::make_unique<SceneView>(*s->renderer_, *s->library_, font);
    s->view_->setSprites(render::uploadPictures(*s->renderer_, render::paintPictures()));
    const render::Picture detail = render::paintSurfaceDetail();
    s->renderer_->setSurfaceDetail(detail.width, detail.height, detail.rgba.data());
    if (surfaces == Surfaces::AtStart)
        render::uploadSurfaces(*s->renderer_, render::paintSurfaces());
    else
        s->surfaces_ = std::make_unique<render::SurfacesInSlices>();
    s->sound_ = std::move(sound);
    return s;
}

void GameScreen::loadPictures(const std::string& dir, Log& log) {
    pictureFiles_ = PictureFiles(dir, log);
}

void GameScreen::draw(Runtime& rt, Screen screen) {
    // The view's frame takes only the runtime, so the size has to be stored there before it is
    // called.
    rt.screen = screen;
    // Runs before the view builds its list, so a picture named for the first time is uploaded
    // ahead of that frame. Once no file is pending, the images are no longer searched.
    if (pictureFiles_.pending()) view_->setPictures(pictureFiles_.uploadShown(rt, *renderer_));
    // drawnOnce_ is still false in the first call, so painting starts with the second. When
    // paintNext returns true the painter is freed and later frames skip this.
    if (surfaces_ && drawnOnce_ && surfaces_->paintNext(*renderer_)) surfaces_.reset();
    renderer_->render(view_->frame(rt), screen.width, screen.height);
    drawnOnce_ = true;
}

render::ShadingCount GameScreen::countShading(Runtime& rt, Screen screen) {
    return renderer_->countShading(view_->frame(rt), screen.width, screen.height);
}

void GameScreen::drawCard(Screen screen, const std::string& title, const std::string& line) {
    render::DrawList list;
    list.skyColor = glm::vec3(0.03f, 0.04f, 0.08f);
    list.fog = {true, list.skyColor, 1, 2};
    const float w = static_cast<float>(screen.width), h = static_cast<float>(screen.height);
    // The card is laid out in units of a 1280x720 screen, scaled by the tighter side: 1920x1080
    // gives k = 1.5 and a card of 1350 by 450 pixels.
    const float k = std::min(w / 1280, h / 720);
    render::UiQuad card;
    card.size = {std::min(w * 0.9f, 900 * k), 300 * k};
    card.position = {(w - card.size.x) / 2, (h - card.size.y) / 2};
    card.color = {0.12f, 0.14f, 0.22f, 1};
    list.ui.push_back(card);
    auto text = [&](const std::string& t, float y, float size, glm::vec4 color) {
        render::TextRun run;
        run.text = t;
        run.position = {card.position.x, card.position.y + y * k};
        run.box = {card.size.x, 90 * k};
        run.size = size * k;
        run.color = color;
        run.font = font_;
        run.face = "bold";
        run.align = TextAlign::Centre;
        run.vertical = render::VerticalAlign::Middle;
        list.ui.push_back(run);
    };
    text(title, 170, 64, {1, 0.6f, 0.1f, 1});
    text(line, 50, 32, {0.85f, 0.88f, 0.95f, 1});
    renderer_->render(list, screen.width, screen.height);
}

void GameScreen::play(Runtime& rt) {
    // Unscaled time keeps fades moving while the game's own time is slowed or stopped.
    sound_->update(soundFader_.step(soundBridge_.frame(rt), rt.time.unscaledDeltaTime()));
}

}  // namespace qv::frontend
