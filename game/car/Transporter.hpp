#pragma once
// The truck: cash charges a bar; once it is (nearly) full a button turns the car into a wide
// truck for a spell. The truck runs the game at 1.5 times speed, shrugs off the other cars
// (through the boost flag) and mines (they only explode), collects across the road, and turns
// back into the car, releasing the lane lock its clips set.
#include <string>

#include "engine/audio.hpp"
#include "engine/box_collider.hpp"
#include "engine/runtime.hpp"
#include "engine/ui.hpp"
#include "game/car/PlayerCarAI.hpp"
#include "game/opponents/AIRecord.hpp"

namespace qv {

class Transporter : public ComponentOf<Transporter> {
public:
    static constexpr std::string_view kTypeName = "Transporter";
    static void describe(SchemaBuilder<Transporter>& b);

    Handle<GameObject> Car1, Car2, Car3, Car4;
    Handle<GameObject> TranformerVeh;
    Handle<GameObject> doNotChangeLine;
    Handle<BoxCollider> Collid;
    Vec3 tempSize, tempPos;
    Handle<GameObject> FillBar;
    Handle<GameObject> Button;
    float tempCash = 0;
    Handle<PlayerCarAI> Line;
    int CashForTruck = 50;
    Handle<GameObject> help;
    Handle<AIRecord> AI;
    Handle<AudioSource> CarSound;
    std::string carsoundClip, trucksoundClip;
    // The fifth car, which the four-car set leaves out: it changes like the others.
    Handle<GameObject> Car5;

    static constexpr float kChargePerCash = 10;
    static constexpr float kReady = 0.9f;
    static constexpr float kTransformSeconds = 2;
    static constexpr float kBlurAfter = 0.5f;
    static constexpr float kChangeBackAfter = 10;
    static constexpr float kTruckSeconds = 12;
    static constexpr float kTruckTimeScale = 1.5f;
    static constexpr float kZapExtra = 0.3f;
    static constexpr Vec3 kTruckBox{40, 0, 40};  // y kept
    static constexpr float kTruckBoxAhead = 5;

    void onFirstFrame() override;
    void onFrame() override;
    void onContact(const Collision& c) override;
    void onTriggerEnter(Collider& other) override;

    void Transformer();
    void ActiveTruck();
    void ActiveBack();
    void PlayAnim();
    void SpeedEffectEnable();
    void SpeedEffectDisable();

private:
    Handle<GameObject> carShown_;  // the model that was showing when the truck came
    Vec3 carBox_, carCentre_;

    Image* bar() const;
    void collect(const GameObject& other);
    void playLaneClip();
    void engine(const std::string& clip);
};

}  // namespace qv
