// A player's way through the garage in a real browser, by touch alone: the menu's GARAGE
// button, a swipe to the next car, BUY with exactly its price, DRIVE, then circuit level 1.
//   node garage_path.mjs [SITE_DIR] [SHOT_DIR]   (screenshots of each step land in SHOT_DIR)
import { mkdirSync, writeFileSync } from "node:fs";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { H, W, check, finish, openPhone } from "./harness.mjs";

const here = dirname(fileURLToPath(import.meta.url));
const root = resolve(process.argv[2] || join(here, "../../build/web/site"));
const shots = process.argv[3] ? resolve(process.argv[3]) : null;
if (shots) mkdirSync(shots, { recursive: true });
const { url, page, cdp, game, close } = await openPhone(root, "DummyMenu");

// A finger on a point of the screen given as fractions of its width and height from the top
// left, as the canvas anchors place the buttons.
async function tap(fx, fy) {
  const p = { x: fx * W, y: fy * H };
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [p] });
  await game.waitFrames(2);
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  await game.waitFrames(2);
}

async function swipe(dx) {
  const x = W / 2, y = H / 2, steps = 5;
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ x, y }] });
  for (let i = 1; i <= steps; i++) {
    await cdp.send("Input.dispatchTouchEvent",
                   { type: "touchMove", touchPoints: [{ x: x + (dx * i) / steps, y }] });
    await game.waitFrames(1);
  }
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  await game.waitFrames(2);
}

async function waitFor(probe, want, frames = 300) {
  for (let i = 0; i < frames; i += 5) {
    if ((await probe()) === want) return true;
    await game.waitFrames(5);
  }
  return (await probe()) === want;
}

async function shot(name) {
  if (shots) writeFileSync(join(shots, name), await page.screenshot());
}

const shop = (field) => game.field("Turntable", "ShopManager", field);

try {
  await page.goto(url);
  await game.ready();
  await game.setInt("Extra_Tutorial", 1);
  await game.setInt("SHOW_TUTORAIL", 1);
  await game.setInt("TOTAL_CASH", 20000);
  await game.waitFrames(10);
  await shot("1-menu.png");

  await tap(0.5, 1 - 0.34);
  check("the menu's GARAGE button opens the garage", await waitFor(() => shop("CanNavigate"), true),
        `CanNavigate ${await shop("CanNavigate")}`);
  check("a fresh install's garage opens on car 1", (await shop("Nav_1Obj")) === true);
  await game.waitFrames(30);
  await shot("2-garage-car1.png");

  await swipe(-300);
  check("a swipe to the left shows car 2", await waitFor(() => shop("Nav_2Obj"), true));
  await game.waitFrames(40);
  await shot("3-garage-car2-locked.png");

  await tap(0.5, 0.8);
  check("BUY with exactly 20000 buys car 2",
        await waitFor(() => game.getInt("IS_CAR2_LOCKED"), 1),
        `wallet ${await game.getInt("TOTAL_CASH")}, selected ${await game.getInt("OPPONENT_CAR")}`);
  check("the wallet is left at 0", (await game.getInt("TOTAL_CASH")) === 0);
  check("car 2 is selected", (await game.getInt("OPPONENT_CAR")) === 2);
  await game.waitFrames(10);
  await shot("4-garage-car2-bought.png");

  await tap(0.5, 0.8);
  const selection = () => game.field("LevelSelectionManager", "LevelSelectionManager", "Once");
  check("DRIVE leads to level selection", await waitFor(async () => (await selection()) !== null, true));
  await game.waitFrames(10);
  await tap(0.2, 0.5);
  await game.waitFrames(10);
  await tap(0.14, 0.5);
  const lane = () => game.field("PlayerCar", "PlayerCarAI", "CarLane");
  check("circuit level 1 starts", await waitFor(async () => (await lane()) !== null, true, 600));
  check("the level starts with car 2 selected", (await game.getInt("OPPONENT_CAR")) === 2);
  await game.waitFrames(240);
  await shot("5-level1-car2.png");
} catch (e) {
  check("the browser run finishes", false, e.message);
} finally {
  await close();
}
finish("garage path");
