/*
 * Alternates two picture objects on a repeating timer, with the flag i remembering which one comes
 * next.
 */
#include "game/fx/TitleImage.hpp"

namespace qv {

namespace {

constexpr float kFirstSwitch = 2;
constexpr float kBlink = 0.5f;

void setActive(const Handle<GameObject>& h, bool on) {
    if (GameObject* o = h.get()) o->setActive(on);
}

}  // namespace

void TitleImage::describe(SchemaBuilder<TitleImage>& b) {
    b.field("img1", &TitleImage::img1)
        .field("img2", &TitleImage::img2)
        .field("i", &TitleImage::i)
        .op("switchImg", &TitleImage::switchImg);
}

void TitleImage::onFirstFrame() {
    setActive(img2, false);
    // With i at its default of true, the switch at 2 s shows img1 again, so img2 first appears at
    // 2.5 s and img1 returns at 3 s.
    scheduleRepeating("switchImg", kFirstSwitch, kBlink);
}

void TitleImage::switchImg() {
    if (i) {
        runtime().log.write("Img1 active");
        setActive(img2, false);
        setActive(img1, true);
        i = false;
    } else {
        setActive(img1, false);
        setActive(img2, true);
        runtime().log.write("Img2 Active");
        i = true;
    }
}

}  // namespace qv
