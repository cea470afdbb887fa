/*
 * On creation the source plays if "sound" is 1 or absent, and otherwise stops.
 */
#include "game/core/soundController.hpp"

namespace qv {

void soundController::onCreate() {
    AudioSource* s = object().get<AudioSource>();
    if (!s) return;
    if (runtime().store.getInt("sound", 1) == 1)
        s->play();
    else
        s->stop();
}

}  // namespace qv
