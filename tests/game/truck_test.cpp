// The truck: cash charges its bar, the button and the one-time hint come above nine tenths, and
// one press runs the whole spell: the clip, the truck at 2 s with its wide box and 1.5 times
// speed, the shield at 2.5 s, the change back at 12 s and the car again at 14 s.
#include "contacts_fixture.hpp"
#include "engine/animation.hpp"
#include "engine/audio.hpp"
#include "engine/render.hpp"
#include "game/car/Transporter.hpp"
#include "game/opponents/AIRecord.hpp"

namespace qv::test {
namespace {

struct TruckRun : ContactsRun {
    TruckRun() : ContactsRun({{"OPPONENT_CAR", 2}}) {}
    Transporter& t() { return *lane().get<Transporter>(); }
    GameObject& truck() { return *t().TranformerVeh.get(); }
    GameObject& button() { return *t().Button.get(); }
    GameObject& hint() { return *t().help.get(); }
    float fill() { return t().FillBar->get<Image>()->fillAmount; }
    void cash(int n) {
        for (int i = 0; i < n; ++i) hit("CashPickUp");
    }
    // Frames until `s` scaled seconds have passed since `from`.
    void until(double from, double s) {
        while (rt.time.time() + 1e-6 < from + s) frames(1);
    }
};

TEST(Truck, FiveCashFillTheBarAndShowTheButtonAndTheHintOnlyOnce) {
    TruckRun run;
    run.clearMines();  // the car is left idle past the spell
    EXPECT_EQ(run.key("TRUCK_HELP"), 0);
    run.cash(4);
    EXPECT_NEAR(run.fill(), 0.8f, 1e-5f);
    EXPECT_FALSE(run.button().activeSelf());
    EXPECT_FALSE(run.hint().activeSelf());
    run.cash(1);
    EXPECT_NEAR(run.fill(), 1.0f, 1e-5f);
    EXPECT_TRUE(run.button().activeSelf());
    EXPECT_TRUE(run.hint().activeSelf());
    EXPECT_EQ(run.key("TRUCK_HELP"), 1);
    // The hint goes with the first press and never comes back in this level.
    run.t().Transformer();
    EXPECT_FALSE(run.hint().activeSelf());
    run.seconds(2.1f);
    EXPECT_FALSE(run.button().activeSelf());  // the bar starts again from empty
    run.seconds(15);
    ASSERT_FALSE(run.truck().activeSelf());
    run.t().tempCash = 0;  // leave out what the car took on the road meanwhile
    run.cash(5);
    EXPECT_TRUE(run.button().activeSelf());
    EXPECT_FALSE(run.hint().activeSelf());
}

TEST(Truck, OnePressRunsTheSpellAndBringsTheCarBack) {
    TruckRun run;
    const AIRecord& record = *run.t().AI.get();
    const float zap = record.zapTime;
    const auto& box = *run.lane().get<BoxCollider>();
    const Vec3 carBox = box.size;
    GameObject& car2 = *run.lane().child("Car2");
    ASSERT_TRUE(car2.activeSelf());
    run.cash(5);
    run.rt.store.setInt("MOTION_BLUR", 1);  // a boost running is cut off by the press
    run.t().Transformer();
    const double pressed = run.rt.time.time();
    EXPECT_EQ(run.key("MOTION_BLUR"), 0);
    run.frames(1);
    EXPECT_TRUE(run.laneClips().isPlaying("Transformer_Mid"));
    EXPECT_TRUE(run.ai().lockTheLine);
    EXPECT_FALSE(run.truck().activeSelf());

    run.until(pressed, 2.05);
    EXPECT_TRUE(run.truck().activeSelf());
    EXPECT_FALSE(car2.activeSelf());
    EXPECT_FLOAT_EQ(run.rt.time.timeScale(), 1.5f);
    EXPECT_EQ(box.size, (Vec3{40, carBox.y, 40}));
    EXPECT_FLOAT_EQ(box.center.z, 5);
    EXPECT_NEAR(record.zapTime, zap + 0.3f, 1e-5f);
    EXPECT_EQ(run.t().CarSound->clip, "truck_engine_loop");
    EXPECT_FLOAT_EQ(run.fill(), 0);
    EXPECT_EQ(run.key("MOTION_BLUR"), 0);
    run.until(pressed, 2.55);
    EXPECT_EQ(run.key("MOTION_BLUR"), 1);

    // Cash the truck takes does not charge the next one.
    run.cash(2);
    EXPECT_FLOAT_EQ(run.t().tempCash, 0);

    run.until(pressed, 12.05);
    EXPECT_TRUE(run.laneClips().isPlaying("Transformer_Mid"));
    EXPECT_TRUE(run.truck().activeSelf());
    EXPECT_TRUE(run.ai().lockTheLine);
    run.until(pressed, 14.05);
    EXPECT_FALSE(run.truck().activeSelf());
    EXPECT_TRUE(car2.activeSelf());
    EXPECT_FALSE(run.ai().lockTheLine);
    EXPECT_FLOAT_EQ(run.rt.time.timeScale(), 1);
    EXPECT_EQ(run.key("MOTION_BLUR"), 0);
    EXPECT_EQ(box.size, carBox);
    EXPECT_NEAR(record.zapTime, zap, 1e-5f);
    EXPECT_EQ(run.t().CarSound->clip, "engine_loop");
}

TEST(Truck, MinesOnlyExplodeAndCarsDoNoHarm) {
    TruckRun run;
    run.cash(5);
    run.t().Transformer();
    run.seconds(3);
    ASSERT_TRUE(run.truck().activeSelf());
    const Handle<GameObject> mine = run.hit("LandMine");
    EXPECT_FALSE(run.cd().once);
    // It went off where it lay.
    int blasts = 0;
    for (const auto& o : run.rt.scene().objects())
        if (o->get<ParticleBurst>() && o->name.rfind("MineBlast", 0) == 0 &&
            o->transform().position().y > -100)
            ++blasts;
    EXPECT_EQ(blasts, 1);
    EXPECT_EQ(run.key("CAR_CRASHED"), 0);
    for (int i = 0; i < 4; ++i) run.opponentHit();
    EXPECT_EQ(run.cd().CarHitValue, 1);
    EXPECT_EQ(run.key("CAR_CRASHED"), 0);
    // Back as a car, a mine wrecks it again.
    run.seconds(12);
    ASSERT_FALSE(run.truck().activeSelf());
    run.hit("LandMine");
    EXPECT_TRUE(run.cd().once);
}

TEST(Truck, ASecondPressWithinTheChangeOnlyAddsToTheRushAndKeepsIt) {
    TruckRun run;
    const AIRecord& record = *run.t().AI.get();
    const float zap = record.zapTime;
    run.cash(5);
    run.t().Transformer();
    run.seconds(1);
    run.t().Transformer();
    run.seconds(20);
    EXPECT_FALSE(run.truck().activeSelf());
    EXPECT_TRUE(run.lane().child("Car2")->activeSelf());
    EXPECT_NEAR(record.zapTime, zap + 0.3f, 1e-5f);  // the second run's share stays
}

}  // namespace
}  // namespace qv::test
