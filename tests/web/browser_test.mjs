// The web build in a real browser: a phone-sized touch screen, real touch events through the
// browser's own input pipeline, the page's local storage across a reload.
//   node browser_test.mjs [SITE_DIR]   (holds index.html; default build/web/site)
// QV_SCREENSHOT=FILE keeps the screenshot it checks.
import { writeFileSync } from "node:fs";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { check, finish, openPhone } from "./harness.mjs";
import { decodePng, distinctColours } from "./png.mjs";

const here = dirname(fileURLToPath(import.meta.url));
const root = resolve(process.argv[2] || join(here, "../../build/web/site"));
const { url, page, cdp, game, close } =
    await openPhone(root, "level1", ["--autoplay-policy=no-user-gesture-required"]);

// A finger drawn across the screen centre, as the browser's touch input delivers it.
async function swipe(dx, dy) {
  const x = 422, y = 195, steps = 5;
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ x, y }] });
  for (let i = 1; i <= steps; i++) {
    await cdp.send("Input.dispatchTouchEvent",
                   { type: "touchMove", touchPoints: [{ x: x + (dx * i) / steps, y: y + (dy * i) / steps }] });
    await game.waitFrames(1);
  }
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  await game.waitFrames(2);
}

async function waitFor(probe, want, frames = 120) {
  for (let i = 0; i < frames; i += 5) {
    if ((await probe()) === want) return true;
    await game.waitFrames(5);
  }
  return (await probe()) === want;
}

// Before the first page of the run: caches of someone else on this origin, and an older one of
// the game's own. Later pages may be told to break the stored settings before the game starts.
await page.addInitScript(() => {
  if (!sessionStorage.getItem("qv-seen")) {
    sessionStorage.setItem("qv-seen", "1");
    caches.open("someone-else").then((c) => c.put("/theirs", new Response("theirs")));
    caches.open("quorvex-older").then((c) => c.put("/old", new Response("old")));
  }
  const doc = sessionStorage.getItem("qv-settings");
  if (doc !== null) {
    sessionStorage.removeItem("qv-settings");
    localStorage.setItem("quorvex.settings", doc === "big" ? "{" + "x".repeat(3000000) : doc);
  }
});

const storage = {
  keys: (prefix) => page.evaluate((p) => Object.keys(localStorage).filter((k) => k.startsWith(p)).sort(), prefix),
  get: (key) => page.evaluate((k) => localStorage.getItem(k), key),
  readable: (key) => page.evaluate((k) => {
    try { return typeof JSON.parse(localStorage.getItem(k)).int === "object"; } catch { return false; }
  }, key),
};

async function reloadWithSettings(doc) {
  await page.evaluate((d) => sessionStorage.setItem("qv-settings", d), doc);
  await page.reload();
  await game.ready();
  await game.setInt("WEB_TEST_SAVE", (await game.frames()) + 1);  // something to save
  await game.waitFrames(3);
}

try {
  const t0 = Date.now();
  await page.goto(url);
  await game.ready();
  const firstFrame = Date.now() - t0;
  check("the game starts and draws frames", true, `first frame ${firstFrame} ms after navigation`);

  // A fresh install's first level1 opens the tutorial, which holds play until its own
  // gestures: play as someone who has had it, from a level built after the key was stored.
  await game.setInt("SHOW_TUTORAIL", 1);
  await game.waitFrames(3);
  await page.reload();
  await game.ready();
  await game.waitFrames(30);
  const lane = () => game.field("PlayerCar", "PlayerCarAI", "CarLane");
  const before = await lane();
  await swipe(240, 0);
  check("a right swipe moves the car one lane right", await waitFor(lane, before + 1),
        `CarLane ${before} -> ${await lane()}`);

  // The level's opening camera show holds boost and slow motion back for its first seconds.
  check("the opening show releases boost and slow motion",
        await waitFor(() => game.getInt("Playing_Start_Up_Animation"), 0, 360),
        `Playing_Start_Up_Animation ${await game.getInt("Playing_Start_Up_Animation")}`);
  await game.setInt("BOOST_PICKUP_NUMBERS", 3);
  await swipe(0, -200);
  check("an upward swipe starts a boost", await waitFor(() => game.getInt("MOTION_BLUR"), 1),
        `MOTION_BLUR ${await game.getInt("MOTION_BLUR")}, stock ${await game.getInt("BOOST_PICKUP_NUMBERS")}`);

  const f0 = await game.frames(), s0 = Date.now();
  await page.waitForTimeout(3000);
  const fps = ((await game.frames()) - f0) / ((Date.now() - s0) / 1000);
  check("frames keep coming", fps > 1, `${fps.toFixed(1)} frames per second`);

  const png = await page.screenshot();
  if (process.env.QV_SCREENSHOT) writeFileSync(process.env.QV_SCREENSHOT, png);
  const shot = decodePng(png);
  const colours = distinctColours(shot);
  check("the screen shows a picture, not a blank", colours > 40, `${colours} colours sampled`);

  await game.setInt("WEB_TEST_KEY", 4242);
  await game.waitFrames(3);  // the store is written at the end of the frame
  await page.reload();
  await game.ready();
  check("a stored key survives a reload", (await game.getInt("WEB_TEST_KEY")) === 4242);

  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 30000 });
  for (const q of ["?scene=level2", "?scene=level3", "?x=1", "?x=2"])
    await page.evaluate((u) => fetch(u).then((r) => r.text()), "index.html" + q);
  await page.evaluate(() => fetch("not-a-game-file.txt?y=1").then((r) => r.text()));
  const cached = await page.evaluate(async () => {
    const names = await caches.keys();
    const own = names.filter((n) => /^quorvex-[0-9a-f]{16}$/.test(n));
    const entries = own.length === 1 ? (await (await caches.open(own[0])).keys()).map((r) => new URL(r.url).pathname + new URL(r.url).search) : [];
    return { names, entries };
  });
  check("the offline cache is named by the build's content and other caches stay",
        cached.names.includes("someone-else") && !cached.names.includes("quorvex-older") &&
        cached.names.filter((n) => n.startsWith("quorvex-")).length === 1,
        cached.names.join(", "));
  check("the offline cache holds the game's files only, one entry each",
        cached.entries.length === 8 && cached.entries.every((e) => !e.includes("?") && !e.includes("not-a-game-file")),
        cached.entries.join(", "));

  await reloadWithSettings("{broken");
  const aside = await storage.keys("quorvex.settings.corrupt-");
  check("unreadable settings are copied aside before the first save replaces them",
        aside.length === 1 && (await storage.get(aside[0])) === "{broken" &&
        (await game.getInt("WEB_TEST_KEY")) === 0 && (await storage.readable("quorvex.settings")),
        aside.join(", "));

  await reloadWithSettings("big");
  const held = await storage.get("quorvex.settings");
  check("unreadable settings too big to copy stay where they are; saves go beside them",
        held !== null && held.length === 3000001 && (await storage.readable("quorvex.settings.next")),
        `kept ${held ? held.length : 0} characters`);
  await game.setInt("WEB_TEST_KEY", 77);
  await game.waitFrames(3);
  await page.reload();
  await game.ready();
  check("the settings saved beside them are read at the next start",
        (await game.getInt("WEB_TEST_KEY")) === 77);
} catch (e) {
  check("the browser run finishes", false, e.message);
} finally {
  await close();
}
finish("browser test");
