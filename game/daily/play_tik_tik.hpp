#pragma once
// The wheel's tick: while a spin runs, a peg passing close by the pointer (re)starts it.
#include <vector>

#include "engine/audio.hpp"
#include "engine/runtime.hpp"

namespace qv {

class play_tik_tik : public ComponentOf<play_tik_tik> {
public:
    static constexpr std::string_view kTypeName = "play_tik_tik";
    static void describe(SchemaBuilder<play_tik_tik>& b);

    std::vector<Handle<GameObject>> objs;
    Handle<GameObject> distance_from;
    bool play_tik_tik_sound = false;
    float min_distt_threshold = 0;
    Handle<AudioSource> source;
    int index = 0;

    void onFirstFrame() override;
    void onFrame() override;
};

}  // namespace qv
