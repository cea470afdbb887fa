/*
 * Binds one text handle and refreshes it every frame, so the reason may be stored before or after
 * the screen appears.
 */
#pragma once
// The failed screen's reason line.
#include "engine/runtime.hpp"
#include "engine/ui.hpp"

namespace qv {

class FailManager : public ComponentOf<FailManager> {
public:
    static constexpr std::string_view kTypeName = "FailManager";
    static void describe(SchemaBuilder<FailManager>& b) {
        b.field("TextFeild", &FailManager::TextFeild);
    }

    Handle<Text> TextFeild;

    void onFrame() override;
};

}  // namespace qv
