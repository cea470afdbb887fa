#pragma once
// What every collider shares, and what a contact tells the components involved.
//
// A collider follows its object's world transform (position, rotation and scale). Its body is
// the enabled Rigidbody on its own object or on the nearest ancestor that has one; a collider
// without a body is static.
#include <array>
#include <span>

#include "engine/component.hpp"
#include "engine/math.hpp"

namespace qv {

class GameObject;
class Rigidbody;

class Collider : public Component {
public:
    Collider() = default;
    Collider(const Collider& other);

    Vec3 center;             // in the object's own space
    bool isTrigger = false;  // reports overlaps only; nothing bounces off it

    virtual Vec3 boxSize() const = 0;  // in the object's own space, before its scale
    Rigidbody* attachedRigidbody() const;
    bool inWorld() const { return proxy_ >= 0; }  // enabled on an active object

    void onEnable() override;
    void onDisable() override;

private:
    friend class PhysicsWorld;
    int proxy_ = -1;
};

struct ContactPoint {
    Vec3 point;        // world space, midway between the two surfaces
    Vec3 normal;       // unit, from the other collider towards this one
    float separation;  // below 0 by how deep the two overlap there
};

// One side of a contact, as the components of that side see it. Valid during the call only.
struct Collision {
    static constexpr int kMaxContacts = 8;

    Collider* collider = nullptr;      // the other collider
    GameObject* gameObject = nullptr;  // its object
    Rigidbody* rigidbody = nullptr;    // its body, null for a static collider
    Vec3 relativeVelocity;  // this side's velocity minus the other's: below 0 along a normal closes
    std::array<ContactPoint, kMaxContacts> contacts{};
    int contactCount = 0;  // 0 when the contact ends

    std::span<const ContactPoint> points() const {
        return {contacts.data(), static_cast<size_t>(contactCount)};
    }
};

}  // namespace qv
