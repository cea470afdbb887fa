#pragma once
// Gives an opponent one of the four bodies the player is not driving, so no rival looks like
// the player's own car; rivals take them in turn by their number.
#include "engine/runtime.hpp"

namespace qv {

class RivalBody : public ComponentOf<RivalBody> {
public:
    static constexpr std::string_view kTypeName = "RivalBody";
    static void describe(SchemaBuilder<RivalBody>& b);

    int Rival = 0;  // the opponent's number in its level, from 0

    // The body (1 to 5) rival `rival` takes while the player drives car `driven`.
    static int bodyFor(int rival, int driven);

    void onCreate() override;
};

}  // namespace qv
