#include "engine/collider.hpp"

#include "engine/object.hpp"
#include "engine/physics.hpp"

namespace qv {

// A copy is a new collider: it takes the shape, not the original's place in a world.
Collider::Collider(const Collider& o) : Component(o), center(o.center), isTrigger(o.isTrigger) {}

Rigidbody* Collider::attachedRigidbody() const {
    for (const GameObject* o = &object(); o; o = o->parent())
        for (const auto& c : o->components())
            // Comparing schemas is a pointer test; this runs for every collider every step.
            if (&c->schema() == &Rigidbody::staticSchema()) {
                auto* body = static_cast<Rigidbody*>(c.get());
                if (body->inWorld()) return body;
            }
    return nullptr;
}

void Collider::onEnable() { PhysicsWorld::of(runtime()).add(*this); }

void Collider::onDisable() { PhysicsWorld::of(runtime()).remove(*this); }

}  // namespace qv
