/*
 * Chains its steps: each one shows its hint and schedules the next, so hints appear at 0, 4 and 8
 * seconds and the object is switched off at 12. Swipes do not influence the chain; onFrame merely
 * logs them. CurrentHelp holds the number of the hint on show.
 */
#include "game/tutorial/TutorialManager.hpp"

namespace qv {

void TutorialManager::describe(SchemaBuilder<TutorialManager>& b) {
    b.field("RightLeftHelpObjects", &TutorialManager::RightLeftHelpObjects)
        .field("UpHelpObjects", &TutorialManager::UpHelpObjects)
        .field("DownHelpObjects", &TutorialManager::DownHelpObjects)
        .field("CurrentHelp", &TutorialManager::CurrentHelp)
        .field("SS", &TutorialManager::SS)
        .op("ShowUpHelp", &TutorialManager::ShowUpHelp)
        .op("ShowDownHelp", &TutorialManager::ShowDownHelp)
        .op("FinishTutorial", &TutorialManager::FinishTutorial);
}

// Steps count from 1 while the array counts from 0, so step 2 shows hints[1], the upward hint. A
// number outside 1 to 3 hides them all.
void TutorialManager::showStep(int step) {
    CurrentHelp = step;
    const Handle<GameObject>* hints[] = {&RightLeftHelpObjects, &UpHelpObjects, &DownHelpObjects};
    for (int i = 0; i < 3; ++i)
        if (GameObject* o = hints[i]->get()) o->setActive(i + 1 == step);
}

void TutorialManager::onFirstFrame() {
    showStep(1);
    schedule("ShowUpHelp", kHintSeconds);
}

void TutorialManager::ShowUpHelp() {
    showStep(2);
    schedule("ShowDownHelp", kHintSeconds);
}

void TutorialManager::ShowDownHelp() {
    showStep(3);
    schedule("FinishTutorial", kHintSeconds);
}

void TutorialManager::FinishTutorial() {
    object().setActive(false);
}

void TutorialManager::onFrame() {
    const Swipe* s = SS.get();
    if (!s) return;
    // Right is tested first, so it wins if both flags are set.
    if (s->SwipingRight)
        runtime().log.write("RightSwipe");
    else if (s->SwipingLeft)
        runtime().log.write("LeftSwipe");
}

}  // namespace qv
