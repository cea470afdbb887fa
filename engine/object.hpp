#pragma once
// Scene objects: name, tag, activation, hierarchy, transform and components.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/component.hpp"
#include "engine/handle.hpp"
#include "engine/math.hpp"

namespace qv {

class Scene;
class Runtime;
class GameObject;

enum class Space { Self, World };

class Transform {
public:
    // Where the object sits relative to its parent (in the world, for a root). Written only
    // through the setters, so that the world pose can be kept until a write here or above it,
    // or a new parent, changes it.
    const Vec3& localPosition() const { return local_.position; }
    const Quat& localRotation() const { return local_.rotation; }
    const Vec3& localScale() const { return local_.scale; }
    void setLocalPosition(Vec3 local);
    void setLocalRotation(Quat local);
    void setLocalScale(Vec3 local);

    Vec3 position() const { return pose().position; }
    void setPosition(Vec3 world);
    Quat rotation() const { return pose().rotation; }
    void setRotation(Quat world);
    Vec3 eulerAngles() const { return rotation().eulerAngles(); }
    void setEulerAngles(Vec3 degrees) { setRotation(Quat::euler(degrees)); }
    Vec3 localEulerAngles() const { return local_.rotation.eulerAngles(); }
    void setLocalEulerAngles(Vec3 degrees) { setLocalRotation(Quat::euler(degrees)); }
    Vec3 lossyScale() const { return pose().scale; }

    Vec3 forward() const { return rotation() * Vec3::forward(); }
    Vec3 right() const { return rotation() * Vec3::right(); }
    Vec3 up() const { return rotation() * Vec3::up(); }

    void rotate(Vec3 degrees, Space space = Space::Self);
    void rotateAround(Vec3 axis, float degrees, Space space = Space::Self);
    void translate(Vec3 delta, Space space = Space::Self);
    void lookAt(Vec3 worldTarget, Vec3 up = Vec3::up());

    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 world) const;
    Vec3 transformDirection(Vec3 local) const { return rotation() * local; }

    // Position, rotation and lossy scale in the world.
    struct Pose {
        Vec3 position;
        Quat rotation;
        Vec3 scale{1, 1, 1};
    };
    const Pose& pose() const { return stale_ ? refresh() : world_; }

    // Moves on whenever the world pose may have changed since it was last read: whoever keeps
    // something worked out from the pose may keep it while this stays as it was.
    uint64_t version() const { return version_; }

    GameObject& object() const { return *owner_; }
    Transform* parent() const;

private:
    friend class GameObject;
    // The world pose is worked out from the parent's when first read after a change, and kept.
    // A stale transform has only stale ones below it, so a change stops going down where it
    // finds one already stale, and a read walks up only as far as the first fresh one.
    const Pose& refresh() const;
    void invalidate();
    GameObject* owner_ = nullptr;
    Pose local_;
    mutable Pose world_;
    mutable bool stale_ = true;
    uint64_t version_ = 1;
};

// The classes that a cast to T has already refused: whether a class is a T never changes, and
// GameObject::get<T>() asks it of the same few classes every frame. Per thread, as tests may
// run runtimes side by side.
template <class T>
struct CastVerdicts {
    static constexpr size_t kKept = 8;
    static bool mayBe(const std::type_info& type) {
        for (size_t i = 0; i < count(); ++i)
            if (refused()[i] == &type) return false;
        return true;
    }
    static void isNot(const std::type_info& type) {
        if (count() < kKept) refused()[count()++] = &type;
    }

private:
    static const std::type_info** refused() {
        thread_local const std::type_info* list[kKept] = {};
        return list;
    }
    static size_t& count() {
        thread_local size_t n = 0;
        return n;
    }
};

class GameObject : public Lifetime {
public:
    GameObject(Runtime& rt, std::string name);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    std::string name;
    std::string tag = "Untagged";

    Runtime& runtime() const { return *rt_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_ && !destroyPending_; }
    void setActive(bool on);
    bool destroyPending() const { return destroyPending_; }

    GameObject* parent() const { return parent_; }
    const std::vector<GameObject*>& children() const { return children_; }
    GameObject* child(std::string_view name) const;
    GameObject* find(std::string_view relativePath) const;  // "CarLane/Wheel"
    void setParent(GameObject* newParent, bool keepWorldPosition = true);
    std::string path() const;
    GameObject& root();
    bool isDescendantOf(const GameObject& ancestor) const;

    template <class T>
    T& add() {
        auto c = std::make_unique<T>();
        T& ref = *c;
        attach(std::move(c));
        return ref;
    }
    template <class T>
    T* get() const {
        for (const auto& c : components_) {
            const Component::Kind kind = c->kindOf(typeKey<T>());
            if (kind == Component::Kind::IsNot || !c->alive()) continue;
            if (kind == Component::Kind::Is) return static_cast<T*>(c.get());
            const Component& component = *c;
            if (!CastVerdicts<T>::mayBe(typeid(component))) continue;
            if (auto p = dynamic_cast<T*>(c.get())) return p;
            CastVerdicts<T>::isNot(typeid(component));
        }
        return nullptr;
    }
    template <class T>
    T* getInChildren() const {
        if (auto p = get<T>()) return p;
        for (GameObject* ch : children_)
            if (auto p = ch->getInChildren<T>()) return p;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getAllInChildren() const {
        std::vector<T*> out;
        collect<T>(out);
        return out;
    }
    Component* component(std::string_view typeName) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // A call by name to every component of this object; those without the operation ignore it.
    void sendMessage(std::string_view op, const Value& arg = {});

    Scene* scene() const { return scene_; }

private:
    friend class Runtime;
    friend class Scene;
    friend class Component;
    friend class Transform;
    void attach(std::unique_ptr<Component> c);
    template <class T>
    void collect(std::vector<T*>& out) const {
        for (const auto& c : components_)
            if (auto p = dynamic_cast<T*>(c.get())) out.push_back(p);
        for (GameObject* ch : children_) ch->collect<T>(out);
    }

    Runtime* rt_;
    Scene* scene_ = nullptr;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Transform transform_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyPending_ = false;
    bool live_ =
        false;  // part of the running world (not being built, not a template copy in flight)
};

inline Transform* Transform::parent() const {
    return owner_->parent_ ? &owner_->parent_->transform_ : nullptr;
}

// Asked of every listed component in every phase of every frame: inline.
inline bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyPending_ && object_ && object_->live_ &&
           object_->activeInHierarchy();
}

}  // namespace qv
