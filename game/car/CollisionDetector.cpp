/*
 * Turns what the player's car touches into damage, pickups, a crash or a revival. Solid contacts
 * and triggers both end in touch, which picks the reaction by the other object's tag. CarHitValue
 * counts the damage from 1 up to MaxCarHitValue beside the health bar's fill, and once marks that
 * a crash is already under way. After each frame the smoke trails and warning sounds are derived
 * afresh from that count. Stocks, cash and mode flags live in the settings store under string
 * keys, and delayed steps are scheduled by operation name.
 */
#include "game/car/CollisionDetector.hpp"

#include "engine/animation.hpp"
#include "engine/collider.hpp"
#include "engine/render.hpp"
#include "engine/rigidbody.hpp"
#include "game/car/CrashCar.hpp"
#include "game/car/translatee.hpp"

namespace qv {

namespace {

// The opponent's reactions live on its own component; reached by name, wherever on the
// opponent's objects the touched collider sits.
Component* opponentReactions(GameObject* obj) {
    // Starts at the touched object itself and climbs towards the root, so the nearest match wins.
    // A null object skips the loop and gives null, which lets callers pass an empty handle's
    // result straight in.
    for (GameObject* o = obj; o; o = o->parent())
        if (Component* c = o->component("OpponentCrashManager")) return c;
    return nullptr;
}

void callOpponent(GameObject* obj, std::string_view op) {
    if (Component* c = opponentReactions(obj)) c->call(op);
}

// Marks the opponent as wrecked by setting a field by name. The spelling with a double r is the
// key on the opponent's component; the player's own CrashCar uses Crash_Car. Without such a
// component nothing happens.
void crashOpponent(GameObject* obj) {
    if (Component* c = opponentReactions(obj)) c->set("Crash_Carr", Value(true));
}

// A rotation whose up axis points along `n`.
Quat upAlong(Vec3 n) {
    // The cross product gives a direction at right angles to the normal, as lookRotation needs.
    // When the normal runs along the right axis that product is about zero and has no direction,
    // so the forward axis takes its place.
    Vec3 ahead = cross(n, Vec3::right());
    if (ahead.length() < 1e-4f) ahead = cross(n, Vec3::forward());
    return Quat::lookRotation(ahead.normalized(), n);
}

}  // namespace

void CollisionDetector::describe(SchemaBuilder<CollisionDetector>& b) {
    using C = CollisionDetector;
    b.field("PCAI", &C::PCAI)
        .field("CarHitValue", &C::CarHitValue)
        .field("MaxCarHitValue", &C::MaxCarHitValue)
        .field("HealthBarImg", &C::HealthBarImg)
        .field("PFM", &C::PFM)
        .field("GM", &C::GM)
        .field("MainCamera", &C::MainCamera)
        .field("CashPickupSound", &C::CashPickupSound)
        .field("HealthPickupSound", &C::HealthPickupSound)
        .field("FuelPickupSound", &C::FuelPickupSound)
        .field("FuelPickupSound2", &C::FuelPickupSound2)
        .field("HealthPickupSound2", &C::HealthPickupSound2)
        .field("GiftPickupSound", &C::GiftPickupSound)
        .field("BoostPickupSound", &C::BoostPickupSound)
        .field("MotionPickupSound", &C::MotionPickupSound)
        .field("RevivePickupSound", &C::RevivePickupSound)
        .field("SmokeTrail1", &C::SmokeTrail1)
        .field("SmokeTrail2", &C::SmokeTrail2)
        .field("SmokeTrail3", &C::SmokeTrail3)
        .field("SmokeTrail4", &C::SmokeTrail4)
        .field("SmokeTrail5", &C::SmokeTrail5)
        .field("LowHealthAudio", &C::LowHealthAudio)
        .field("LowHealthBeepAudio", &C::LowHealthBeepAudio)
        .field("FirstHitSound", &C::FirstHitSound)
        .field("CarSkidSound", &C::CarSkidSound)
        .field("CarSkidSound2", &C::CarSkidSound2)
        .field("once", &C::once)
        .field("CashTExt", &C::CashTExt)
        .field("CashTExtnew", &C::CashTExtnew)
        .field("CarSkidMarks", &C::CarSkidMarks)
        .field("CarHitEffect", &C::CarHitEffect)
        .field("CarHitEffect2", &C::CarHitEffect2)
        .field("ReviveObjects", &C::ReviveObjects)
        .field("AllSkidSounds", &C::AllSkidSounds)
        .field("CurrentOppCar", &C::CurrentOppCar)
        .field("BoostPlus1Obj", &C::BoostPlus1Obj)
        .field("MotionPlus1Obj", &C::MotionPlus1Obj)
        .field("ReviveScrnCancelBtn", &C::ReviveScrnCancelBtn)
        .field("ExplosionEffect", &C::ExplosionEffect)
        .field("ExplosionEffect2", &C::ExplosionEffect2)
        .field("Truck", &C::Truck);
    // These names are the strings that schedule uses further down, such as "ShowLevelFailBox" or
    // "DisableCashPickup". Rename one here and its schedule call must change with it.
    b.op("OnCrash", &C::OnCrash)
        .op("ShowLevelFailBox", &C::ShowLevelFailBox)
        .op("IncreaseBoostPickup", &C::IncreaseBoostPickup)
        .op("IncreaseSlowMotionPickup", &C::IncreaseSlowMotionPickup)
        .op("DisableFuelPickup", &C::DisableFuelPickup)
        .op("DisableFuelPickup2", &C::DisableFuelPickup2)
        .op("DisableCashPickup", &C::DisableCashPickup)
        .op("DisableHealthPickup", &C::DisableHealthPickup)
        .op("DisableHealthPickup2", &C::DisableHealthPickup2)
        .op("DisableGiftPickup", &C::DisableGiftPickup)
        .op("DisableBoostPickup", &C::DisableBoostPickup)
        .op("DisableMotionPickup", &C::DisableMotionPickup)
        .op("ShowReviveScreen", &C::ShowReviveScreen)
        .op("OnReviveButtonClicked", &C::OnReviveButtonClicked)
        .op("OnReviveCancelButtonClicked", &C::OnReviveCancelButtonClicked)
        .op("RevivePrefReset", &C::RevivePrefReset)
        .op("Reposition", &C::Reposition)
        .op("Revive", &C::Revive);
}

void CollisionDetector::hide(const Handle<GameObject>& obj) {
    if (GameObject* o = obj.get()) o->setActive(false);
}

void CollisionDetector::show(const Handle<GameObject>& obj) {
    if (GameObject* o = obj.get()) o->setActive(true);
}

// Only a stored 1 counts as on; a setting that was never written reads as 0 and keeps the car
// silent.
bool CollisionDetector::soundOn() const {
    return runtime().store.getInt(sound_, 0) == 1;
}

// Clears the run's cash and the revive screen flag, which may still hold values from an earlier
// run, and hides the objects that later events show.
void CollisionDetector::onFirstFrame() {
    runtime().store.setInt("CURRENT_CASH", 0);
    runtime().store.setInt("ShowingReviveScreen", 0);
    hide(CarSkidMarks);
    hide(ReviveObjects);
    hide(BoostPlus1Obj);
    hide(MotionPlus1Obj);
}

void CollisionDetector::onContact(const Collision& c) {
    if (!c.gameObject) return;
    // A contact may arrive without points. The null then tells landMine to push away from the
    // mine's own position instead.
    const Vec3* at = c.contactCount > 0 ? &c.contacts[0].point : nullptr;
    touch(*c.gameObject, at);
}

void CollisionDetector::onTriggerEnter(Collider& other) {
    // A ghost opponent (its collider a trigger while it runs to its place) is passed through;
    // only a solid one hits.
    if (other.object().tag == "Opponent") return;
    // A trigger has no contact point to hand on, hence the null.
    touch(other.object(), nullptr);
}

// Sparks fly for as long as the car grinds along an opponent.
void CollisionDetector::whileInContact(const Collision& c) {
    if (!c.gameObject || c.gameObject->tag != "Opponent") return;
    // While time stands still this would otherwise keep adding effects to a frozen scene, and with
    // no contact there is no point or normal to place them by.
    if (runtime().time.timeScale() == 0 || c.contactCount == 0) return;
    const Vec3 at = c.contacts[0].point;
    const Quat turn = upAlong(c.contacts[0].normal);
    for (const Handle<GameObject>* effect : {&CarHitEffect, &CarHitEffect2})
        if (GameObject* e = effect->get()) runtime().instantiate(*e, at, turn);
}

// Showing the object is what turns the sound on; the named operation hides it again after the
// given seconds. An empty handle leaves before scheduling, so no pointless call is left pending.
void CollisionDetector::soundFor(const Handle<GameObject>& obj, const char* offOp, float seconds) {
    if (!obj) return;
    show(obj);
    schedule(offOp, seconds);
}

// Exactly one reaction follows from the tag, and an unknown tag does nothing. The four reactions
// that return early look up the sound setting themselves; the rest share the one read here.
void CollisionDetector::touch(GameObject& other, const Vec3* hitPoint) {
    Runtime& rt = runtime();
    const std::string& tag = other.tag;
    if (tag == "Opponent") return opponentHit(other);
    if (tag == "LandMine") return landMine(other, hitPoint);
    if (tag == "CashPickUp") return cashPickup(other);
    if (tag == "HealthPickUp") return healthPickup(other);
    const bool sound = soundOn();
    if (tag == "FuelPickUp") {
        rt.destroy(other, kPickupGone);
        if (PlayerFuelManager* tank = PFM.get()) tank->REFILL = true;
        if (sound) soundFor(FuelPickupSound, "DisableFuelPickup", 1.2f);
        if (sound) soundFor(FuelPickupSound2, "DisableFuelPickup2", 1.6f);
    } else if (tag == "GiftPickUp") {
        rt.destroy(other, kPickupGone);
        show(BoostPlus1Obj);
        show(MotionPlus1Obj);
        if (sound) soundFor(GiftPickupSound, "DisableGiftPickup", 2);
    } else if (tag == "BoostPickUp") {
        rt.destroy(other, kPickupGone);
        show(BoostPlus1Obj);
        IncreaseBoostPickup();
        if (sound) soundFor(BoostPickupSound, "DisableBoostPickup", 2);
    } else if (tag == "MotionPickUp") {
        rt.destroy(other, kPickupGone);
        show(MotionPlus1Obj);
        // Granted only after its indicator has shown; a race won meanwhile drops it.
        schedule("IncreaseSlowMotionPickup", kSlowStockDelay);
        if (sound) soundFor(MotionPickupSound, "DisableMotionPickup", 2);
    } else if (tag == "RevivePickUp") {
        rt.destroy(other, kPickupGone);
        rt.store.setInt("REVIVE_PICKUP_NUMBERS", rt.store.getInt("REVIVE_PICKUP_NUMBERS", 0) + 1);
        if (sound) show(RevivePickupSound);
    }
}

// Plays at the camera when there is one, otherwise at the car.
void CollisionDetector::playHitSound() {
    if (!soundOn()) return;
    const GameObject* cam = MainCamera.get();
    PlayClipAt(FirstHitSound, cam ? cam->transform().position() : transform().position(), 0.5f);
}

// Hits below the limit add damage, and the hit that arrives at the limit wrecks the car. With a
// MaxCarHitValue of 5 and a fresh count of 1, four hits bring the count to 5 and the fifth calls
// OnCrash.
void CollisionDetector::opponentHit(GameObject& opponent) {
    const SettingsStore& store = runtime().store;
    if (CarHitValue < MaxCarHitValue) {
        playHitSound();
        // A boost shields the car, and the tutorial never punishes.
        if (store.getInt("MOTION_BLUR", 0) == 0 && store.getInt("Showing_TUTORAIL", 0) == 0) {
            // Count and bar move by one step together, because healthPickup judges by the bar
            // while the crash test and the smoke go by the count.
            ++CarHitValue;
            if (Image* bar = HealthBarImg.get()) bar->fillAmount -= healthStep();
        }
        callOpponent(&opponent, "PlayFirstHitAnimation");
        return;
    }
    // At the limit the boost and the tutorial still protect: the hit is heard and the opponent
    // reacts, but no crash starts.
    if (store.getInt("MOTION_BLUR", 0) == 1 || store.getInt("Showing_TUTORAIL", 0) == 1) {
        playHitSound();
        callOpponent(&opponent, "PlayFirstHitAnimation");
        return;
    }
    // Further contacts with opponents during the wreck stop here, so the crash sounds and the
    // level-failed box are not started again. Revive opens the way for the next crash.
    if (once) return;
    once = true;
    OnCrash();
    crashOpponent(&opponent);
}

void CollisionDetector::landMine(GameObject& mine, const Vec3* hitPoint) {
    Runtime& rt = runtime();
    // The touched collider may sit on a child, so position and removal go by the topmost object.
    GameObject& root = mine.root();
    const Vec3 minePos = root.transform().position();
    if (GameObject* effect = ExplosionEffect.get()) rt.instantiate(*effect, minePos, Quat{});
    // With the truck active only the explosion is shown. Leaving here skips the removal of the
    // mine, the crash and the slow motion.
    if (GameObject* truck = Truck.get(); truck && truck->activeInHierarchy()) return;
    once = true;
    rt.destroy(root);
    show(ExplosionEffect2);
    if (auto* anim = object().get<Animation>()) anim->crossFade("carCrash", 0.1f);
    if (auto* paint = object().getInChildren<MeshRenderer>()) paint->color = {0, 0, 0, 1};
    if (auto* body = object().get<Rigidbody>()) {
        // The body is handed to physics and its constraints released before the push, so that the
        // push can move it.
        body->isKinematic = false;
        body->unfreeze();
        const Vec3 from = hitPoint ? *hitPoint : minePos;
        const Vec3 away = transform().position() - from;
        // Two nearly equal points give no usable direction to normalize, so the push is left out.
        if (away.length() > 1e-4f) body->addForce(away.normalized() * 3.0f);
    }
    OnCrash();
    rt.time.setTimeScale(0.3f);
}

void CollisionDetector::cashPickup(GameObject& pickup) {
    Runtime& rt = runtime();
    rt.store.setInt("CURRENT_CASH", rt.store.getInt("CURRENT_CASH", 0) + kCashValue);
    // The pickup drifts upwards for the second it has left before it is destroyed.
    if (auto* mover = pickup.get<translatee>()) mover->TranslationSpeedY = 5;
    rt.destroy(pickup, 1);
    if (soundOn()) soundFor(CashPickupSound, "DisableCashPickup", 0.12f);
}

void CollisionDetector::healthPickup(GameObject& pickup) {
    runtime().destroy(pickup, kPickupGone);
    if (soundOn()) {
        soundFor(HealthPickupSound, "DisableHealthPickup", 1.66f);
        soundFor(HealthPickupSound2, "DisableHealthPickup2", 1.6f);
    }
    // The fill decides which case applies, so without a bar the count stays as it is.
    Image* bar = HealthBarImg.get();
    if (!bar) return;
    // With at most one step missing the car is as good as new.
    if (bar->fillAmount >= 1 - healthStep()) {
        bar->fillAmount = 1;
        CarHitValue = 1;
    } else {
        bar->fillAmount += healthStep();
        --CarHitValue;
    }
}

void CollisionDetector::IncreaseBoostPickup() {
    SettingsStore& store = runtime().store;
    store.setInt("BOOST_PICKUP_NUMBERS", store.getInt("BOOST_PICKUP_NUMBERS", 0) + 1);
    store.setInt("BOOST_AUDIO_ONCE", 0);
}

void CollisionDetector::IncreaseSlowMotionPickup() {
    SettingsStore& store = runtime().store;
    store.setInt("SLOW_PICKUP_NUMBERS", store.getInt("SLOW_PICKUP_NUMBERS", 0) + 1);
    store.setInt("SLOW_AUDIO_ONCE", 0);
}

// Shared by opponent hits, land mines and a declined revive. Each of them sets once beforehand,
// since nothing in here stops a second run.
void CollisionDetector::OnCrash() {
    show(CarSkidMarks);
    if (soundOn()) {
        const GameObject* cam = MainCamera.get();
        const Vec3 at = cam ? cam->transform().position() : transform().position();
        PlayClipAt(CarSkidSound, at, 0.2f);
        PlayClipAt(CarSkidSound2, at, 0.2f);
        PlayClipAt(FirstHitSound, at, 0.5f);
    }
    if (auto* crash = object().get<CrashCar>()) crash->Crash_Car = true;
    if (Image* bar = HealthBarImg.get()) bar->fillAmount = 0;
    schedule("ShowLevelFailBox", kFailDelay);
    SettingsStore& store = runtime().store;
    // The first reason recorded is kept, so a failure already explained elsewhere is not
    // overwritten. showDamage also reads "Destroyed" to tell a wreck from a car on its last step.
    if (store.getString("LEVEL_FAILED_REASON", "No Reason") == "No Reason")
        store.setString("LEVEL_FAILED_REASON", "Destroyed");
}

void CollisionDetector::ShowLevelFailBox() {
    // The box comes with a delay, and the race may have been completed in the meantime; a finished
    // race is not turned into a failure.
    if (runtime().store.getInt("RACE_COMPLETED", 0) == 1) return;
    if (Game_Manager* gm = GM.get()) gm->ShowLevelFailedObjects();
}

// Builds a throwaway object for one clip, so the sound does not depend on the car's own audio
// sources. The returned pointer is good only until that object is destroyed; an empty clip name
// gives null.
AudioSource* CollisionDetector::PlayClipAt(const std::string& clip, Vec3 position, float volume) {
    if (clip.empty()) return nullptr;
    Runtime& rt = runtime();
    GameObject& temp = rt.createObject("TempAudio");
    temp.transform().setPosition(position);
    auto& src = temp.add<AudioSource>();
    src.clip = clip;
    src.playOnAwake = false;
    src.pitch = 1.1f;
    src.volume = volume;
    src.rolloffMode = AudioRolloffMode::Custom;
    src.spatialBlend = 0;
    src.spread = 0;
    src.maxDistance = 15000;
    // The source is fully set up before the object wakes, and only then played.
    rt.awaken(temp);
    src.play();
    const AudioClip* known = audio(rt).clip(clip);
    // The object outlives its clip by a tenth of a second: a 2 second clip is removed after 2.1.
    // An unknown clip counts as length 0.
    rt.destroy(temp, (known ? known->length : 0) + 0.1f);
    return &src;
}

void CollisionDetector::afterFrame() {
    const std::string cash = std::to_string(runtime().store.getInt(cash_, 0));
    if (Text* t = CashTExt.get()) t->text = cash;
    if (Text* t = CashTExtnew.get()) t->text = cash;
    const bool truck = Truck && Truck->activeInHierarchy();
    // While the truck is active all five trails are held off and the damage display is not
    // updated.
    if (!truck) showDamage();
    if (truck) showTrails(0);
    // Runs every frame once the race is completed, so calls scheduled later, a level-failed box
    // among them, are dropped too.
    if (runtime().store.getInt(completed_, 0) == 1) cancelScheduled();
}

// Bit i of the mask drives trail i + 1, and trails whose bit is clear are switched off. A mask of
// 17, which is 1 + 16, leaves just the first and fifth on.
void CollisionDetector::showTrails(unsigned mask) {
    const Handle<GameObject>* trails[] = {&SmokeTrail1, &SmokeTrail2, &SmokeTrail3, &SmokeTrail4,
                                          &SmokeTrail5};
    for (unsigned i = 0; i < 5; ++i)
        if (GameObject* t = trails[i]->get()) t->setActive((mask >> i) & 1u);
}

// Smoke, the warning and the beep tell how much damage the car can still take.
void CollisionDetector::showDamage() {
    SettingsStore& store = runtime().store;
    // With a limit of 5, counts 1 to 5 give d from 4 down to 0: no smoke, then trail 2, trail 3,
    // trail 4 with the warning, and finally trails 1 and 5 with the beep.
    const int d = MaxCarHitValue - CarHitValue;
    const bool sound = soundOn();
    auto sounds = [&](int warning, int beep) {  // 1 on, 0 off, -1 as it is
        if (!sound) return;
        if (warning >= 0 && LowHealthAudio) LowHealthAudio->setActive(warning == 1);
        if (beep >= 0 && LowHealthBeepAudio) LowHealthBeepAudio->setActive(beep == 1);
    };
    constexpr unsigned t1 = 1, t2 = 2, t3 = 4, t4 = 8, t5 = 16;
    if (d < 0) return showTrails(t1);
    // Must be tested before the plain zero case below: a wrecked car also has d at 0, but its beep
    // and low health flag have to go off.
    if (d == 0 && store.getString("LEVEL_FAILED_REASON", "No Reason") == "Destroyed") {
        showTrails(t1);
        store.setInt("LOW_HEALTH", 0);
        return sounds(-1, 0);
    }
    if (d == 0) {
        showTrails(t1 | t5);
        store.setInt("LOW_HEALTH", 1);
        return sounds(-1, 1);
    }
    showTrails(d == 1 ? t4 : d == 2 ? t3 : d == 3 ? t2 : 0);
    store.setInt("LOW_HEALTH", d == 1 ? 1 : 0);
    sounds(d == 1 ? 1 : 0, 0);
}

// Revive.

// Back to the speed the player had chosen before the screen froze play.
void CollisionDetector::restoreTimeScale() {
    const SettingsStore& store = runtime().store;
    // The boost flag is checked first, so it wins if both flags are set; with neither, play
    // returns to normal speed.
    float scale = 1;
    if (store.getInt("MOTION_BLUR", 0) == 1)
        scale = 2;
    else if (store.getInt("SLOW_EFFECT", 0) == 1)
        scale = 0.5f;
    runtime().time.setTimeScale(scale);
}

void CollisionDetector::ShowReviveScreen() {
    Runtime& rt = runtime();
    rt.time.setTimeScale(0);
    rt.store.setInt("IS_PAUSED", 1);
    if (rt.store.getInt("REVIVE_PICKUP_NUMBERS", 0) > 0) show(ReviveScrnCancelBtn);
    show(ReviveObjects);
    hide(AllSkidSounds);
    rt.store.setInt("ShowingReviveScreen", 1);
}

void CollisionDetector::OnReviveButtonClicked() {
    Runtime& rt = runtime();
    const int stock = rt.store.getInt("REVIVE_PICKUP_NUMBERS", 0);
    // With no revive in stock the click does nothing, and the screen stays up with play frozen.
    if (stock <= 0) return;
    rt.store.setInt("REVIVE_PICKUP_NUMBERS", stock - 1);
    restoreTimeScale();
    rt.store.setInt("IS_PAUSED", 0);
    hide(ReviveObjects);
    rt.store.setInt("ShowingReviveScreen", 0);
    playHitSound();
    if (Image* bar = HealthBarImg.get()) bar->fillAmount = 1;
    // Goes with the full bar above: 1 is the undamaged count, so the smoke clears on the next
    // update.
    CarHitValue = 1;
    show(AllSkidSounds);
    callOpponent(CurrentOppCar.get(), "PlayFirstHitAnimation");
    // The flag stays up for kReviveBlink and is then cleared by RevivePrefReset.
    rt.store.setInt("REVIVED", 1);
    schedule("RevivePrefReset", kReviveBlink);
}

// Declining lets the held-back crash happen: play resumes first, then the car and the opponent are
// wrecked as in opponentHit.
void CollisionDetector::OnReviveCancelButtonClicked() {
    restoreTimeScale();
    runtime().store.setInt("IS_PAUSED", 0);
    once = true;
    OnCrash();
    hide(ReviveObjects);
    runtime().store.setInt("ShowingReviveScreen", 0);
    crashOpponent(CurrentOppCar.get());
}

void CollisionDetector::RevivePrefReset() {
    runtime().store.setInt("REVIVED", 0);
}

void CollisionDetector::Reposition() {
    runtime().log.write("Repositioning");
    const PlayerCarAI* ai = PCAI.get();
    // Lanes -1, 0 and 1 map to local x of -14, 0 and 14. Any other lane, or no driver component,
    // leaves the car where it is.
    if (!ai || ai->CarLane < -1 || ai->CarLane > 1) return;
    transform().setLocalPosition({14.0f * static_cast<float>(ai->CarLane), 0, -20});
    transform().setLocalRotation(Quat{});
}

// Undoes the wreck on the car itself: back in its lane, skid marks hidden, the crash flag cleared
// before CrashCar is told to recover, and once released so that a later crash counts.
void CollisionDetector::Revive() {
    Reposition();
    hide(CarSkidMarks);
    once = false;
    if (auto* crash = object().get<CrashCar>()) {
        crash->Crash_Car = false;
        crash->REVIVEE();
    }
    CarHitValue = 1;
}

}  // namespace qv
