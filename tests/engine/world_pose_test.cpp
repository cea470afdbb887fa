// World poses kept between reads, and the scene's roots kept between lookups: whatever changes
// after a read, the next one answers as if nothing had been kept.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "probe.hpp"

namespace qv::test {
namespace {

// The pointers do not own anything: the objects belong to the Runtime that made them, so a Chain
// must not outlive it.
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
    // Two identical chains in separate runtimes: the first is read child before parent, the second
    // parent before child.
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
    // The steps share a and b and must run in this order. Destroying b comes after the last step
    // that moves it, and the final step uses a alone.
    const Step steps[] = {
        {"made", [&] { rt.createObject("Wheel", &b); }},
        {"moved under another", [&] { b.setParent(&a); }},
        {"made a root again", [&] { b.setParent(nullptr); }},
        {"destroyed", [&] { rt.destroy(b), rt.frame(kDt); }},
        {"kept for the next scene", [&] { rt.dontDestroyOnLoad(a); }},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        // Read afresh before each step, so every step has to move the count by itself and cannot
        // pass on an earlier rise.
        const uint64_t before = rt.scene().changes();
        s.change();
        // Asks for a rise and not for exactly one, since a single step may count more than once.
        EXPECT_GT(rt.scene().changes(), before);
    }
    const uint64_t settled = rt.scene().changes();
    a.setActive(false);
    rt.frame(kDt);
    EXPECT_EQ(rt.scene().changes(), settled);  // activation is no change of shape
}

// Goes through one scene in sequence, with the roots already gathered by the first lookup. Each
// later change has to reach both find and roots().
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
    // Compares the whole list, so a root that is missing, left over or out of order fails the
    // test.
    EXPECT_EQ(rt.scene().roots(), (std::vector<GameObject*>{&a, &c}));

    b.setParent(nullptr);
    EXPECT_NE(rt.find("B/Wheel"), nullptr);
    // In the order the objects were made, not the order they became roots.
    EXPECT_EQ(rt.scene().roots(), (std::vector<GameObject*>{&a, &b, &c}));

    // A root made after the list was gathered has to be found by path and take its place at the
    // end.
    auto& d = rt.createObject("D");
    rt.createObject("Wheel", &d);
    EXPECT_NE(rt.find("D/Wheel"), nullptr);
    EXPECT_EQ(rt.scene().roots(), (std::vector<GameObject*>{&a, &b, &c, &d}));

    rt.destroy(b);
    // The frame lets the destruction take effect before the lookups are repeated.
    rt.frame(kDt);
    EXPECT_EQ(rt.find("B/Wheel"), nullptr);
    EXPECT_EQ(rt.scene().roots(), (std::vector<GameObject*>{&a, &c, &d}));

    // C leaves the scene's roots without being destroyed, so roots() and find must give different
    // answers about it from here on.
    rt.dontDestroyOnLoad(c);
    EXPECT_EQ(rt.scene().roots(), (std::vector<GameObject*>{&a, &d}));
    EXPECT_EQ(rt.find("C"), &c);  // found among the surviving objects
}

// ---- Parents that sit unturned ----
// The products with a parent's rotation are skipped when it is exactly (+0, +0, +0, +1); what
// comes out must be the same bits the full products give, signs of zeros, infinities and NaNs
// included. Every mix of awkward component values is tried against the full arithmetic, under
// parents that are unturned and under ones that are not, some by a single bit.

// Bit for bit, except that any NaN matches any NaN: which operand's NaN comes out of a sum is
// the compiler's choice of operand order, even for the same expression compiled twice. The
// message shows the bits, as signed zeros print alike.
template <class T>
::testing::AssertionResult bitsMatch(const T& got, const T& want) {
    constexpr size_t n = sizeof(T) / sizeof(float);
    float g[n], h[n];
    std::memcpy(g, &got, sizeof(T));
    std::memcpy(h, &want, sizeof(T));
    bool same = true;
    for (size_t i = 0; i < n; ++i)
        same = same && ((std::isnan(g[i]) && std::isnan(h[i])) ||
                        std::memcmp(&g[i], &h[i], sizeof(float)) == 0);
    if (same) return ::testing::AssertionSuccess();
    auto dump = [](const T& v) {
        uint32_t words[n];
        std::memcpy(words, &v, sizeof(T));
        std::string s;
        for (uint32_t w : words) {
            char buf[12];
            std::snprintf(buf, sizeof buf, " %08x", w);
            s += buf;
        }
        return s;
    };
    return ::testing::AssertionFailure() << "got" << dump(got) << ", want" << dump(want);
}

struct ParentCase {
    const char* what;
    Vec3 position;
    Quat rotation;
    Vec3 scale;
};

std::vector<ParentCase> parentCases() {
    const float tiny = std::numeric_limits<float>::denorm_min();
    return {
        {"unturned at the origin", {0, 0, 0}, Quat{}, {1, 1, 1}},
        {"unturned at -0", {-0.0f, -0.0f, -0.0f}, Quat{}, {1, 1, 1}},
        {"unturned, moved", {3, -0.0f, 7.5f}, Quat{}, {1, 1, 1}},
        {"unturned, scaled, one axis to nothing", {1, 2, -3}, Quat{}, {2, 0.5f, 0}},
        {"x is -0", {1, 0, 2}, Quat{-0.0f, 0, 0, 1}, {1, 1, 1}},
        {"w is -1", {0, 0, 0}, Quat{0, 0, 0, -1}, {1, 1, 1}},
        {"x one bit over zero", {0, 0, 0}, Quat{tiny, 0, 0, 1}, {1, 1, 1}},
        {"w one bit under 1", {0, 0, 0}, Quat{0, 0, 0, std::nextafter(1.0f, 0.0f)}, {1, 1, 1}},
        {"turned about y", {4, 0, -1}, Quat::euler({0, 30, 0}), {1, 1, 1}},
    };
}

// Each component of the points tried is one of these, in every mix.
const std::vector<float>& awkwardFloats() {
    static const std::vector<float> v = {0.0f,
                                         -0.0f,
                                         1.5f,
                                         -2.25f,
                                         std::numeric_limits<float>::denorm_min(),
                                         -std::numeric_limits<float>::denorm_min(),
                                         3e38f,
                                         std::numeric_limits<float>::infinity(),
                                         -std::numeric_limits<float>::infinity(),
                                         std::numeric_limits<float>::quiet_NaN()};
    return v;
}

std::vector<Vec3> awkwardPoints() {
    std::vector<Vec3> out;
    for (float x : awkwardFloats())
        for (float y : awkwardFloats())
            for (float z : awkwardFloats()) out.push_back({x, y, z});
    return out;
}

std::vector<Quat> awkwardRotations() {
    const float parts[] = {0.0f,
                           -0.0f,
                           0.6f,
                           -0.8f,
                           std::numeric_limits<float>::denorm_min(),
                           std::numeric_limits<float>::infinity(),
                           std::numeric_limits<float>::quiet_NaN()};
    std::vector<Quat> out;
    for (float x : parts)
        for (float y : parts)
            for (float z : parts)
                for (float w : parts) out.push_back({x, y, z, w});
    return out;
}

// The full arithmetic, written out from the products.
Vec3 fullIntoParent(const ParentCase& up, Vec3 world) {
    const Vec3 v = up.rotation.inverse() * (world - up.position);
    auto divide = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
    return {divide(v.x, up.scale.x), divide(v.y, up.scale.y), divide(v.z, up.scale.z)};
}

struct StartedRuntime {
    StartedRuntime() { rt.start(0); }
    Runtime rt{emptyCatalogue()};
};

// A running world with the case's parent and one child under it, made once it runs.
struct ParentAndChild : StartedRuntime {
    explicit ParentAndChild(const ParentCase& k) {
        parent.transform().setLocalPosition(k.position);
        parent.transform().setLocalRotation(k.rotation);
        parent.transform().setLocalScale(k.scale);
    }
    GameObject& parent = rt.createObject("Group");
    Transform& child = rt.createObject("Child", &parent).transform();
};

TEST(UnturnedParent, PlacingInTheWorldGivesTheFullArithmeticsBits) {
    for (const ParentCase& k : parentCases()) {
        SCOPED_TRACE(k.what);
        ParentAndChild scene(k);
        Transform& child = scene.child;
        for (const Vec3& world : awkwardPoints()) {
            const Vec3 want = fullIntoParent(k, world);
            child.setPosition(world);
            const bool placed = bitsMatch(child.localPosition(), want);
            const bool asked =
                bitsMatch(scene.parent.transform().inverseTransformPoint(world), want);
            if (!placed || !asked) {
                ADD_FAILURE() << "world (" << world.x << ", " << world.y << ", " << world.z
                              << "): " << bitsMatch(child.localPosition(), want).message();
                break;
            }
        }
    }
}

TEST(UnturnedParent, TurningInTheWorldGivesTheFullArithmeticsBits) {
    for (const ParentCase& k : parentCases()) {
        SCOPED_TRACE(k.what);
        ParentAndChild scene(k);
        Transform& child = scene.child;
        for (const Quat& world : awkwardRotations()) {
            const Quat want = (k.rotation.inverse() * world).normalized();
            child.setRotation(world);
            if (auto same = bitsMatch(child.localRotation(), want); !same) {
                ADD_FAILURE() << "world (" << world.x << ", " << world.y << ", " << world.z << ", "
                              << world.w << "): " << same.message();
                break;
            }
        }
    }
}

TEST(UnturnedParent, ChildrensWorldPosesGiveTheFullArithmeticsBits) {
    for (const ParentCase& k : parentCases()) {
        SCOPED_TRACE(k.what);
        ParentAndChild scene(k);
        Transform& child = scene.child;
        child.setLocalScale({2, -0.0f, 1});
        const Vec3 wantScale = scale(k.scale, {2, -0.0f, 1});
        for (const Vec3& local : awkwardPoints()) {
            child.setLocalPosition(local);
            const Vec3 want = k.position + k.rotation * scale(k.scale, local);
            if (auto same = bitsMatch(child.position(), want); !same) {
                ADD_FAILURE() << "local (" << local.x << ", " << local.y << ", " << local.z
                              << "): " << same.message();
                break;
            }
        }
        child.setLocalPosition({1, 2, 3});
        for (const Quat& local : awkwardRotations()) {
            child.setLocalRotation(local);
            const Quat want = (k.rotation * local).normalized();
            const bool turned = bitsMatch(child.rotation(), want);
            const bool scaled = bitsMatch(child.lossyScale(), wantScale);
            if (!turned || !scaled) {
                ADD_FAILURE() << "local (" << local.x << ", " << local.y << ", " << local.z << ", "
                              << local.w << "): " << bitsMatch(child.rotation(), want).message()
                              << bitsMatch(child.lossyScale(), wantScale).message();
                break;
            }
        }
    }
}

// A child that sits unturned under its parent, as a car's body, trigger and lift do under the
// carrier that turns along the road: its world rotation must be the full product's bits for
// parents turned every way, zeros of either sign, infinities and NaN included.
TEST(UnturnedChild, WorldRotationGivesTheFullArithmeticsBits) {
    StartedRuntime world;
    GameObject& parent = world.rt.createObject("Carrier");
    Transform& child = world.rt.createObject("Body", &parent).transform();
    child.setLocalPosition({0, 1.5f, -0.0f});
    std::vector<Quat> turns = awkwardRotations();
    for (const Vec3 degrees : {Vec3{0, 30, 0}, Vec3{0, 231.5f, 0}, Vec3{-0.0f, 359.9f, -0.0f},
                               Vec3{12, 200, -7}})
        turns.push_back(Quat::euler(degrees));
    for (const Quat& up : turns) {
        parent.transform().setLocalRotation(up);
        const Quat want = (up * Quat{}).normalized();
        if (auto same = bitsMatch(child.rotation(), want); !same) {
            ADD_FAILURE() << "parent (" << up.x << ", " << up.y << ", " << up.z << ", " << up.w
                          << "): " << same.message();
            break;
        }
    }
}

}  // namespace
}  // namespace qv::test
