/*
 * Wraps pointers to members in functions that take a plain Component and a Value, so callers can
 * read, write and call by name without knowing the class. SchemaBuilder appends these descriptors
 * to a Schema, and FieldTraits chooses the conversion for each field type at compile time. The
 * wrappers cast the Component down to the concrete type without a check, so a descriptor may only
 * be used on a component of the type it was built for, or one derived from it. A value that does
 * not convert makes set return false and makes an operation do nothing.
 */
#pragma once
// A component type's schema: its exact field names with their types, and its operations by
// name. Scheduled calls, named messages, UI buttons, animation field tracks, scene dumps and
// tests all go through it.
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/value.hpp"

namespace qv {

class Component;

// One field of a component type. The functions hold no component themselves, so a single
// descriptor serves every instance.
struct FieldDesc {
    std::string name;
    std::string type;  // "int", "float", "bool", "string", "Vec2", "Vec3", "Color", "GameObject",
                       // a component type name, "list<...>", or "opaque"
    std::function<Value(const Component&)> get;
    // Test this before calling it: calling an empty std::function throws.
    std::function<bool(Component&, const Value&)> set;  // empty for read-only fields
};

// One operation of a component type. Its call takes a Value in either case and ignores it when
// takesArgument is false.
struct OpDesc {
    std::string name;
    bool takesArgument = false;
    std::function<void(Component&, const Value&)> call;
};

class Schema {
public:
    std::string typeName;
    std::vector<FieldDesc> fields;
    std::vector<OpDesc> ops;

    const FieldDesc* field(std::string_view name) const;
    const OpDesc* op(std::string_view name) const;
};

// The primary template has no definition, so a field of an unsupported type fails to compile. The
// second parameter leaves room for specialisations chosen by a condition, as for component handles
// below.
template <class T, class = void>
struct FieldTraits;  // defined for every type a schema field may have

// Default conversions for types that a Value holds directly. Only the exact type is accepted, and
// a refusal leaves the target as it was.
template <class T>
struct PlainField {
    static Value toValue(const T& v) { return Value(v); }
    static bool fromValue(const Value& v, T& out) {
        if (auto p = v.as<T>()) {
            out = *p;
            return true;
        }
        return false;
    }
};

template <>
struct FieldTraits<bool> : PlainField<bool> {
    static std::string typeName() { return "bool"; }
    // Also accepts an int, where anything but 0 is true, so -1 gives true. A float is refused.
    static bool fromValue(const Value& v, bool& out) {
        if (auto p = v.as<bool>()) return out = *p, true;
        if (auto p = v.as<int>()) return out = *p != 0, true;
        return false;
    }
};
template <>
struct FieldTraits<int> : PlainField<int> {
    static std::string typeName() { return "int"; }
    static bool fromValue(const Value& v, int& out) {
        double d = 0;
        if (!valueToNumber(v, d)) return false;
        // The number arrives as a double and loses its fraction towards zero: 2.9 becomes 2 and
        // -2.9 becomes -2.
        out = static_cast<int>(d);
        return true;
    }
};
template <>
struct FieldTraits<float> : PlainField<float> {
    static std::string typeName() { return "float"; }
    static bool fromValue(const Value& v, float& out) {
        double d = 0;
        if (!valueToNumber(v, d)) return false;
        out = static_cast<float>(d);
        return true;
    }
};
template <>
struct FieldTraits<std::string> : PlainField<std::string> {
    static std::string typeName() { return "string"; }
};
template <>
struct FieldTraits<Vec2> : PlainField<Vec2> {
    static std::string typeName() { return "Vec2"; }
};
template <>
struct FieldTraits<Vec3> : PlainField<Vec3> {
    static std::string typeName() { return "Vec3"; }
};
template <>
struct FieldTraits<Color> : PlainField<Color> {
    static std::string typeName() { return "Color"; }
};
template <>
struct FieldTraits<Handle<GameObject>> : PlainField<Handle<GameObject>> {
    static std::string typeName() { return "GameObject"; }
};

// Handles to concrete component types travel in a Value as Handle<Component>, so reading one back
// needs a run-time type check.
template <class C>
struct FieldTraits<Handle<C>, std::enable_if_t<std::is_base_of_v<Component, C>>> {
    static std::string typeName() { return std::string(C::kTypeName); }
    static Value toValue(const Handle<C>& h) { return Value(Handle<Component>(h.get())); }
    static bool fromValue(const Value& v, Handle<C>& out) {
        if (v.isNull()) return out = nullptr, true;
        auto p = v.as<Handle<Component>>();
        if (!p) return false;
        // A handle that leads to no component clears the field and counts as success, the same as
        // a null value.
        if (!p->get()) return out = nullptr, true;
        C* c = dynamic_cast<C*>(p->get());
        // A live component of another type is refused, and the field keeps its old reference.
        if (!c) return false;
        out = c;
        return true;
    }
};

template <class E>
struct FieldTraits<std::vector<E>> {
    static std::string typeName() { return "list<" + FieldTraits<E>::typeName() + ">"; }
    static Value toValue(const std::vector<E>& v) {
        ValueList list;
        list.reserve(v.size());
        for (const E& e : v) list.push_back(FieldTraits<E>::toValue(e));
        return Value(std::move(list));
    }
    static bool fromValue(const Value& v, std::vector<E>& out) {
        auto list = v.as<ValueList>();
        if (!list) return false;
        // Elements are converted into a separate list first. If the second of three is refused,
        // the field keeps its whole old list rather than a half-filled one.
        std::vector<E> result(list->size());
        for (size_t i = 0; i < list->size(); ++i)
            if (!FieldTraits<E>::fromValue((*list)[i], result[i])) return false;
        out = std::move(result);
        return true;
    }
};

template <class A>
bool argumentFrom(const Value& v, A& out) {
    // Null stands for the type's default, so an operation that takes an int is called with 0 when
    // no argument is given.
    if (v.isNull()) return out = A{}, true;
    return FieldTraits<A>::fromValue(v, out);
}

template <class T>
class SchemaBuilder {
public:
    explicit SchemaBuilder(Schema& s) : s_(s) {}

    // The member may belong to a base class B of T; the assertion ensures that the cast to T
    // reaches it.
    template <class F, class B>
    SchemaBuilder& field(std::string name, F B::*member) {
        static_assert(std::is_base_of_v<B, T>);
        FieldDesc d;
        d.name = std::move(name);
        d.type = FieldTraits<F>::typeName();
        d.get = [member](const Component& c) {
            return FieldTraits<F>::toValue(static_cast<const T&>(c).*member);
        };
        d.set = [member](Component& c, const Value& v) {
            return FieldTraits<F>::fromValue(v, static_cast<T&>(c).*member);
        };
        s_.fields.push_back(std::move(d));
        return *this;
    }

    // A field whose value only reads (for example a pending load shown as its progress).
    SchemaBuilder& readOnly(std::string name, std::string type,
                            std::function<Value(const T&)> get) {
        FieldDesc d;
        d.name = std::move(name);
        d.type = std::move(type);
        // Leaving set empty is what marks the field as read-only.
        d.get = [get](const Component& c) { return get(static_cast<const T&>(c)); };
        s_.fields.push_back(std::move(d));
        return *this;
    }

    template <class B>
    SchemaBuilder& op(std::string name, void (B::*fn)()) {
        static_assert(std::is_base_of_v<B, T>);
        OpDesc d;
        d.name = std::move(name);
        d.call = [fn](Component& c, const Value&) { (static_cast<T&>(c).*fn)(); };
        s_.ops.push_back(std::move(d));
        return *this;
    }

    // Chosen for member functions with one parameter; the overload above takes those with none.
    template <class B, class A>
    SchemaBuilder& op(std::string name, void (B::*fn)(A)) {
        static_assert(std::is_base_of_v<B, T>);
        using Arg = std::remove_cv_t<std::remove_reference_t<A>>;
        // Arg is the parameter type without reference and const, so a function taking const
        // std::string& gets a local std::string to refer to during the call.
        OpDesc d;
        d.name = std::move(name);
        d.takesArgument = true;
        d.call = [fn](Component& c, const Value& v) {
            Arg a{};
            // If the value does not convert, the function is not called and the caller is not
            // told.
            if (argumentFrom(v, a)) (static_cast<T&>(c).*fn)(a);
        };
        s_.ops.push_back(std::move(d));
        return *this;
    }

    // Takes over the fields and operations of a base component type, in its declared order.
    template <class B>
    SchemaBuilder& inherit() {
        // The copied functions cast to B, which stays valid because T derives from it. Entries are
        // appended, so where inherit stands among the builder calls decides their place in the
        // schema.
        static_assert(std::is_base_of_v<B, T>);
        const Schema& base = B::staticSchema();
        s_.fields.insert(s_.fields.end(), base.fields.begin(), base.fields.end());
        s_.ops.insert(s_.ops.end(), base.ops.begin(), base.ops.end());
        return *this;
    }

private:
    // A reference, not a copy: the schema must outlive the builder.
    Schema& s_;
};

}  // namespace qv
