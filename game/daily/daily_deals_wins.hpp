#pragma once
// Finds the segment under the pointer when the wheel stops and pays its prize.
#include <vector>

#include "engine/runtime.hpp"

namespace qv {

class daily_deals_wins : public ComponentOf<daily_deals_wins> {
public:
    static constexpr std::string_view kTypeName = "daily_deals_wins";
    static void describe(SchemaBuilder<daily_deals_wins>& b);

    std::vector<Handle<GameObject>> objs;
    Handle<GameObject> win_text;

    void find_out_daily_deal_wins();

    // The marker nearest to this object; the first of equally near ones.
    int nearestMarker() const;
};

}  // namespace qv
