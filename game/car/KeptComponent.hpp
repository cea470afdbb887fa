#pragma once
// The component of a type on an object, as GameObject::get<T>() finds it, looked up once and
// kept while it lives. A component never comes back to life and a new one joins the end of its
// object's list, so while the kept one lives it is still the first live T there: the cars ask
// for their body, collider and crash manager every frame, and a walk of their components each
// time would find the same one. An object without one is asked again each time, as one may be
// added later.
#include "engine/handle.hpp"
#include "engine/object.hpp"

namespace qv {

template <class T>
class KeptComponent {
public:
    T* of(const GameObject& o) {
        if (&o == object_)
            if (T* c = kept_.get()) return c;
        T* c = o.get<T>();
        object_ = &o;
        kept_ = c;
        return c;
    }

private:
    const GameObject* object_ = nullptr;
    Handle<T> kept_;
};

}  // namespace qv
