#include "game/daily/play_tik_tik.hpp"

namespace qv {

namespace {
// The pointer stands just off the first peg when the wheel is built: a peg within this much
// more than that is passing under it.
constexpr float kTickReach = 0.95f;
}  // namespace

void play_tik_tik::describe(SchemaBuilder<play_tik_tik>& b) {
    b.field("objs", &play_tik_tik::objs)
        .field("distance_from", &play_tik_tik::distance_from)
        .field("play_tik_tik_sound", &play_tik_tik::play_tik_tik_sound)
        .field("min_distt_threshold", &play_tik_tik::min_distt_threshold)
        .field("source", &play_tik_tik::source)
        .field("index", &play_tik_tik::index);
}

void play_tik_tik::onFirstFrame() {
    play_tik_tik_sound = false;
    const Vec3 pointer = distance_from->transform().position();
    if (!objs.empty())
        min_distt_threshold = distance(pointer, objs.front()->transform().position()) + kTickReach;
    source = object().get<AudioSource>();
}

void play_tik_tik::onFrame() {
    if (!play_tik_tik_sound) return;
    AudioSource* tick = source.get();
    if (!tick) return;
    const Vec3 pointer = distance_from->transform().position();
    for (const Handle<GameObject>& peg : objs)
        if (distance(pointer, peg->transform().position()) < min_distt_threshold) tick->play();
}

}  // namespace qv
