#pragma once
// Puts a path mover at a chosen waypoint when the scene starts: a way to try a stretch of the
// circuit without driving there.
#include "engine/path_mover.hpp"
#include "engine/runtime.hpp"

namespace qv {

class testing : public ComponentOf<testing> {
public:
    static constexpr std::string_view kTypeName = "testing";
    static void describe(SchemaBuilder<testing>& b);

    Handle<PathMover> h;
    int pos = 0;

    void onFirstFrame() override;
};

}  // namespace qv
