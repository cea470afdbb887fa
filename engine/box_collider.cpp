/*
 * Makes the box's size, centre and trigger flag reachable by name through the schema.
 */
#include "engine/box_collider.hpp"

namespace qv {

void BoxCollider::describe(SchemaBuilder<BoxCollider>& s) {
    s.field("size", &BoxCollider::size)
        .field("center", &BoxCollider::center)
        .field("isTrigger", &BoxCollider::isTrigger);
}

}  // namespace qv
