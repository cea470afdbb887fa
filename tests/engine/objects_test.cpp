// Scene objects: lookups, copies, named messages and fields by name.
#include <gtest/gtest.h>

#include "probe.hpp"

namespace qv::test {
namespace {

// Describes no fields or methods, so a named message sent to its object finds nothing to call on
// it.
struct Deaf : ComponentOf<Deaf> {
    static constexpr std::string_view kTypeName = "Deaf";
    static void describe(SchemaBuilder<Deaf>&) {}
};

// Each test gets its own runtime, so objects with the same name in different tests can't be found
// by one another's lookups.
struct Objects : ::testing::Test {
    Runtime rt{emptyCatalogue()};
    void SetUp() override { rt.start(0); }
};

TEST_F(Objects, LookupByNameTagAndPath) {
    auto& canvas = rt.createObject("Canvas");
    auto& help = rt.createObject("Help", &canvas);
    help.setActive(false);
    auto& car = rt.createObject("PlayerCar");
    auto& lane = rt.createObject("CarLane", &car);
    // The child's tag equals its parent's name, so a tag lookup that matched names would return
    // the car instead of the lane.
    lane.tag = "PlayerCar";
    rt.frame(kDt);
    EXPECT_EQ(rt.find("Canvas/Help"), &help);  // inactive objects are found too
    EXPECT_EQ(rt.find("PlayerCar/CarLane"), &lane);
    EXPECT_EQ(rt.find("CarLane"), &lane);
    EXPECT_EQ(rt.find("PlayerCar/Nope"), nullptr);
    EXPECT_EQ(rt.findWithTag("PlayerCar"), &lane);
    EXPECT_EQ(lane.path(), "PlayerCar/CarLane");
    // Unlike lookup by path, which found the inactive Help above, lookup by tag passes over
    // inactive objects.
    lane.setActive(false);
    EXPECT_EQ(rt.findWithTag("PlayerCar"), nullptr);
}

TEST_F(Objects, CopiesAreIndependentAndPointAtTheirOwnParts) {
    auto& tmpl = rt.createObject("Pickup");
    auto& body = rt.createObject("Body", &tmpl);
    body.transform().setLocalPosition({0, 1, 0});
    auto& p = tmpl.add<Probe>();
    p.target = &body;  // inside the copied tree: follows the copy
    auto& outside = rt.createObject("Outside");
    auto& q = body.add<Probe>();
    // A reference from the child back up to a component on the root: the copy must redirect
    // component references as well as object ones.
    q.buddy = &p;
    p.label = "tmpl";
    Handle<GameObject> keepOutside(outside);
    p.set("hits", 7);
    rt.frame(kDt);

    GameObject& copy = rt.instantiate(tmpl, {10, 0, 5}, Quat::euler({0, 90, 0}));
    auto* cp = copy.get<Probe>();
    ASSERT_NE(cp, nullptr);
    EXPECT_NE(cp, &p);
    EXPECT_EQ(cp->hits, 7);
    EXPECT_EQ(cp->target.get(), copy.child("Body"));
    EXPECT_EQ(copy.child("Body")->get<Probe>()->buddy.get(), cp);
    // Body's offset (0, 1, 0) lies on the axis of the 90 degree turn, so only the copy's position
    // moves it: (10, 0, 5) + (0, 1, 0).
    const Vec3 bodyPos = copy.child("Body")->transform().position();
    EXPECT_NEAR(bodyPos.x, 10, 1e-4);
    EXPECT_NEAR(bodyPos.y, 1, 1e-4);
    cp->hits = 1;
    EXPECT_EQ(p.hits, 7);
}

TEST_F(Objects, NamedMessagesReachEveryComponentOfOneObject) {
    auto& obj = rt.createObject("Target");
    auto& a = obj.add<Probe>();
    auto& b = obj.add<Probe>();
    obj.add<Deaf>();
    auto& elsewhere = rt.createObject("Else").add<Probe>();
    obj.sendMessage("Hit");
    obj.sendMessage("NobodyHasThis");
    // Hit adds 1 and Add adds its argument, so each probe on the object ends at 0 + 1 + 5 = 6; the
    // unknown name changes nothing.
    obj.sendMessage("Add", 5);
    EXPECT_EQ(a.hits, 6);
    EXPECT_EQ(b.hits, 6);
    EXPECT_EQ(elsewhere.hits, 0);
}

TEST_F(Objects, FieldsReadAndWriteByNameWithTheirTypes) {
    auto& p = rt.createObject("F").add<Probe>();
    const Schema& s = p.schema();
    EXPECT_EQ(s.typeName, "Probe");
    EXPECT_EQ(s.field("hits")->type, "int");
    EXPECT_EQ(s.field("speed")->type, "float");
    EXPECT_EQ(s.field("target")->type, "GameObject");
    EXPECT_EQ(s.field("buddy")->type, "Probe");
    EXPECT_TRUE(p.set("speed", 3));  // an int is a fine float
    EXPECT_TRUE(p.set("label", "renamed"));
    EXPECT_FALSE(p.set("label", 3));  // but not a string
    EXPECT_FALSE(p.set("missing", 1));
    EXPECT_EQ(*p.get("speed").as<float>(), 3.0f);
    EXPECT_EQ(*p.get("label").as<std::string>(), "renamed");
    EXPECT_TRUE(p.get("missing").isNull());
    EXPECT_TRUE(p.call("Hit"));
    EXPECT_FALSE(p.call("Nope"));
    EXPECT_TRUE(rt.callAt("F", "Probe.Hit"));
    EXPECT_FALSE(rt.callAt("F", "Probe.Nope"));
    EXPECT_FALSE(rt.callAt("Nowhere", "Probe.Hit"));
    // One hit from call and one from callAt; the calls that returned false added none.
    EXPECT_EQ(p.hits, 2);
}

TEST_F(Objects, TransformsComposeThroughParents) {
    auto& parent = rt.createObject("P");
    parent.transform().setLocalPosition({5, 0, 0});
    parent.transform().setLocalEulerAngles({0, 90, 0});
    auto& child = rt.createObject("C", &parent);
    child.transform().setLocalPosition({0, 0, 2});  // two ahead of the parent, which faces +x
    // The parent's 90 degree turn carries (0, 0, 2) to (2, 0, 0), and its position makes that (7,
    // 0, 0).
    const Vec3 w = child.transform().position();
    EXPECT_NEAR(w.x, 7, 1e-4);
    EXPECT_NEAR(w.z, 0, 1e-4);
    // Takes a world position: the offset from the parent is (0, 0, -3), and the parent's right is
    // -z, so local x is 3.
    child.transform().setPosition({5, 0, -3});
    EXPECT_NEAR(child.transform().localPosition().x, 3, 1e-4);  // to the right of the parent
    // Detaching keeps the world position; keeping the local one, (3, 0, 0), would give z = 0.
    child.setParent(nullptr);
    EXPECT_NEAR(child.transform().position().z, -3, 1e-4);
    child.transform().lookAt({5, 0, 10});
    EXPECT_NEAR(child.transform().eulerAngles().y, 0, 1e-3);
    // The child now faces +z, so a step of 1 forward takes z from -3 to -2.
    child.transform().translate({0, 0, 1});
    EXPECT_NEAR(child.transform().position().z, -2, 1e-4);
}

}  // namespace
}  // namespace qv::test
