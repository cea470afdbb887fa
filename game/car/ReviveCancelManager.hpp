#pragma once
// The countdown ring of the revive screen. Play is frozen while the screen is up, so the ring
// empties per frame rather than per scaled second; once it is empty the offer is declined on
// the player's behalf.
#include "engine/runtime.hpp"
#include "engine/ui.hpp"
#include "game/car/CollisionDetector.hpp"

namespace qv {

class ReviveCancelManager : public ComponentOf<ReviveCancelManager> {
public:
    static constexpr std::string_view kTypeName = "ReviveCancelManager";
    static void describe(SchemaBuilder<ReviveCancelManager>& b);

    Handle<CollisionDetector> CD;
    Handle<Image> MyImage;
    Handle<Image> cirImg;

    static constexpr float kStep = 0.002f;  // of a full ring per frame: about 500 frames

    void onEnable() override;
    void onFrame() override;

    void CancelRevive();

private:
    Image* ring() const;
};

}  // namespace qv
