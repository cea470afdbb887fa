#pragma once
// A splash screen's timer: after `LoadingDelay` scaled seconds, loads the named scene in the
// background, with nothing shown while it builds.
#include <memory>
#include <string>

#include "engine/runtime.hpp"

namespace qv {

class MenuLoaderAfterSplash : public ComponentOf<MenuLoaderAfterSplash> {
public:
    static constexpr std::string_view kTypeName = "MenuLoaderAfterSplash";
    static void describe(SchemaBuilder<MenuLoaderAfterSplash>& b);

    std::string SceneName = "Enter Scene Name Here!";
    float LoadingDelay = 1;

    void onFirstFrame() override;
    void LM();

private:
    std::shared_ptr<AsyncLoad> load_;
};

}  // namespace qv
