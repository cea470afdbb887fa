#pragma once
// A reference to a component of a kind that another part of the game provides, known here only
// by its type name. Its fields are read and its operations called through its schema, so a
// level without that part simply leaves the reference empty.
#include <string>
#include <string_view>

#include "engine/component.hpp"
#include "engine/schema.hpp"

namespace qv {

template <class Kind>
struct NamedRef {
    Handle<Component> target;

    Component* get() const { return target.get(); }
    explicit operator bool() const { return get() != nullptr; }

    int readInt(std::string_view field, int fallback) const {
        double d = 0;
        return get() && valueToNumber(get()->get(field), d) ? static_cast<int>(d) : fallback;
    }
    bool readBool(std::string_view field, bool fallback) const {
        if (!get()) return fallback;
        const Value v = get()->get(field);
        if (auto b = v.as<bool>()) return *b;
        double d = 0;
        return valueToNumber(v, d) ? d != 0 : fallback;
    }
    void call(std::string_view op) const {
        if (Component* c = get()) c->call(op);
    }
};

template <class Kind>
struct FieldTraits<NamedRef<Kind>> {
    static std::string typeName() { return std::string(Kind::kTypeName); }
    static Value toValue(const NamedRef<Kind>& r) { return Value(r.target); }
    static bool fromValue(const Value& v, NamedRef<Kind>& out) {
        if (v.isNull()) return out.target = nullptr, true;
        const auto* h = v.as<Handle<Component>>();
        if (!h) return false;
        Component* c = h->get();
        if (c && c->typeName() != Kind::kTypeName) return false;
        out.target = c;
        return true;
    }
};

// The kinds referred to by name from the player car.
struct TutorialManagerJSKind {
    static constexpr std::string_view kTypeName = "TutorialManagerJS";
};
struct CrashCarKind {
    static constexpr std::string_view kTypeName = "CrashCar";
};

}  // namespace qv
