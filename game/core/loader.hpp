#pragma once
// A boot screen's timer: after 4 scaled seconds, on to the scene that follows it in the list.
#include "engine/runtime.hpp"

namespace qv {

class loader : public ComponentOf<loader> {
public:
    static constexpr std::string_view kTypeName = "loader";
    static void describe(SchemaBuilder<loader>& b);

    void onFirstFrame() override;
    void loadnewscene();
};

}  // namespace qv
