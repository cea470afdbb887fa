#pragma once
// A box-shaped collider: `size` is its full extent in the object's own space, around `center`.
#include <string_view>

#include "engine/collider.hpp"

namespace qv {

class BoxCollider final : public ComponentOf<BoxCollider, Collider> {
public:
    static constexpr std::string_view kTypeName = "BoxCollider";
    static void describe(SchemaBuilder<BoxCollider>& s);

    Vec3 size{1, 1, 1};

    Vec3 boxSize() const override { return size; }
};

}  // namespace qv
