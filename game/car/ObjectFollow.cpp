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
    t.setEulerAngles(lerpAngles(own_.read(t.rotation()), followed_.read(to.rotation()),
                                RotationDeltaTime * dt));
    t.setPosition(lerp(at, to.position(), PositionDeltaTime * dt));
}

}  // namespace qv
