/*
 * Runs a fixed timeline laid down on the first frame, then watches a scene load. Pictures change
 * at 0, 4 and 8 seconds, and LoadScene1 follows at 12. The load handle is the only state: while it
 * is set, onFrame refreshes the read-out, and once the load is done it is dropped.
 */
#include "game/tutorial/TutMang.hpp"

namespace qv {

void TutMang::describe(SchemaBuilder<TutMang>& b) {
    b.field("Img2", &TutMang::Img2)
        .field("Img3", &TutMang::Img3)
        .field("Img4", &TutMang::Img4)
        .readOnly("loading_obj", "async load",
                  [](const TutMang& m) {
                      return m.loading_obj ? Value(m.loading_obj->progress()) : Value{};
                  })
        .field("LoadingText", &TutMang::LoadingText)
        .field("LoadingObjects", &TutMang::LoadingObjects)
        .op("Actim2", &TutMang::Actim2)
        .op("Actim3", &TutMang::Actim3)
        .op("Actim4", &TutMang::Actim4)
        .op("LoadScene1", &TutMang::LoadScene1)
        .op("LoadLevelAsyn", &TutMang::LoadLevelAsyn);
}

// Compares addresses, not targets: pass one of the three members itself, since a copy of a handle
// would hide every picture.
void TutMang::showOnly(const Handle<GameObject>& picture) {
    for (const Handle<GameObject>* img : {&Img2, &Img3, &Img4})
        if (GameObject* o = img->get()) o->setActive(img == &picture);
}

void TutMang::onFirstFrame() {
    for (const Handle<GameObject>* h : {&Img2, &Img3, &Img4, &LoadingObjects})
        if (GameObject* o = h->get()) o->setActive(false);
    // All four delays count from this moment, not from one another.
    schedule("Actim2", 0);
    schedule("Actim3", kPictureSeconds);
    schedule("Actim4", 2 * kPictureSeconds);
    schedule("LoadScene1", 3 * kPictureSeconds);
}

void TutMang::Actim2() {
    showOnly(Img2);
}

void TutMang::Actim3() {
    showOnly(Img3);
}

void TutMang::Actim4() {
    showOnly(Img4);
}

void TutMang::LoadScene1() {
    // Whoever asks for the tutorial gets it, also after the first-run one was used up.
    runtime().store.setInt("SHOW_TUTORAIL", 0);
    LoadLevelAsyn("Scene1");
}

void TutMang::LoadLevelAsyn(const std::string& name) {
    loading_obj = runtime().loadSceneAsync(name);
    // Without a load the panel stays hidden and onFrame stays idle.
    if (!loading_obj) return;
    if (GameObject* o = LoadingObjects.get()) o->setActive(true);
}

void TutMang::onFrame() {
    if (!loading_obj) return;
    if (loading_obj->isDone()) {
        loading_obj.reset();
        return;
    }
    if (Text* t = LoadingText.get()) t->text = loadPercentText(loading_obj->progress());
}

}  // namespace qv
