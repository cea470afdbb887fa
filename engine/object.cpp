#include "engine/object.hpp"

#include <algorithm>
#include <cstdint>

#include "engine/runtime.hpp"
#include "engine/scene.hpp"

namespace qv {

// ---- Transform ----

namespace {
// Most groups that carry moving things sit unturned, with the rotation (+0, +0, +0, +1) exactly,
// and their children are placed and read every frame. The products with that rotation, or with
// its inverse, only add and take away zeros (a zero times a finite value), so they give back
// what went in, save for the signs of zeros, as long as nothing is infinite or NaN (a zero
// times those is NaN). Worked through the sums, in the order the products do them:
// - a vector comes out as it went in, except that every zero comes out +0 (what adding +0
//   does);
// - a rotation with no -0 comes out as it went in (starting from +0 or from a nonzero value,
//   adding or taking away zeros changes nothing).
// Anything else takes the full products, so the results are the same bits either way.
bool unturned(const Quat& q) {
    return sameBits(q, Quat{});
}

bool finite(Vec3 v) {
    return isFinite(v.x) && isFinite(v.y) && isFinite(v.z);
}

Vec3 turnedByUnturned(Vec3 v) {
    return {v.x + 0.0f, v.y + 0.0f, v.z + 0.0f};
}
}  // namespace

const Transform::Pose& Transform::refresh() const {
    const Transform* p = parent();
    if (!p) {
        world_ = local_;
    } else {
        const Pose& up = p->pose();
        const Vec3 scaled = scale(up.scale, local_.position);
        const bool still = unturned(up.rotation);
        const Vec3 turned =
            still && finite(scaled) ? turnedByUnturned(scaled) : up.rotation * scaled;
        const Quat turn = still && finiteWithoutNegativeZero(local_.rotation)
                              ? local_.rotation
                              : up.rotation * local_.rotation;
        world_ = {up.position + turned, turn.normalized(), scale(up.scale, local_.scale)};
    }
    stale_ = false;
    return world_;
}

void Transform::invalidate() {
    if (stale_) return;
    stale_ = true;
    ++version_;
    for (GameObject* child : owner_->children_) child->transform_.invalidate();
}

void Transform::setLocalPosition(Vec3 local) {
    if (sameBits(local, local_.position)) return;
    local_.position = local;
    invalidate();
}

void Transform::setLocalRotation(Quat local) {
    if (sameBits(local, local_.rotation)) return;
    local_.rotation = local;
    invalidate();
}

void Transform::setLocalScale(Vec3 local) {
    if (sameBits(local, local_.scale)) return;
    local_.scale = local;
    invalidate();
}

void Transform::setPosition(Vec3 world) {
    const Transform* p = parent();
    setLocalPosition(p ? p->inverseTransformPoint(world) : world);
}

void Transform::setRotation(Quat world) {
    const Transform* p = parent();
    if (!p) return setLocalRotation(world.normalized());
    const Quat& up = p->pose().rotation;
    setLocalRotation(unturned(up) && finiteWithoutNegativeZero(world)
                         ? world.normalized()
                         : (up.inverse() * world).normalized());
}

Vec3 Transform::transformPoint(Vec3 local) const {
    const Pose& w = pose();
    return w.position + w.rotation * scale(w.scale, local);
}

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
    const Pose& w = pose();
    const Vec3 s = w.scale;
    const Vec3 d = world - w.position;
    const Vec3 v =
        unturned(w.rotation) && finite(d) ? turnedByUnturned(d) : w.rotation.inverse() * d;
    if (s == Vec3{1, 1, 1}) return v;  // what dividing by 1 gives, bit for bit, without it
    auto safe = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
    return {safe(v.x, s.x), safe(v.y, s.y), safe(v.z, s.z)};
}

void Transform::rotate(Vec3 degrees, Space space) {
    const Quat q = Quat::euler(degrees);
    if (space == Space::Self)
        setLocalRotation((local_.rotation * q).normalized());
    else
        setRotation(q * rotation());
}

void Transform::rotateAround(Vec3 axis, float degrees, Space space) {
    const Quat q = Quat::angleAxis(degrees, axis);
    if (space == Space::Self)
        setLocalRotation((local_.rotation * q).normalized());
    else
        setRotation(q * rotation());
}

void Transform::translate(Vec3 delta, Space space) {
    setPosition(position() + (space == Space::Self ? rotation() * delta : delta));
}

void Transform::lookAt(Vec3 target, Vec3 up) {
    const Vec3 dir = target - position();
    // A target at the object gives no direction, so the rotation stays.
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

// An active match wins over an earlier inactive one; objects waiting for destruction count as
// inactive.
GameObject* GameObject::child(std::string_view n) const {
    GameObject* inactive = nullptr;
    for (GameObject* c : children_) {
        if (c->name != n) continue;
        if (c->activeInHierarchy()) return c;
        if (!inactive) inactive = c;
    }
    return inactive;
}

// Takes one name per step without backtracking: if the chosen "A" lacks "B", "A/B" is null even
// when another "A" has it. An empty path gives this object.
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
    transform_.invalidate();  // its world pose now follows another parent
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
    // n leaves out components added by a handler, the second test covers a list that shrank, and
    // indexing survives a reallocation that would break iterators.
    for (size_t i = 0; i < n && i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (!c->destroyPending_) c->call(op, arg);
    }
}

void GameObject::attach(std::unique_ptr<Component> c) {
    c->object_ = this;
    // Made in frame N or between frames N and N+1: its first "each frame" is in N+1.
    c->eligibleFrame_ = rt_->time.frameCount() + 1;
    // Taken before the move empties c.
    Component& ref = *c;
    components_.push_back(std::move(c));
    if (live_) rt_->refreshComponent(ref);
}

}  // namespace qv
