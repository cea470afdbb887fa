#pragma once
// A reference to a scene object or component that reads as null once its target is destroyed,
// so components can hold references to one another without owning them.
#include <cstddef>
#include <memory>

namespace qv {

class Lifetime {
public:
    Lifetime() = default;
    Lifetime(const Lifetime&) : token_(std::make_shared<char>(0)) {}  // a copy is a new life
    Lifetime& operator=(const Lifetime&) { return *this; }
    std::weak_ptr<char> lifeToken() const { return token_; }
    bool alive() const { return token_ != nullptr; }

protected:
    void endLife() { token_.reset(); }

private:
    std::shared_ptr<char> token_ = std::make_shared<char>(0);
};

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) : target_(target) {
        if (target) life_ = target->lifeToken();
    }
    Handle(T& target) : Handle(&target) {}
    template <class U>
    Handle(const Handle<U>& other) : Handle(static_cast<T*>(other.get())) {}

    T* get() const { return life_.expired() ? nullptr : target_; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Handle& o) const { return get() == o.get(); }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator==(const T* p) const { return get() == p; }

private:
    T* target_ = nullptr;
    std::weak_ptr<char> life_;
};

}  // namespace qv
