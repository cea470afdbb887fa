#pragma once
// The named values the ad manager carries in its scene data: a name, a value and its default.
// In a schema each record reads as the list [Name, value, defaultValue].
#include <string>

#include "engine/schema.hpp"

namespace qv {

struct FloatValues {
    static constexpr std::string_view kTypeName = "FloatValues";
    std::string Name;
    float value = 0;
    float defaultValue = 0;
};

struct StringValues {
    static constexpr std::string_view kTypeName = "StringValues";
    std::string Name;
    std::string value;
    std::string defaultValue;
};

struct BoleanValues {
    static constexpr std::string_view kTypeName = "BoleanValues";
    std::string Name;
    bool value = false;
    bool defaultValue = false;
};

template <class R>
struct NamedValueTraits {
    using V = decltype(R::value);
    static std::string typeName() { return std::string(R::kTypeName); }
    static Value toValue(const R& r) {
        return Value(ValueList{Value(r.Name), FieldTraits<V>::toValue(r.value),
                               FieldTraits<V>::toValue(r.defaultValue)});
    }
    static bool fromValue(const Value& v, R& out) {
        const auto* list = v.as<ValueList>();
        if (!list || list->size() != 3) return false;
        R r;
        if (!FieldTraits<std::string>::fromValue((*list)[0], r.Name) ||
            !FieldTraits<V>::fromValue((*list)[1], r.value) ||
            !FieldTraits<V>::fromValue((*list)[2], r.defaultValue))
            return false;
        out = std::move(r);
        return true;
    }
};

template <>
struct FieldTraits<FloatValues> : NamedValueTraits<FloatValues> {};
template <>
struct FieldTraits<StringValues> : NamedValueTraits<StringValues> {};
template <>
struct FieldTraits<BoleanValues> : NamedValueTraits<BoleanValues> {};

}  // namespace qv
