#pragma once
// The hit reaction of an opponent's car body: flung up and rolled away from its lane for one
// second, then snapped back to its rest pose.
#include "engine/runtime.hpp"

namespace qv {

class OppCarHitAnim : public ComponentOf<OppCarHitAnim> {
public:
    static constexpr std::string_view kTypeName = "OppCarHitAnim";
    static void describe(SchemaBuilder<OppCarHitAnim>& b);

    static constexpr float kRise = 40;
    static constexpr float kFlungSeconds = 1;
    static constexpr float kRestHeight = -4.15f;
    static constexpr float kShadowRestZ = -2.9f;
    static constexpr float kShadowFlungZ = -40;

    bool PlayAnim = false;
    float TopYPosition = 0;
    bool Test = false;
    bool Repositionedd = false;
    Handle<GameObject> MyShadow;
    int ParentLane = 0;

    void PlayAnimTrue();
    void PlayAnimFalse();

    void onFirstFrame() override;
    void onFrame() override;

private:
    void fling(float dt);
    void rest();
};

}  // namespace qv
