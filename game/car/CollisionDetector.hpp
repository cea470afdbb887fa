#pragma once
// The player car body's contacts, sorted by the tag of what it touched: opponents and mines
// damage or wreck it, pickups add cash, fuel, health or stock. It also keeps the health bar,
// the smoke trails and warning sounds in step with the damage, runs the crash, and offers the
// revive that undoes it.
#include <string>

#include "engine/audio.hpp"
#include "engine/runtime.hpp"
#include "engine/ui.hpp"
#include "game/car/PlayerCarAI.hpp"
#include "game/car/PlayerFuelManager.hpp"
#include "game/core/Game_Manager.hpp"

namespace qv {

class CollisionDetector : public ComponentOf<CollisionDetector> {
public:
    static constexpr std::string_view kTypeName = "CollisionDetector";
    static void describe(SchemaBuilder<CollisionDetector>& b);

    Handle<PlayerCarAI> PCAI;
    int CarHitValue = 1;
    int MaxCarHitValue = 3;
    Handle<Image> HealthBarImg;
    Handle<PlayerFuelManager> PFM;
    Handle<Game_Manager> GM;
    Handle<GameObject> MainCamera;
    Handle<GameObject> CashPickupSound, HealthPickupSound, FuelPickupSound, FuelPickupSound2,
        HealthPickupSound2, GiftPickupSound, BoostPickupSound, MotionPickupSound, RevivePickupSound;
    Handle<GameObject> SmokeTrail1, SmokeTrail2, SmokeTrail3, SmokeTrail4, SmokeTrail5;
    Handle<GameObject> LowHealthAudio, LowHealthBeepAudio;
    std::string FirstHitSound, CarSkidSound, CarSkidSound2;  // clip names
    bool once = false;
    Handle<Text> CashTExt, CashTExtnew;
    Handle<GameObject> CarSkidMarks;
    Handle<GameObject> CarHitEffect, CarHitEffect2;  // templates
    Handle<GameObject> ReviveObjects;
    Handle<GameObject> AllSkidSounds;
    Handle<GameObject> CurrentOppCar;
    Handle<GameObject> BoostPlus1Obj, MotionPlus1Obj;
    Handle<GameObject> ReviveScrnCancelBtn;
    Handle<GameObject> ExplosionEffect;  // template
    Handle<GameObject> ExplosionEffect2;
    Handle<GameObject> Truck;

    static constexpr int kCashValue = 80;
    static constexpr float kFailDelay = 0.5f;
    static constexpr float kSlowStockDelay = 2;
    static constexpr float kPickupGone = 0.01f;
    static constexpr float kReviveBlink = 2;

    void onFirstFrame() override;
    void onContact(const Collision& c) override;
    void whileInContact(const Collision& c) override;
    void onTriggerEnter(Collider& other) override;
    void afterFrame() override;

    void OnCrash();
    void ShowLevelFailBox();
    AudioSource* PlayClipAt(const std::string& clip, Vec3 position, float volume);
    void IncreaseBoostPickup();
    void IncreaseSlowMotionPickup();
    void DisableFuelPickup() { hide(FuelPickupSound); }
    void DisableFuelPickup2() { hide(FuelPickupSound2); }
    void DisableCashPickup() { hide(CashPickupSound); }
    void DisableHealthPickup() { hide(HealthPickupSound); }
    void DisableHealthPickup2() { hide(HealthPickupSound2); }
    void DisableGiftPickup() { hide(GiftPickupSound); }
    void DisableBoostPickup() { hide(BoostPickupSound); }
    void DisableMotionPickup() { hide(MotionPickupSound); }

    // The revive screen and what it offers.
    void ShowReviveScreen();
    void OnReviveButtonClicked();
    void OnReviveCancelButtonClicked();
    void RevivePrefReset();
    void Reposition();
    void Revive();

    // What the car touched, by tag; `hitPoint` is where, or null for a trigger overlap.
    void touch(GameObject& other, const Vec3* hitPoint);

private:
    static void hide(const Handle<GameObject>& obj);
    static void show(const Handle<GameObject>& obj);
    bool soundOn() const;
    float healthStep() const { return 1.0f / static_cast<float>(MaxCarHitValue); }
    void playHitSound();
    void soundFor(const Handle<GameObject>& obj, const char* offOp, float seconds);
    void opponentHit(GameObject& opponent);
    void landMine(GameObject& mine, const Vec3* hitPoint);
    void healthPickup(GameObject& pickup);
    void cashPickup(GameObject& pickup);
    void showDamage();
    void showTrails(unsigned mask);
    void restoreTimeScale();

    StoreKey cash_{"CURRENT_CASH"}, completed_{"RACE_COMPLETED"}, sound_{"SOUND"};
};

}  // namespace qv
