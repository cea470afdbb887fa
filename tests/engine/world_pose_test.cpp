// World poses kept between reads, and the scene's roots kept between lookups: whatever changes
// after a read, the next one answers as if nothing had been kept.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "probe.hpp"

namespace qv::test {
namespace {

struct Chain {
    GameObject* grand;
    GameObject* parent;
    GameObject* child;
    GameObject* other;  // a second root to move things under
};

Chain makeChain(Runtime& rt) {
    Chain c{&rt.createObject("Grand"), nullptr, nullptr, &rt.createObject("Other")};
    c.parent = &rt.createObject("Parent", c.grand);
    c.child = &rt.createObject("Child", c.parent);
    c.grand->transform().setLocalPosition({10, 0, -4});
    c.grand->transform().setLocalEulerAngles({0, 30, 0});
    c.grand->transform().setLocalScale({2, 2, 2});
    c.parent->transform().setLocalPosition({0, 1, 3});
    c.parent->transform().setLocalEulerAngles({10, 45, 0});
    c.child->transform().setLocalPosition({1.5f, 0, 2});
    c.child->transform().setLocalEulerAngles({0, -20, 5});
    c.other->transform().setLocalPosition({-7, 2, 9});
    c.other->transform().setLocalEulerAngles({0, 120, 0});
    return c;
}

// A copy of `o`'s chain of ancestors with the same local fields, never read before.
GameObject& freshTwin(Runtime& rt, const GameObject& o) {
    std::vector<const GameObject*> chain;
    for (const GameObject* at = &o; at; at = at->parent()) chain.insert(chain.begin(), at);
    GameObject* twin = nullptr;
    for (const GameObject* at : chain) {
        twin = &rt.createObject("Twin", twin);
        twin->transform().setLocalPosition(at->transform().localPosition());
        twin->transform().setLocalRotation(at->transform().localRotation());
        twin->transform().setLocalScale(at->transform().localScale());
    }
    return *twin;
}

TEST(WorldPose, EveryChangeUpTheChainIsSeenByTheNextRead) {
    struct Case {
        const char* what;
        std::function<void(Chain&)> change;
    };
    const Case cases[] = {
        {"grandparent moved",
         [](Chain& c) {
             c.grand->transform().setLocalPosition({13, 0, -4});
         }},
        {"grandparent turned",
         [](Chain& c) {
             c.grand->transform().rotate({0, 15, 0});
         }},
        {"grandparent scaled",
         [](Chain& c) {
             c.grand->transform().setLocalScale({1, 3, 1});
         }},
        {"parent turned",
         [](Chain& c) {
             c.parent->transform().rotate({5, 0, 0});
         }},
        {"parent placed in the world",
         [](Chain& c) {
             c.parent->transform().setPosition({1, 2, 3});
         }},
        {"child moved",
         [](Chain& c) {
             c.child->transform().setLocalPosition({1.5f, 0, -1});
         }},
        {"child moved to another root", [](Chain& c) { c.child->setParent(c.other, false); }},
        {"child made a root", [](Chain& c) { c.child->setParent(nullptr, false); }},
        {"parent made a root", [](Chain& c) { c.parent->setParent(nullptr, false); }},
        {"parent moved under the other root, keeping its place",
         [](Chain& c) { c.parent->setParent(c.other); }},
        {"a zero's sign flipped",
         [](Chain& c) {
             c.parent->transform().setLocalPosition({-0.0f, 1, 3});
         }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Runtime rt{emptyCatalogue()};
        rt.start(0);
        Chain c = makeChain(rt);
        c.parent->transform().setLocalPosition({0.0f, 1, 3});
        // Read everything once, so that whatever is kept is kept from before the change.
        (void)c.child->transform().pose();
        (void)c.parent->transform().pose();
        k.change(c);
        const Transform& got = c.child->transform();
        const Transform& want = freshTwin(rt, *c.child).transform();
        EXPECT_EQ(got.position(), want.position());
        EXPECT_EQ(got.rotation(), want.rotation());
        EXPECT_EQ(got.lossyScale(), want.lossyScale());
        EXPECT_EQ(got.transformPoint({1, 2, 3}), want.transformPoint({1, 2, 3}));
        EXPECT_EQ(got.inverseTransformPoint({4, 5, 6}), want.inverseTransformPoint({4, 5, 6}));
        const Transform::Pose p = got.pose();
        EXPECT_EQ(p.position, want.position());
        EXPECT_EQ(p.rotation, want.rotation());
        EXPECT_EQ(p.scale, want.lossyScale());
    }
}

// A point taken into an object's space and back lands where it was, whatever the object's
// scale; an axis scaled to nothing gives 0 along it, not a division by zero.
TEST(WorldPose, PointsGoIntoAnObjectsSpaceAndBack) {
    struct Case {
        const char* what;
        Vec3 scale;
    };
    const Case cases[] = {
        {"unscaled", {1, 1, 1}},
        {"scaled", {2, 0.5f, 3}},
        {"mirrored", {-1, 1, 1}},
        {"flattened", {1, 0, 1}},
    };
    const Vec3 points[] = {{4, 5, 6}, {-0.0f, 0, -0.0f}, {1e6f, -3, 0.25f}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Runtime rt{emptyCatalogue()};
        rt.start(0);
        GameObject& o = rt.createObject("O");
        o.transform().setLocalPosition({10, -2, 7});
        o.transform().setLocalEulerAngles({0, 30, 0});
        o.transform().setLocalScale(k.scale);
        for (const Vec3 p : points) {
            const Vec3 local = o.transform().inverseTransformPoint(p);
            if (k.scale.y == 0) {
                EXPECT_EQ(local.y, 0.0f);
                continue;
            }
            const Vec3 back = o.transform().transformPoint(local);
            const float tolerance = 1e-6f * (1 + std::fabs(p.x) + std::fabs(p.y) + std::fabs(p.z));
            EXPECT_NEAR(back.x, p.x, tolerance * 4);
            EXPECT_NEAR(back.y, p.y, tolerance * 4);
            EXPECT_NEAR(back.z, p.z, tolerance * 4);
        }
    }
}

TEST(WorldPose, ReadsInAnyOrderGiveTheSameAnswers) {
    // Reading the child first fills what its parent keeps as well; the parent's own answer
    // must not depend on who asked first.
    Runtime first{emptyCatalogue()}, second{emptyCatalogue()};
    first.start(0);
    second.start(0);
    Chain a = makeChain(first), b = makeChain(second);
    const Vec3 childA = a.child->transform().position();
    const Vec3 parentA = a.parent->transform().position();
    const Vec3 parentB = b.parent->transform().position();
    const Vec3 childB = b.child->transform().position();
    EXPECT_EQ(childA, childB);
    EXPECT_EQ(parentA, parentB);
}

// What keeps something worked out from a pose (the physics world keeps its static boxes) may
// trust it while the version stands still: every change that can move the world pose moves it.
TEST(WorldPose, TheVersionMovesWithEveryChangeThatCanMoveTheWorldPose) {
    struct Case {
        const char* what;
        std::function<void(Chain&)> change;
        bool moves;
    };
    const Case cases[] = {
        {"child moved",
         [](Chain& c) {
             c.child->transform().setLocalPosition({0, 0, 0});
         },
         true},
        {"child turned",
         [](Chain& c) {
             c.child->transform().rotate({0, 0, 1});
         },
         true},
        {"child scaled",
         [](Chain& c) {
             c.child->transform().setLocalScale({1, 2, 1});
         },
         true},
        {"child placed in the world",
         [](Chain& c) {
             c.child->transform().setPosition({3, 3, 3});
         },
         true},
        {"grandparent moved",
         [](Chain& c) {
             c.grand->transform().setLocalPosition({0, 0, 0});
         },
         true},
        {"parent turned",
         [](Chain& c) {
             c.parent->transform().rotate({5, 0, 0});
         },
         true},
        {"moved to another root", [](Chain& c) { c.child->setParent(c.other, false); }, true},
        {"parent made a root", [](Chain& c) { c.parent->setParent(nullptr, false); }, true},
        {"a zero's sign flipped",
         [](Chain& c) {
             c.parent->transform().setLocalPosition({-0.0f, 1, 3});
         },
         true},
        {"the same position written again",
         [](Chain& c) {
             c.child->transform().setLocalPosition({1.5f, 0, 2});
         },
         false},
        {"the parent's same rotation written again",
         [](Chain& c) {
             Transform& t = c.parent->transform();
             t.setLocalRotation(t.localRotation());
         },
         false},
        {"the other root moved",
         [](Chain& c) {
             c.other->transform().setLocalPosition({0, 0, 0});
         },
         false},
        {"a child of its own moved",
         [](Chain& c) {
             c.child->transform().object().runtime().createObject("Leaf", c.child);
             c.child->children().back()->transform().setLocalPosition({1, 1, 1});
         },
         false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Runtime rt{emptyCatalogue()};
        rt.start(0);
        Chain c = makeChain(rt);
        c.parent->transform().setLocalPosition({0.0f, 1, 3});
        const Transform& t = c.child->transform();
        const Transform::Pose before = t.pose();
        const uint64_t version = t.version();
        k.change(c);
        EXPECT_EQ(t.version() != version, k.moves);
        // A change after a read is seen, however many came before it unread.
        const uint64_t once = t.version();
        c.child->transform().setLocalPosition({7, 7, 7});
        (void)t.pose();
        c.child->transform().setLocalPosition({8, 8, 8});
        EXPECT_NE(t.version(), once);
        EXPECT_FALSE(t.pose().position == before.position);
    }
}

TEST(SceneRoots, TheChangeCountMovesWithEveryObjectMadeMovedOrTakenOut) {
    Runtime rt{emptyCatalogue()};
    rt.start(0);
    auto& a = rt.createObject("A");
    auto& b = rt.createObject("B");
    struct Step {
        const char* what;
        std::function<void()> change;
    };
    const Step steps[] = {
        {"made", [&] { rt.createObject("Wheel", &b); }},
        {"moved under another", [&] { b.setParent(&a); }},
        {"made a root again", [&] { b.setParent(nullptr); }},
        {"destroyed", [&] { rt.destroy(b), rt.frame(kDt); }},
        {"kept for the next scene", [&] { rt.dontDestroyOnLoad(a); }},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        const uint64_t before = rt.scene().changes();
        s.change();
        EXPECT_GT(rt.scene().changes(), before);
    }
    const uint64_t settled = rt.scene().changes();
    a.setActive(false);
    rt.frame(kDt);
    EXPECT_EQ(rt.scene().changes(), settled);  // activation is no change of shape
}

TEST(SceneRoots, LookupsFollowRootsMadeMovedAndDestroyed) {
    Runtime rt{emptyCatalogue()};
    rt.start(0);
    auto& a = rt.createObject("A");
    auto& b = rt.createObject("B");
    rt.createObject("Wheel", &b);
    auto& c = rt.createObject("C");
    ASSERT_NE(rt.find("B/Wheel"), nullptr);  // the roots are gathered here

    b.setParent(&a);
    EXPECT_EQ(rt.find("B/Wheel"), nullptr);  // B is no root any more
    EXPECT_NE(rt.find("A/B/Wheel"), nullptr);
    EXPECT_EQ(rt.scene().roots(), (std::vector<GameObject*>{&a, &c}));

    b.setParent(nullptr);
    EXPECT_NE(rt.find("B/Wheel"), nullptr);
    // In the order the objects were made, not the order they became roots.
    EXPECT_EQ(rt.scene().roots(), (std::vector<GameObject*>{&a, &b, &c}));

    auto& d = rt.createObject("D");
    rt.createObject("Wheel", &d);
    EXPECT_NE(rt.find("D/Wheel"), nullptr);
    EXPECT_EQ(rt.scene().roots(), (std::vector<GameObject*>{&a, &b, &c, &d}));

    rt.destroy(b);
    rt.frame(kDt);
    EXPECT_EQ(rt.find("B/Wheel"), nullptr);
    EXPECT_EQ(rt.scene().roots(), (std::vector<GameObject*>{&a, &c, &d}));

    rt.dontDestroyOnLoad(c);
    EXPECT_EQ(rt.scene().roots(), (std::vector<GameObject*>{&a, &d}));
    EXPECT_EQ(rt.find("C"), &c);  // found among the surviving objects
}

}  // namespace
}  // namespace qv::test
