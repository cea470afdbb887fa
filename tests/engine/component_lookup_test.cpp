// GameObject::get<T>(): the first live component that is a T, whether T is its own class, a
// base it shares with others, or a class further down.
#include <gtest/gtest.h>

#include "engine/box_collider.hpp"
#include "probe.hpp"

namespace qv::test {
namespace {

struct Plain : ComponentOf<Plain> {
    static constexpr std::string_view kTypeName = "Plain";
    static void describe(SchemaBuilder<Plain>&) {}
};
struct Other : ComponentOf<Other> {
    static constexpr std::string_view kTypeName = "Other";
    static void describe(SchemaBuilder<Other>&) {}
};
// A class made from a concrete one: it is a Plain too.
struct Special : Plain {};

TEST(ComponentLookup, FindsByOwnClassSharedBaseAndSubclassSkippingTheDestroyed) {
    Runtime rt{emptyCatalogue()};
    rt.start(0);
    GameObject& a = rt.createObject("A");
    Other& other = a.add<Other>();
    BoxCollider& box = a.add<BoxCollider>();
    Plain& first = a.add<Plain>();
    Plain& second = a.add<Plain>();
    // Twice: the second time the classes a cast already refused are skipped without one.
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_EQ(a.get<Plain>(), &first);
        EXPECT_EQ(a.get<Other>(), &other);
        EXPECT_EQ(a.get<Collider>(), &box);  // through the shared base
        EXPECT_EQ(a.get<BoxCollider>(), &box);
        EXPECT_EQ(a.get<Component>(), &other);
        EXPECT_EQ(a.get<Special>(), nullptr);
    }
    rt.destroy(first);
    rt.frame(kDt);
    EXPECT_EQ(a.get<Plain>(), &second);

    // A Special after the lookups above refused a BoxCollider as one: still found.
    GameObject& b = rt.createObject("B");
    b.add<BoxCollider>();
    Special& special = b.add<Special>();
    EXPECT_EQ(b.get<Plain>(), &special);
    EXPECT_EQ(b.get<Special>(), &special);
    EXPECT_EQ(b.get<Other>(), nullptr);
}

}  // namespace
}  // namespace qv::test
