#pragma once
// Schema fields of enum type read and write as the enumerator's name, so dumps, animation
// tracks and tests say "Radial360" rather than 3. A type opts in with
//     inline std::span<const std::string_view> enumNames(FillMethod) { return kNames; }
//     template <> struct FieldTraits<FillMethod> : EnumField<FillMethod> {
//         static std::string typeName() { return "FillMethod"; }
//     };
// listing the names in enumerator order, starting at 0.
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "engine/schema.hpp"

namespace qv {

template <class E>
struct EnumField {
    static Value toValue(const E& e) {
        const auto names = enumNames(E{});
        const auto i = static_cast<size_t>(e);
        return i < names.size() ? Value(std::string(names[i])) : Value(static_cast<int>(i));
    }
    static bool fromValue(const Value& v, E& out) {
        const auto names = enumNames(E{});
        if (auto s = v.as<std::string>()) {
            for (size_t i = 0; i < names.size(); ++i)
                if (names[i] == *s) return out = static_cast<E>(i), true;
            return false;
        }
        if (auto n = v.as<int>(); n && *n >= 0 && static_cast<size_t>(*n) < names.size())
            return out = static_cast<E>(*n), true;
        return false;
    }
};

}  // namespace qv
