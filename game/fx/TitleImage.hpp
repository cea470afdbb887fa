#pragma once
// A title that blinks between two pictures, after a short still first look.
#include "engine/runtime.hpp"

namespace qv {

class TitleImage : public ComponentOf<TitleImage> {
public:
    static constexpr std::string_view kTypeName = "TitleImage";
    static void describe(SchemaBuilder<TitleImage>& b);

    Handle<GameObject> img1;
    Handle<GameObject> img2;
    bool i = true;  // the next switch shows img1

    void onFirstFrame() override;
    void switchImg();
};

}  // namespace qv
