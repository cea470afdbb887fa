#pragma once
#include <string>

namespace qv {

class Runtime;
struct Value;

// The scene tree as JSON: every object with name, path, tag, active flag and world position,
// and every component with its type, enabled flag and all its schema fields.
std::string dumpScene(Runtime& rt, int indent = 2);
std::string valueToJson(const Value& v);

}  // namespace qv
