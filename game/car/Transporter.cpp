/*
 * Charges a bar with collected cash and, when it is full enough, offers a button that swaps the
 * player's car for a truck for a while. Transformer plays the lane's clip and schedules
 * ActiveTruck, which swaps the models, reshapes the collider, speeds time up and schedules the way
 * back; ActiveBack undoes this. Whether the truck model is active is the state the rest relies on:
 * it stops charging and freezes the bar. The car shown and its box are saved on the way in, so
 * ActiveBack depends on ActiveTruck having run.
 */
#include "game/car/Transporter.hpp"

#include "engine/animation.hpp"
#include "engine/collider.hpp"

namespace qv {

void Transporter::describe(SchemaBuilder<Transporter>& b) {
    using C = Transporter;
    b.field("Car1", &C::Car1)
        .field("Car2", &C::Car2)
        .field("Car3", &C::Car3)
        .field("Car4", &C::Car4)
        .field("TranformerVeh", &C::TranformerVeh)
        .field("doNotChangeLine", &C::doNotChangeLine)
        .field("Collid", &C::Collid)
        .field("tempSize", &C::tempSize)
        .field("tempPos", &C::tempPos)
        .field("FillBar", &C::FillBar)
        .field("Button", &C::Button)
        .field("tempCash", &C::tempCash)
        .field("Line", &C::Line)
        .field("CashForTruck", &C::CashForTruck)
        .field("help", &C::help)
        .field("AI", &C::AI)
        .field("CarSound", &C::CarSound)
        .field("carsoundClip", &C::carsoundClip)
        .field("trucksoundClip", &C::trucksoundClip)
        .field("Car5", &C::Car5)
        .op("Transformer", &C::Transformer)
        .op("ActiveTruck", &C::ActiveTruck)
        .op("ActiveBack", &C::ActiveBack)
        .op("PlayAnim", &C::PlayAnim)
        .op("SpeedEffectEnable", &C::SpeedEffectEnable)
        .op("SpeedEffectDisable", &C::SpeedEffectDisable);
}

namespace {
bool isActive(const Handle<GameObject>& o) {
    return o && o->activeSelf();
}
void setActive(const Handle<GameObject>& o, bool on) {
    if (GameObject* g = o.get()) g->setActive(on);
}
}  // namespace

Image* Transporter::bar() const {
    GameObject* b = FillBar.get();
    return b ? b->get<Image>() : nullptr;
}

void Transporter::onFirstFrame() {
    Collid = object().get<BoxCollider>();
    if (Image* img = bar()) img->fillAmount = 0;
    // Despite its name, this holds the player car's object, from which the lane state is read.
    doNotChangeLine = runtime().find("PlayerCar");
    if (GameObject* car = doNotChangeLine.get()) Line = car->get<PlayerCarAI>();
    runtime().store.setInt("TRUCK_HELP", 0);
}

void Transporter::onFrame() {
    Image* img = bar();
    if (!img) return;
    // The bar follows tempCash only while the truck is away; ActiveTruck empties it by hand.
    if (!isActive(TranformerVeh)) img->fillAmount = tempCash / static_cast<float>(CashForTruck);
    const bool ready = img->fillAmount > kReady;
    SettingsStore& store = runtime().store;
    // TRUCK_HELP lets the help open once, until onFirstFrame clears the key again.
    if (ready && store.getInt("TRUCK_HELP", 0) == 0) {
        store.setInt("TRUCK_HELP", 1);
        setActive(help, true);
    }
    // Touches the button only when its state has to change, not on every frame.
    if (isActive(Button) != ready) setActive(Button, ready);
}

void Transporter::collect(const GameObject& other) {
    // Cash taken by the truck itself does not charge the next one.
    if (other.tag == "CashPickUp" && !isActive(TranformerVeh)) tempCash += kChargePerCash;
}

// Solid contacts and triggers both lead to collect, so cash charges the bar with either kind of
// collider.
void Transporter::onContact(const Collision& c) {
    if (c.gameObject) collect(*c.gameObject);
}

void Transporter::onTriggerEnter(Collider& other) {
    collect(other.object());
}

// Each clip belongs to one lane, so the lane is read at the moment of playing. A lane other than
// -1, 0 or 1 plays nothing.
void Transporter::playLaneClip() {
    auto* anim = object().get<Animation>();
    const PlayerCarAI* lanes = Line.get();
    if (!anim || !lanes) return;
    switch (lanes->CarLane) {
        case 0:
            return anim->play("Transformer_Mid");
        case 1:
            return anim->play("Transformer_Right");
        case -1:
            return anim->play("Transformer_Left");
        default:
            return;
    }
}

void Transporter::engine(const std::string& clip) {
    if (AudioSource* src = CarSound.get()) {
        src->clip = clip;
        src->play();
    }
}

void Transporter::Transformer() {
    if (isActive(help)) {
        // Time must run again before the call below is scheduled: scheduled calls follow scaled
        // time, and a frozen scale would hold ActiveTruck back.
        setActive(help, false);
        runtime().time.setTimeScale(1);
    }
    playLaneClip();
    runtime().store.setInt("MOTION_BLUR", 0);
    schedule("ActiveTruck", kTransformSeconds);
}

void Transporter::ActiveTruck() {
    if (AIRecord* record = AI.get()) record->zapTime += kZapExtra;
    runtime().time.setTimeScale(kTruckTimeScale);
    const Handle<GameObject>* models[] = {&Car1, &Car2, &Car3, &Car4, &Car5};
    const Handle<GameObject>* shown = nullptr;
    for (const Handle<GameObject>* m : models)
        if (!shown && isActive(*m)) shown = m;
    // A second press within the transformation finds no car showing: the truck is already on
    // its way, and only the speed and the sound are set again.
    if (shown) {
        // Saving happens only when a car was showing, so a repeated press cannot overwrite the
        // car's box with the truck's.
        carShown_ = *shown;
        for (const Handle<GameObject>* m : models) setActive(*m, false);
        setActive(TranformerVeh, true);
        if (BoxCollider* box = Collid.get()) {
            carBox_ = box->size;
            carCentre_ = box->center;
            tempSize.y = box->size.y;
            // Width and length become the truck's while the height stays the car's; the centre
            // likewise moves only along z.
            box->size = {kTruckBox.x, tempSize.y, kTruckBox.z};
            tempPos = box->center;
            box->center = {tempPos.x, tempPos.y, kTruckBoxAhead};
        }
        if (Image* img = bar()) img->fillAmount = 0;
        // Without this the bar would jump back to its old charge as soon as the truck leaves.
        tempCash = 0;
        // These delays all count from the swap and run in scaled time, so a change to
        // kTruckTimeScale changes their real length.
        schedule("SpeedEffectEnable", kBlurAfter);
        schedule("PlayAnim", kChangeBackAfter);
        schedule("ActiveBack", kTruckSeconds);
    }
    engine(trucksoundClip);
}

void Transporter::PlayAnim() {
    playLaneClip();
}

void Transporter::ActiveBack() {
    Runtime& rt = runtime();
    if (AIRecord* record = AI.get()) record->zapTime -= kZapExtra;
    rt.time.setTimeScale(1);
    // Values 1 to 5 pick the model at index car - 1, so 3 gives Car3. The default 0, another
    // number or an unset model falls back to the car saved by ActiveTruck.
    const int car = rt.store.getInt("OPPONENT_CAR", 0);
    const Handle<GameObject>* models[] = {&Car1, &Car2, &Car3, &Car4, &Car5};
    // The car that went into the truck comes out of it, whatever the stored choice says.
    if (car >= 1 && car <= 5 && *models[car - 1])
        setActive(*models[car - 1], true);
    else
        setActive(carShown_, true);
    // Swipe's boost button is refused while this lock is set, so releasing it gives the button
    // back.
    if (GameObject* car0 = doNotChangeLine.get())
        if (auto* lanes = car0->get<PlayerCarAI>()) lanes->lockTheLine = false;
    rt.store.setInt("MOTION_BLUR", 0);
    setActive(TranformerVeh, false);
    // The car's own box, as it was before the truck widened it.
    if (BoxCollider* box = Collid.get()) {
        box->size = carBox_;
        box->center = carCentre_;
    }
    engine(carsoundClip);
}

// Swipe tests this same key, so while it is 1 an upward or downward swipe finds an effect running
// and starts nothing.
void Transporter::SpeedEffectEnable() {
    runtime().store.setInt("MOTION_BLUR", 1);
}

void Transporter::SpeedEffectDisable() {
    runtime().store.setInt("MOTION_BLUR", 0);
}

}  // namespace qv
