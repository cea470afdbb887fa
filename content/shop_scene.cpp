/*
 * Builds the garage scene around one ShopManager that sits on the turntable. buildShopScene
 * creates that manager first, because the stage and screen builders do their work by filling its
 * references: models, wheels, backdrops, stat panels, locks, buttons and texts. Each car is
 * modelled twice, once for either point of the disc, so the next car can be set up behind the
 * screen before a half turn brings it round. Button presses travel back to the manager as text, by
 * object name and method name. The first car's model, backdrop and stats start visible, so the
 * opening view is consistent.
 */
#include "content/shop_scene.hpp"

#include <string>

#include "content/car_bodies.hpp"
#include "content/sound_prefab.hpp"
#include "content/ui_kit.hpp"
#include "engine/animation.hpp"
#include "engine/audio.hpp"
#include "engine/render.hpp"
#include "game/garage/ShopCarSoundManager.hpp"
#include "game/garage/ShopManager.hpp"
#include "game/garage/ShopSwipe.hpp"
#include "game/garage/WheelRotatorShop.hpp"
#include "game/items/insufCashCon.hpp"

namespace qv {

namespace {
// Used both to create the object and as the target of the shop's buttons, so the two cannot drift
// apart.
constexpr const char* kTurntable = "Turntable";
// The trailing dot is needed: an operation name is appended directly, giving for example
// "ShopManager.LoadMenu".
constexpr const char* kShop = "ShopManager.";
constexpr Color kNight{0.04f, 0.05f, 0.08f, 1};
constexpr Color kPale{0.8f, 0.85f, 0.95f, 1};
constexpr Color kGold{1, 0.75f, 0.15f, 1};

// The turntable: a disc that turns half a turn per car, with a screen across its middle so only
// the point facing the player shows; the camera looks at it from -z, the way the sun shines.
constexpr float kPointOffset = 10;     // each point's distance from the centre
constexpr float kDeckHeight = 0.6f;    // the disc's top, where the cars stand
constexpr float kTurnSeconds = 0.45f;  // a half turn, over before the next car is set behind
constexpr float kCarYaw = 215;         // nose towards the camera, three quarters on

// The backdrop each car stands in front of.
constexpr Color kBackdrops[] = {{0.45f, 0.12f, 0.1f, 1},
                                {0.1f, 0.18f, 0.45f, 1},
                                {0.45f, 0.36f, 0.08f, 1},
                                {0.1f, 0.35f, 0.16f, 1},
                                {0.42f, 0.2f, 0.06f, 1}};

// Position and size are local to the parent, so a child of a scaled solid is scaled along with it.
GameObject& solid(Scene& s, GameObject* parent, const std::string& name, MeshKind mesh, Vec3 at,
                  Vec3 size, Color color) {
    GameObject& o = s.create(name, parent);
    o.transform().setLocalPosition(at);
    o.transform().setLocalScale(size);
    auto& r = o.add<MeshRenderer>();
    r.mesh = mesh;
    r.color = color;
    return o;
}

Button& shopButton(Scene& s, GameObject& parent, const std::string& name,
                   const std::string& caption, ui::Place at, const std::string& op) {
    return ui::button(s, parent, name, caption, at, kTurntable, kShop + op);
}

// One clip turns the disc from 0 to 180 degrees and the other back to 0. Each starts where the
// other ends, so they must be played in turn or the disc jumps by half a turn.
void turntableClips(GameObject& table) {
    auto& anim = table.add<Animation>();
    anim.playAutomatically = false;
    // Keys a quarter turn apart, so each step has one shorter way round.
    AnimationClip there;
    there.name = "CarRotating";
    there.rotation("",
                   {{0, {0, 0, 0}}, {kTurnSeconds / 2, {0, 90, 0}}, {kTurnSeconds, {0, 180, 0}}});
    AnimationClip back;
    back.name = "CarRotating2";
    back.rotation("",
                  {{0, {0, 180, 0}}, {kTurnSeconds / 2, {0, 90, 0}}, {kTurnSeconds, {0, 0, 0}}});
    anim.addClip(std::move(there));
    anim.addClip(std::move(back));
}

// One car model standing on a point, with wheels of its own that keep turning.
GameObject& carOnPoint(Scene& s, GameObject& point, int car, ShopManager& shop, int pointNo) {
    // Called once per point, so each car number exists twice, under different parents. The model
    // is returned switched off.
    GameObject& model = s.create("Car" + std::to_string(car), &point);
    model.transform().setLocalEulerAngles({0, kCarYaw, 0});
    auto& body = model.add<MeshRenderer>();
    body.mesh = MeshKind::Custom;
    body.meshName = "car" + std::to_string(car);
    const CarBody& spec = carBody(car);
    int index = 0;
    for (const WheelSpot& w : spec.wheels) {
        ++index;
        GameObject& wheel = s.create("Wheel" + std::to_string(index), &model);
        wheel.transform().setLocalPosition(w.centre);
        wheel.transform().setLocalScale({w.width, w.radius, w.radius});
        auto& r = wheel.add<MeshRenderer>();
        r.mesh = MeshKind::Custom;
        r.meshName = "wheel";
        auto& spin = wheel.add<WheelRotatorShop>();
        spin.TyreSpeed = 3;
        // Wheels are numbered from 1 here. Where the manager has no slot for this car, point and
        // number it returns null; the wheel keeps its own WheelRotatorShop but is not registered.
        if (Handle<WheelRotatorShop>* slot = shop.wheel(car, pointNo, index)) *slot = &spin;
    }
    model.setActive(false);
    return model;
}

void buildStage(Scene& s, GameObject& table, ShopManager& shop) {
    GameObject& world = s.create("Showroom");
    // The box reaches from -1.02 to 0.02, so the floor lies just above y = 0, where the deck's
    // underside is, and the two faces do not coincide.
    solid(s, &world, "Floor", MeshKind::Box, {0, -0.5f, 0}, {400, 1.04f, 400},
          {0.16f, 0.17f, 0.2f, 1});
    const auto backs = shop.backgrounds();
    for (int car = 1; car <= 5; ++car) {
        GameObject& back = solid(s, &world, "Backdrop" + std::to_string(car), MeshKind::Box,
                                 {0, 20, 34}, {150, 40, 1}, kBackdrops[car - 1]);
        // Sizes here are fractions of the backdrop, which is scaled to 150 by 40 by 1. The stripe
        // comes out 150 wide and 2 high, 12 units below the backdrop's centre and just in front of
        // it.
        solid(s, &back, "Stripe", MeshKind::Box, {0, -0.3f, -0.6f}, {1, 0.05f, 0.2f}, kGold);
        back.setActive(car == 1);
        *backs[static_cast<size_t>(car - 1)] = &back;
    }

    table.transform().setLocalPosition({0, 0, 0});
    solid(s, &table, "Deck", MeshKind::Cylinder, {0, kDeckHeight / 2, 0}, {44, kDeckHeight, 44},
          {0.3f, 0.31f, 0.35f, 1});
    // The rim is one unit wider than the deck all round and its top is at 0.45 against the deck's
    // 0.6, so it shows as a gold step below the edge.
    solid(s, &table, "Rim", MeshKind::Cylinder, {0, kDeckHeight / 2 - 0.1f, 0},
          {46, kDeckHeight - 0.1f, 46}, kGold);
    solid(s, &table, "Screen", MeshKind::Box, {0, 4.5f, 0}, {44, 9, 0.6f}, {0.1f, 0.11f, 0.14f, 1});
    for (int pointNo = 1; pointNo <= 2; ++pointNo) {
        GameObject& point = s.create("Point" + std::to_string(pointNo), &table);
        // Point 1 stands at z = -10, on the camera's side, and point 2 at z = 10 behind the
        // screen. Half a turn swaps them; point 2's own 180 degrees and the disc's 180 add up to a
        // full circle, so a car there is seen at the same angle as on point 1.
        point.transform().setLocalPosition(
            {0, kDeckHeight, pointNo == 1 ? -kPointOffset : kPointOffset});
        // Point 2 faces the player once the disc has turned half round.
        if (pointNo == 2) point.transform().setLocalEulerAngles({0, 180, 0});
        const auto models = shop.pointModels(pointNo);
        for (int car = 1; car <= 5; ++car)
            *models[static_cast<size_t>(car - 1)] = &carOnPoint(s, point, car, shop, pointNo);
    }
    // Before the first frame shows the stored car, car 1 stands where the player looks.
    if (GameObject* first = shop.point1Car1.get()) first->setActive(true);
}

// `y` is the row's height as a fraction of the panel. Track and bar share one rectangle, so the
// faint track shows the full scale behind the gold fill.
void statBar(Scene& s, GameObject& panel, const char* caption, int value, float y) {
    ui::label(s, panel, std::string(caption) + "Label", caption, {{0.5f, y}, {-83, 0}, {150, 34}},
              24, kPale, TextAnchor::MiddleLeft);
    ui::panel(s, panel, std::string(caption) + "Track", {{0.5f, y}, {75, 0}, {180, 16}},
              {1, 1, 1, 0.15f});
    Image& fill =
        ui::panel(s, panel, std::string(caption) + "Bar", {{0.5f, y}, {75, 0}, {180, 16}}, kGold);
    fill.fillMethod = FillMethod::Horizontal;
    // Stats are on a scale of ten: a value of 7 fills 0.7 of the bar.
    fill.fillAmount = static_cast<float>(value) / 10.0f;
}

GameObject& statsPanel(Scene& s, GameObject& canvas, int car) {
    const CarBody& spec = carBody(car);
    GameObject& panel = ui::panel(s, canvas, "Car" + std::to_string(car) + "Stats",
                                  {{0.225f, 0.5f}, {0, -10}, {360, 300}}, {0, 0, 0, 0.55f})
                            .object();
    ui::label(s, panel, "Name", spec.name, {{0.5f, 0.87f}, {0, 0}, {340, 60}}, 44, kGold);
    // Prices are indexed from 0 and cars from 1. A price of 0 is shown as "FREE".
    const int price = ShopManager::kPrices[static_cast<size_t>(car - 1)];
    ui::label(s, panel, "Price", price == 0 ? "FREE" : "PRICE " + std::to_string(price),
              {{0.5f, 0.72f}, {0, 0}, {340, 40}}, 28, kPale);
    const char* captions[] = {"SPEED", "ACCEL", "GRIP", "ARMOUR"};
    // Rows go down in steps of 0.13, at 0.52, 0.39, 0.26 and 0.13. The captions are matched to
    // spec.stats by index, so both must keep the same order.
    for (int i = 0; i < 4; ++i)
        statBar(s, panel, captions[i], spec.stats[static_cast<size_t>(i)],
                0.52f - 0.13f * static_cast<float>(i));
    panel.setActive(car == 1);
    return panel;
}

// Built switched off, with the price taken from the same table as the stats panel, so the two
// agree.
GameObject& lockPicture(Scene& s, GameObject& canvas, int car) {
    GameObject& lock = ui::panel(s, canvas, "Car" + std::to_string(car) + "Lock",
                                 {{0.62f, 0.74f}, {0, 0}, {300, 90}}, {0, 0, 0, 0.6f})
                           .object();
    ui::label(s, lock, "Caption", "LOCKED", {{0.5f, 0.62f}, {0, 0}, {280, 50}}, 40,
              {1, 0.35f, 0.3f, 1});
    ui::label(s, lock, "Price",
              std::to_string(ShopManager::kPrices[static_cast<size_t>(car - 1)]) + " CASH",
              {{0.5f, 0.22f}, {0, 0}, {280, 36}}, 26, kPale);
    lock.setActive(false);
    return lock;
}

void buildScreen(Scene& s, ShopManager& shop) {
    GameObject& canvas = ui::canvas(s, "Canvas");
    ui::label(s, canvas, "Title", "GARAGE", ui::belowTopBand(0.5f, 4, {500, 70}), ui::kTitleSize,
              kGold);

    GameObject& wallet =
        ui::panel(s, canvas, "Wallet", ui::belowTopBand(0.86f, 6, {300, 64}), {0, 0, 0, 0.55f})
            .object();
    ui::label(s, wallet, "Caption", "CASH", {{0.2f, 0.5f}, {0, 0}, {100, 50}}, 26, kPale);
    shop.CashTExt = &ui::label(s, wallet, "Amount", "0", {{0.63f, 0.5f}, {0, 0}, {190, 60}}, 40,
                               kGold, TextAnchor::MiddleRight);

    const auto stats = shop.statsPanels();
    const auto locks = shop.lockPictures();
    for (int car = 1; car <= 5; ++car) {
        *stats[static_cast<size_t>(car - 1)] = &statsPanel(s, canvas, car);
        // Car 1 gets no lock picture, which leaves its slot unset; code that walks the lock slots
        // has to allow for that.
        if (car > 1) *locks[static_cast<size_t>(car - 1)] = &lockPicture(s, canvas, car);
    }

    shopButton(s, canvas, "PreviousButton", "<", {{0.045f, 0.5f}, {0, 0}, {90, 140}},
               "OnLeftKeyPressed");
    shopButton(s, canvas, "NextCarButton", ">", {{0.955f, 0.5f}, {0, 0}, {90, 140}},
               "OnRightKeyPressed");
    shopButton(s, canvas, "MenuButton", "MENU", ui::belowTopBand(0.1f, 6, {200, 64}), "LoadMenu");
    shop.NextButton =
        &shopButton(s, canvas, "DriveButton", "DRIVE", ui::aboveBottomBand(0.5f, 8, {320, 80}),
                    "LoadLevelSelectionScene")
             .object();
    // Shares its place with the drive button, so only one of the two should be on at a time. The
    // scene starts with DRIVE showing.
    GameObject& buy = shopButton(s, canvas, "PurchaseButton", "BUY",
                                 ui::aboveBottomBand(0.5f, 8, {320, 80}), "OnPurchaseButtonPressed")
                          .object();
    buy.setActive(false);
    shop.PurchaseButton = &buy;

    const Color noticeColour{0.5f, 0.05f, 0.05f, 0.9f};
    Image& noticePanel =
        ui::panel(s, canvas, "NotEnoughCash", {{0.5f, 0.5f}, {0, 0}, {620, 120}}, noticeColour);
    GameObject& shortOfCash = noticePanel.object();
    ui::label(s, shortOfCash, "Caption", "NOT ENOUGH CASH", {{0.5f, 0.5f}, {0, 0}, {600, 90}}, 52);
    auto& notice = shortOfCash.add<insufCashCon>();
    notice.MyImage = &noticePanel;
    // Both colours start as the panel's own, so all three come from one constant.
    notice.MyColor = notice.MyColor2 = noticeColour;
    shortOfCash.setActive(false);
    shop.InsuffCashImg = &shortOfCash;

    // Built hidden. The manager gets the percent text and the whole panel separately, one to
    // update and one to show.
    GameObject& loading = ui::panel(s, canvas, "Loading", ui::kFill, kNight).object();
    shop.LoadingText =
        &ui::label(s, loading, "Percent", "0%", {{0.5f, 0.45f}, {0, 0}, {400, 90}}, 64);
    ui::label(s, loading, "Caption", "LOADING", {{0.5f, 0.6f}, {0, 0}, {600, 80}}, 48, kPale);
    loading.setActive(false);
    shop.LoadingObjects = &loading;
}
}  // namespace

void buildShopScene(SceneBuild& b) {
    Scene& s = b.scene;
    GameObject& cam = s.create("Main Camera");
    cam.tag = "MainCamera";
    cam.transform().setLocalPosition({0, 17, -62});
    cam.transform().lookAt({0, 1, 0});
    auto& camera = cam.add<Camera>();
    camera.fieldOfView = 32;
    // Far enough for the set: the backdrops stand at z = 34, which is 96 units ahead of the camera
    // along z.
    camera.farClipPlane = 300;
    camera.clearFlags = CameraClearFlags::SolidColor;
    camera.backgroundColor = kNight;
    cam.add<AudioListener>();

    // The manager must be on the table before buildStage and buildScreen run, since both write
    // into it.
    GameObject& table = s.create(kTurntable);
    auto& shop = table.add<ShopManager>();
    turntableClips(table);
    table.add<ShopSwipe>().Shop = &shop;
    buildStage(s, table, shop);
    buildScreen(s, shop);

    GameObject& engine = s.create("ShopCarSound", &table);
    auto& source = engine.add<AudioSource>();
    source.volume = 0.35f;
    source.spatialBlend = 0;
    // The clip is named on this component and not on the audio source, whose clip stays unset
    // here.
    engine.add<ShopCarSoundManager>().ShopCarSound = "engine_loop";
    buildMenuMusic(s);
}

}  // namespace qv
