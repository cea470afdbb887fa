#pragma once
// The values a schema field holds, as seen through named access (dumps, animation tracks,
// tests, named calls with an argument).
#include <string>
#include <variant>
#include <vector>

#include "engine/handle.hpp"
#include "engine/math.hpp"

namespace qv {

class GameObject;
class Component;
struct Value;
using ValueList = std::vector<Value>;

struct Value : std::variant<std::monostate, bool, int, float, std::string, Vec2, Vec3, Color,
                            Handle<GameObject>, Handle<Component>, ValueList> {
    using variant::variant;
    Value(const char* s) : variant(std::string(s)) {}
    bool isNull() const { return index() == 0; }
    template <class T>
    const T* as() const {
        return std::get_if<T>(this);
    }
};

// Lenient numeric reading: an int field set from a float value and the other way round.
bool valueToNumber(const Value& v, double& out);

}  // namespace qv
