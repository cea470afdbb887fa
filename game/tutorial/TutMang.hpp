#pragma once
// The picture sequence of "TutorialScene": three pictures of the gestures, four seconds each,
// then the tutorial drive "Scene1" loads with a read-out.
#include <memory>
#include <string>

#include "engine/runtime.hpp"
#include "engine/ui.hpp"

namespace qv {

class TutMang : public ComponentOf<TutMang> {
public:
    static constexpr std::string_view kTypeName = "TutMang";
    static void describe(SchemaBuilder<TutMang>& b);

    Handle<GameObject> Img2, Img3, Img4;
    std::shared_ptr<AsyncLoad> loading_obj;
    Handle<Text> LoadingText;
    Handle<GameObject> LoadingObjects;

    static constexpr float kPictureSeconds = 4;

    void onFirstFrame() override;
    void onFrame() override;

    void Actim2();
    void Actim3();
    void Actim4();
    void LoadScene1();
    void LoadLevelAsyn(const std::string& name);

private:
    void showOnly(const Handle<GameObject>& picture);
};

}  // namespace qv
