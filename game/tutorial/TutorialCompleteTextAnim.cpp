/*
 * Starts one coroutine per piece, all on the first frame, each waiting out its own delay before it
 * appends to the label.
 */
#include "game/tutorial/TutorialCompleteTextAnim.hpp"

namespace qv {

void TutorialCompleteTextAnim::describe(SchemaBuilder<TutorialCompleteTextAnim>& b) {
    b.field("MyText", &TutorialCompleteTextAnim::MyText);
}

// The piece is taken by value because the coroutine resumes after the caller's temporary string is
// gone.
Sequence TutorialCompleteTextAnim::appendAfter(float seconds, std::string piece) {
    co_await waitScaled(seconds);
    if (Text* t = MyText.get()) t->text += piece;
}

void TutorialCompleteTextAnim::onFirstFrame() {
    struct Piece {
        const char* text;
        float at;
    };
    static constexpr Piece kPieces[] = {
        {"E", 0},    {"N", 0.1f}, {"J", 0.2f}, {"O", 0.3f}, {"Y", 0.4f},
        {" ", 0.4f}, {"T", 0.5f}, {"H", 0.6f}, {"E", 0.7f}, {" ", 0.7f},
        {"R", 0.8f}, {"A", 0.8f}, {"C", 0.9f}, {"E", 1.0f}, {"!", 1.0f},
    };
    // Pieces that share a time, such as "Y" and the space at 0.4, read correctly only if they
    // resume in the order started here.
    for (const Piece& p : kPieces) startSequence(appendAfter(p.at, p.text));
}

}  // namespace qv
