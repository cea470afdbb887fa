// A kept component look-up must answer what GameObject::get<T>() answers at every moment: after
// the kept one is destroyed, when one is added to an object that had none, when a second one
// joins behind the first, and when it is asked about another object.
#include "game/car/KeptComponent.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/rigidbody.hpp"
#include "engine/runtime.hpp"

namespace qv::test {
namespace {

SceneCatalogue oneEmptyScene() {
    SceneCatalogue c;
    c.add("Empty", [](SceneBuild&) {});
    return c;
}

struct Fixture {
    Runtime rt{oneEmptyScene()};
    GameObject* a = nullptr;
    GameObject* b = nullptr;
    Fixture() {
        rt.start(0);
        a = &rt.createObject("A");
        b = &rt.createObject("B");
    }
    void frame() { rt.frame(1.0 / 60.0); }
};

TEST(KeptComponent, AnswersAsTheLookUpDoesWhateverChanges) {
    struct Case {
        std::string what;
        std::function<void(Fixture&)> setUp;   // before the first question
        std::function<void(Fixture&)> change;  // between the first and the second
        bool askB = false;                     // the second question is about B
    };
    const Case cases[] = {
        {"the kept one destroyed, another behind it",
         [](Fixture& f) {
             f.a->add<Rigidbody>();
             f.a->add<Rigidbody>();
         },
         [](Fixture& f) {
             f.rt.destroy(*f.a->get<Rigidbody>());
             f.frame();
         }},
        {"the only one destroyed",
         [](Fixture& f) { f.a->add<Rigidbody>(); },
         [](Fixture& f) {
             f.rt.destroy(*f.a->get<Rigidbody>());
             f.frame();
         }},
        {"one added where there was none", [](Fixture&) {},
         [](Fixture& f) { f.a->add<Rigidbody>(); }},
        {"a second one added behind the first", [](Fixture& f) { f.a->add<Rigidbody>(); },
         [](Fixture& f) { f.a->add<Rigidbody>(); }},
        {"the kept one's object destroyed and another object asked",
         [](Fixture& f) {
             f.a->add<Rigidbody>();
             f.b->add<Rigidbody>();
         },
         [](Fixture& f) {
             f.rt.destroy(*f.a);
             f.frame();
         },
         true},
        {"another object asked, with none", [](Fixture& f) { f.a->add<Rigidbody>(); },
         [](Fixture&) {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f;
        KeptComponent<Rigidbody> kept;
        c.setUp(f);
        EXPECT_EQ(kept.of(*f.a), f.a->get<Rigidbody>());
        c.change(f);
        GameObject& asked = c.askB ? *f.b : *f.a;
        EXPECT_EQ(kept.of(asked), asked.get<Rigidbody>());
        EXPECT_EQ(kept.of(asked), asked.get<Rigidbody>());  // and again, from what it kept
    }
}

}  // namespace
}  // namespace qv::test
