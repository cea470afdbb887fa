#pragma once
// Spells the closing words of the tutorial onto its label, letter by letter, over a second.
#include <string>

#include "engine/runtime.hpp"
#include "engine/ui.hpp"

namespace qv {

class TutorialCompleteTextAnim : public ComponentOf<TutorialCompleteTextAnim> {
public:
    static constexpr std::string_view kTypeName = "TutorialCompleteTextAnim";
    static void describe(SchemaBuilder<TutorialCompleteTextAnim>& b);

    Handle<Text> MyText;

    void onFirstFrame() override;

private:
    Sequence appendAfter(float seconds, std::string piece);
};

}  // namespace qv
