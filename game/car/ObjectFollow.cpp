#include "game/car/ObjectFollow.hpp"

namespace qv {

void ObjectFollow::describe(SchemaBuilder<ObjectFollow>& b) {
    b.field("target", &ObjectFollow::target)
        .field("PositionDeltaTime", &ObjectFollow::PositionDeltaTime)
        .field("RotationDeltaTime", &ObjectFollow::RotationDeltaTime);
}

Vec3 ObjectFollow::Angles::read(const Quat& q) {
    if (!known || !sameBits(q, of)) {
        of = q;
        angles = q.eulerAngles();
        known = true;
    }
    return angles;
}

void ObjectFollow::onFrame() {
    const GameObject* followed = target.get();
    if (!followed) return;
    const float dt = runtime().time.deltaTime();
    Transform& t = transform();
    const Transform& to = followed->transform();
    // Its own turn leaves its place as it was: read before the turn, the place needs no second
    // working out of the pose the turn makes stale.
    const Vec3 at = t.position();
    const Vec3 angles =
        lerpAngles(turned_.read(t), followed_.read(to.rotation()), RotationDeltaTime * dt);
    t.setEulerAngles(angles);
    turned_.keep(t, angles);
    t.setPosition(lerp(at, to.position(), PositionDeltaTime * dt));
}

namespace {
Quat turnOfParent(const Transform& t) {
    const Transform* up = t.parent();
    return up ? up->rotation() : Quat{};
}
}  // namespace

// The angles the carrier was turned to last frame are its angles now, as long as nothing else
// turned it or its parent since: read back from its rotation they come out the same but for
// the last bits, each in [0, 360). Within a degree of a quarter turn up or down the read-back
// takes another form (the roll folded into the heading), so there it is read back.
Vec3 ObjectFollow::Turned::read(const Transform& t) const {
    if (known && sameBits(t.localRotation(), local) && sameBits(turnOfParent(t), up)) return angles;
    return t.eulerAngles();
}

void ObjectFollow::Turned::keep(const Transform& t, Vec3 set) {
    angles = {repeat(set.x, 360.0f), repeat(set.y, 360.0f), repeat(set.z, 360.0f)};
    known = (angles.x < 89.0f || angles.x > 271.0f) && isFinite(angles.y) && isFinite(angles.z);
    local = t.localRotation();
    up = turnOfParent(t);
}

}  // namespace qv
