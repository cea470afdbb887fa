#pragma once
// The base of every game component: the lifecycle hooks the runtime calls, its own enabled
// switch, and short ways to its object, the runtime, scheduled calls and timed sequences.
//
// A component type derives from ComponentOf<Self> and declares
//     static constexpr std::string_view kTypeName = "ExactName";
//     static void describe(SchemaBuilder<Self>&);   // fields and operations by name
#include <cstdint>
#include <memory>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "engine/handle.hpp"
#include "engine/schema.hpp"
#include "engine/sequence.hpp"

namespace qv {

class GameObject;
class Transform;
class Runtime;
class Collider;
struct Collision;

// One address per type: comparing two is one instruction, where two type_infos may compare
// their names' text. Not const, so that no two can share a place.
template <class T>
inline char kTypeKey = 0;
template <class T>
const void* typeKey() {
    return &kTypeKey<T>;
}

enum HookBits : uint32_t {
    kHookFrame = 1u << 0,  // onFrame or onFirstFrame
    kHookAfterFrame = 1u << 1,
    kHookGui = 1u << 2,
    kHookPhysicsStep = 1u << 3,
    kHookOnFrame = 1u << 4,  // onFrame itself: without it, the first frame is all there is
};

class Component : public Lifetime {
public:
    Component() = default;
    Component(const Component& other) : Lifetime(other), enabled_(other.enabled_) {}
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    virtual const Schema& schema() const = 0;
    virtual std::unique_ptr<Component> clone() const = 0;
    virtual uint32_t hooks() const = 0;

    // Whether this component is a `type`, answered without dynamic_cast where the class says
    // so itself: GameObject::get<T>() asks it of every component, every frame.
    enum class Kind { Is, IsNot, Ask };  // Ask: only dynamic_cast can tell
    virtual Kind kindOf(const void* /*typeKey*/) const { return Kind::Ask; }
    std::string_view typeName() const { return schema().typeName; }

    GameObject& object() const { return *object_; }
    Transform& transform() const;
    Runtime& runtime() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    bool destroyPending() const { return destroyPending_; }
    inline bool isActiveAndEnabled() const;  // defined with GameObject, in object.hpp

    // Lifecycle hooks, in the words of the frame loop.
    virtual void onCreate() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void onFirstFrame() {}
    virtual void onFrame() {}
    virtual void afterFrame() {}
    virtual void onGui() {}
    virtual void onPhysicsStep() {}
    virtual void onContact(const Collision&) {}
    virtual void whileInContact(const Collision&) {}
    virtual void onContactExit(const Collision&) {}
    virtual void onTriggerEnter(Collider&) {}
    virtual void onTriggerStay(Collider&) {}
    virtual void onTriggerExit(Collider&) {}
    virtual void onDestroy() {}

    // Scheduled calls of this component's own operations by name, in scaled seconds.
    void schedule(std::string_view op, float delay);
    void scheduleRepeating(std::string_view op, float delay, float interval);
    void cancelScheduled();                     // every pending call of this component
    void cancelScheduled(std::string_view op);  // only the pending calls of that operation
    bool isScheduled(std::string_view op) const;

    // Timed sequences; each ends with this component.
    void startSequence(Sequence sequence);

    // Fields and operations by name (a name that is not found is ignored).
    Value get(std::string_view field) const;
    bool set(std::string_view field, const Value& v);
    bool call(std::string_view op, const Value& arg = {});

private:
    friend class Runtime;
    friend class GameObject;
    GameObject* object_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;         // onCreate has run
    bool enableNotified_ = false;  // onEnable has run without a matching onDisable
    bool firstFrameDone_ = false;
    bool firstFrameOnly_ = false;  // in the "each frame" list for its first frame alone
    // isActiveAndEnabled() as the runtime last settled it: every change to what it reads goes
    // through Runtime::refreshComponent, which keeps this in step, so the frame's passes test
    // one flag per component.
    bool running_ = false;
    bool registered_ = false;
    bool destroyPending_ = false;
    uint64_t eligibleFrame_ = 0;  // first frame in which it may get "each frame"
    uint32_t cancelEpoch_ = 0;
};

template <class T>
constexpr uint32_t detectHooks() {
    uint32_t h = 0;
    if (!std::is_same_v<decltype(&T::onFrame), void (Component::*)()>)
        h |= kHookFrame | kHookOnFrame;
    if (!std::is_same_v<decltype(&T::onFirstFrame), void (Component::*)()>) h |= kHookFrame;
    if (!std::is_same_v<decltype(&T::afterFrame), void (Component::*)()>) h |= kHookAfterFrame;
    if (!std::is_same_v<decltype(&T::onGui), void (Component::*)()>) h |= kHookGui;
    if (!std::is_same_v<decltype(&T::onPhysicsStep), void (Component::*)()>) h |= kHookPhysicsStep;
    return h;
}

template <class T, class Base = Component>
class ComponentOf : public Base {
public:
    static const Schema& staticSchema() {
        // Built once per type: immutable type description, not game state.
        static const Schema s = [] {
            Schema schema;
            schema.typeName = std::string(T::kTypeName);
            SchemaBuilder<T> b(schema);
            T::describe(b);
            return schema;
        }();
        return s;
    }
    const Schema& schema() const override { return staticSchema(); }
    std::unique_ptr<Component> clone() const override {
        return std::make_unique<T>(static_cast<const T&>(*this));
    }
    uint32_t hooks() const override { return detectHooks<T>(); }
    Component::Kind kindOf(const void* type) const override {
        using Kind = Component::Kind;
        if (type == typeKey<T>()) return Kind::Is;
        // A component straight on Component, of exactly this class, is nothing else; behind
        // another base (a collider, a level manager) or in a further subclass, ask the cast.
        if constexpr (std::is_same_v<Base, Component>)
            if (typeid(*this) == typeid(T))
                return type == typeKey<Component>() ? Kind::Is : Kind::IsNot;
        return Kind::Ask;
    }
};

}  // namespace qv
