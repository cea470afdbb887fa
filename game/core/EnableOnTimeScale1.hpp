#pragma once
// Restarts two objects (hides them and shows them again, so whatever they do on enable runs
// afresh) when an ad is clicked, at most five times in a run of the app.
#include "engine/runtime.hpp"

namespace qv {

// The click count is shared by every copy of the component across scenes, for the whole run.
struct EnableOnTimeScale1Statics {
    int ClickNumber = 1;
};

class EnableOnTimeScale1 : public ComponentOf<EnableOnTimeScale1> {
public:
    static constexpr std::string_view kTypeName = "EnableOnTimeScale1";
    static void describe(SchemaBuilder<EnableOnTimeScale1>& b);

    Handle<GameObject> Rod1;
    Handle<GameObject> Rod2;

    int& ClickNumber() const { return runtime().global<EnableOnTimeScale1Statics>().ClickNumber; }

    void ds();
    void OnAdClicked();

private:
    void showRods(bool on);
};

}  // namespace qv
