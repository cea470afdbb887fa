#include "engine/object.hpp"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "engine/runtime.hpp"
#include "engine/scene.hpp"

namespace qv {

// ---- Transform ----

Transform* Transform::parent() const {
    return owner_ && owner_->parent() ? &owner_->parent()->transform() : nullptr;
}

namespace {
bool same(const void* a, const void* b, size_t n) {
    return std::memcmp(a, b, n) == 0;
}
// The parent's whole pose, bit for bit, in five word compares without a library call.
bool samePose(const Transform::Pose& a, const Transform::Pose& b) {
    static_assert(sizeof(Transform::Pose) == 5 * sizeof(uint64_t));
    uint64_t x[5], y[5];
    std::memcpy(x, &a, sizeof x);
    std::memcpy(y, &b, sizeof y);
    return ((x[0] ^ y[0]) | (x[1] ^ y[1]) | (x[2] ^ y[2]) | (x[3] ^ y[3]) | (x[4] ^ y[4])) == 0;
}
}  // namespace

Transform::Pose Transform::pose() const {
    const Transform* p = parent();
    if (!p) return {localPosition, localRotation, localScale};
    return fromParent(*p);
}

const Transform::Pose& Transform::fromParent(const Transform& parent) const {
    const Pose up = parent.pose();
    Cached& c = cached_;
    if (c.valid && samePose(c.parent, up) &&
        same(&c.local.position, &localPosition, sizeof localPosition) &&
        same(&c.local.rotation, &localRotation, sizeof localRotation) &&
        same(&c.local.scale, &localScale, sizeof localScale))
        return c.world;
    c.parent = up;
    c.local = {localPosition, localRotation, localScale};
    c.world = {up.position + up.rotation * scale(up.scale, localPosition),
               (up.rotation * localRotation).normalized(), scale(up.scale, localScale)};
    c.valid = true;
    return c.world;
}

Vec3 Transform::position() const {
    const Transform* p = parent();
    return p ? fromParent(*p).position : localPosition;
}

void Transform::setPosition(Vec3 world) {
    const Transform* p = parent();
    localPosition = p ? p->inverseTransformPoint(world) : world;
}

Quat Transform::rotation() const {
    const Transform* p = parent();
    return p ? fromParent(*p).rotation : localRotation;
}

void Transform::setRotation(Quat world) {
    const Transform* p = parent();
    localRotation = p ? (p->rotation().inverse() * world).normalized() : world.normalized();
}

Vec3 Transform::lossyScale() const {
    const Transform* p = parent();
    return p ? fromParent(*p).scale : localScale;
}

Vec3 Transform::transformPoint(Vec3 local) const {
    const Pose w = pose();
    return w.position + w.rotation * scale(w.scale, local);
}

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
    const Pose w = pose();
    const Vec3 s = w.scale;
    const Vec3 v = w.rotation.inverse() * (world - w.position);
    auto safe = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
    return {safe(v.x, s.x), safe(v.y, s.y), safe(v.z, s.z)};
}

void Transform::rotate(Vec3 degrees, Space space) {
    const Quat q = Quat::euler(degrees);
    if (space == Space::Self)
        localRotation = (localRotation * q).normalized();
    else
        setRotation(q * rotation());
}

void Transform::rotateAround(Vec3 axis, float degrees, Space space) {
    const Quat q = Quat::angleAxis(degrees, axis);
    if (space == Space::Self)
        localRotation = (localRotation * q).normalized();
    else
        setRotation(q * rotation());
}

void Transform::translate(Vec3 delta, Space space) {
    setPosition(position() + (space == Space::Self ? rotation() * delta : delta));
}

void Transform::lookAt(Vec3 target, Vec3 up) {
    const Vec3 dir = target - position();
    if (dir.length() < 1e-6f) return;
    setRotation(Quat::lookRotation(dir, up));
}

// ---- GameObject ----

GameObject::GameObject(Runtime& rt, std::string n) : name(std::move(n)), rt_(&rt) {
    transform_.owner_ = this;
}

GameObject::~GameObject() = default;

void GameObject::setActive(bool on) {
    if (activeSelf_ == on) return;
    activeSelf_ = on;
    rt_->refreshActivation(*this);
}

GameObject* GameObject::child(std::string_view n) const {
    GameObject* inactive = nullptr;
    for (GameObject* c : children_) {
        if (c->name != n) continue;
        if (c->activeInHierarchy()) return c;
        if (!inactive) inactive = c;
    }
    return inactive;
}

GameObject* GameObject::find(std::string_view path) const {
    const GameObject* at = this;
    while (!path.empty() && at) {
        const size_t slash = path.find('/');
        at = at->child(path.substr(0, slash));
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(at);
}

void GameObject::setParent(GameObject* p, bool keepWorld) {
    if (p == parent_ || p == this || (p && p->isDescendantOf(*this))) return;
    const Vec3 pos = transform_.position();
    const Quat rot = transform_.rotation();
    if (parent_) std::erase(parent_->children_, this);
    if (scene_) scene_->changed(!parent_ || !p);
    parent_ = p;
    if (p) p->children_.push_back(this);
    if (keepWorld) {
        transform_.setPosition(pos);
        transform_.setRotation(rot);
    }
    rt_->refreshActivation(*this);
}

std::string GameObject::path() const {
    return parent_ ? parent_->path() + "/" + name : name;
}

GameObject& GameObject::root() {
    return parent_ ? parent_->root() : *this;
}

bool GameObject::isDescendantOf(const GameObject& a) const {
    for (const GameObject* p = parent_; p; p = p->parent_)
        if (p == &a) return true;
    return false;
}

Component* GameObject::component(std::string_view typeName) const {
    for (const auto& c : components_)
        if (c->typeName() == typeName && !c->destroyPending_) return c.get();
    return nullptr;
}

void GameObject::sendMessage(std::string_view op, const Value& arg) {
    // Handlers may add components; walk a snapshot by index.
    const size_t n = components_.size();
    for (size_t i = 0; i < n && i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (!c->destroyPending_) c->call(op, arg);
    }
}

void GameObject::attach(std::unique_ptr<Component> c) {
    c->object_ = this;
    // Made in frame N or between frames N and N+1: its first "each frame" is in N+1.
    c->eligibleFrame_ = rt_->time.frameCount() + 1;
    Component& ref = *c;
    components_.push_back(std::move(c));
    if (live_) rt_->refreshComponent(ref);
}

}  // namespace qv
