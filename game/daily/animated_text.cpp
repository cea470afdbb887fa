/*
 * StartTyping picks a message and starts a typeOut sequence, which adds one letter per pause and
 * then schedules out_of_corotine to clear the text and release the wheel's overlay. The counter
 * typing_ ties these steps together: a sequence whose number is no longer current ends without
 * touching the text.
 */
#include "game/daily/animated_text.hpp"

#include "game/daily/rotate_wheel.hpp"

namespace qv {

namespace {
constexpr float kShownAfterTyping = 2;  // scaled seconds
}  // namespace

void animated_text::describe(SchemaBuilder<animated_text>& b) {
    b.field("currentMsg", &animated_text::currentMsg)
        .field("message", &animated_text::message)
        .field("allMessages", &animated_text::allMessages)
        .field("stopTimerTyperMsgEnd", &animated_text::stopTimerTyperMsgEnd)
        .field("textAdded", &animated_text::textAdded)
        .field("AllTextRefugee", &animated_text::AllTextRefugee)
        .field("letterPause", &animated_text::letterPause)
        .field("TypingSoundGO", &animated_text::TypingSoundGO)
        .field("descSounds", &animated_text::descSounds)
        .field("descStopTimer", &animated_text::descStopTimer)
        .field("BGMusicGO", &animated_text::BGMusicGO)
        .field("start_After", &animated_text::start_After)
        .field("rotating_wheel", &animated_text::rotating_wheel);
    b.op("StartTyping", &animated_text::StartTyping)
        .op("out_of_corotine", &animated_text::out_of_corotine);
}

void animated_text::StartTyping(int index) {
    AllTextRefugee->text.clear();
    // An index outside the list gives an empty message; nothing is typed, but the clearing step is
    // still scheduled, so the overlay comes down.
    const bool known = index >= 0 && index < static_cast<int>(allMessages.size());
    message = known ? allMessages[static_cast<size_t>(index)] : std::string();
    textAdded.clear();
    // A second spin that ends while the first message is still up starts afresh: the older
    // message neither types on nor clears the new one.
    cancelScheduled("out_of_corotine");
    // The counter goes up before the sequence takes its copy: if it was 1, the new sequence holds
    // 2 and the older one stops at its next check.
    startSequence(typeOut(++typing_));
}

Sequence animated_text::typeOut(int typing) {
    // The loop runs over its own copy, because message can be replaced or cleared while the
    // sequence is suspended.
    const std::string text = message;
    for (const char letter : text) {
        if (typing != typing_) co_return;
        textAdded += letter;
        AllTextRefugee->text = textAdded;
        co_await waitScaled(letterPause);
    }
    // A new message may start during the last pause; without this check the old sequence would
    // schedule a clearing that cuts the new one short.
    if (typing != typing_) co_return;
    schedule("out_of_corotine", kShownAfterTyping);
}

void animated_text::out_of_corotine() {
    AllTextRefugee->text.clear();
    message.clear();
    textAdded.clear();
    if (GameObject* wheel = rotating_wheel.get())
        if (auto* motion = wheel->get<rotate_wheel>()) motion->de_activate_transparent_image();
}

}  // namespace qv
