#pragma once
// Types the prize message letter by letter, then clears it and hides the wheel's overlay.
#include <string>
#include <vector>

#include "engine/runtime.hpp"
#include "engine/ui.hpp"

namespace qv {

class animated_text : public ComponentOf<animated_text> {
public:
    static constexpr std::string_view kTypeName = "animated_text";
    static void describe(SchemaBuilder<animated_text>& b);

    int currentMsg = 0;
    std::string message;
    std::vector<std::string> allMessages;
    float stopTimerTyperMsgEnd = 2;
    std::string textAdded;
    Handle<Text> AllTextRefugee;
    float letterPause = 0.05f;
    Handle<GameObject> TypingSoundGO;
    Handle<GameObject> descSounds;
    float descStopTimer = 0;
    Handle<GameObject> BGMusicGO;
    float start_After = 0;
    Handle<GameObject> rotating_wheel;

    void StartTyping(int index);
    void out_of_corotine();

private:
    int typing_ = 0;  // bumped by each StartTyping, so an older message stops typing

    Sequence typeOut(int typing);
};

}  // namespace qv
