#pragma once
// The carrier of the player car: follows the path mover with smoothing. Disabling it cuts the
// car loose (a crash); enabling it again brings the car back onto the path.
#include "engine/runtime.hpp"

namespace qv {

class ObjectFollow : public ComponentOf<ObjectFollow> {
public:
    static constexpr std::string_view kTypeName = "ObjectFollow";
    static void describe(SchemaBuilder<ObjectFollow>& b);

    Handle<GameObject> target;  // the path mover's object
    float PositionDeltaTime = 5;
    float RotationDeltaTime = 5;

    void onFrame() override;

private:
    // The angles of a rotation, kept with the rotation they came from: on a straight the path
    // mover's heading stays as it was frame after frame, and the same bits give the same
    // angles.
    struct Angles {
        Quat of;
        Vec3 angles;
        bool known = false;
        Vec3 read(const Quat& q);
    };
    Angles followed_;
    // The angles the carrier was last turned to, with its local rotation and its parent's turn
    // then: while both stay, these are its angles without reading them back.
    struct Turned {
        Quat local, up;
        Vec3 angles;
        bool known = false;
        Vec3 read(const Transform& t) const;
        void keep(const Transform& t, Vec3 set);
    };
    Turned turned_;
};

}  // namespace qv
