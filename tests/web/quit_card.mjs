// Leaving the game in a real browser: a page cannot close itself, so the menu's quit leaves the
// game for a closing card, silent, that only a new tap opens again at the menu.
//   node quit_card.mjs [SITE_DIR] [SHOT_DIR]   (screenshots of each step land in SHOT_DIR)
import { mkdirSync, writeFileSync } from "node:fs";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { H, W, check, finish, openPhone } from "./harness.mjs";

const here = dirname(fileURLToPath(import.meta.url));
const root = resolve(process.argv[2] || join(here, "../../build/web/site"));
const shots = process.argv[3] ? resolve(process.argv[3]) : null;
if (shots) mkdirSync(shots, { recursive: true });
const { url, page, cdp, game, close } =
    await openPhone(root, "DummyMenu", ["--autoplay-policy=no-user-gesture-required"]);

// While the card shows no game frame is drawn, so waits go by the page's own clock there.
async function tap(fx, fy) {
  const p = { x: fx * W, y: fy * H };
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [p] });
  await page.waitForTimeout(80);
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  await page.waitForTimeout(80);
}

async function waitFor(probe, want, ms = 3000) {
  for (let t = 0; t < ms; t += 50) {
    if ((await probe()) === want) return true;
    await page.waitForTimeout(50);
  }
  return (await probe()) === want;
}

async function shot(name) {
  if (shots) writeFileSync(join(shots, name), await page.screenshot());
}

const closed = () => page.evaluate(() => window.quorvex.closed());
const shown = (path) => page.evaluate((p) => window.quorvex.shown(p), path);
// Sources the page's audio is playing, and at what loudness the listener hears them.
const sounding = () => page.evaluate(() => {
  const ctx = AL.currentCtx;
  const playing = Object.values(ctx.sources).filter((s) => s.state === 0x1012 /* AL_PLAYING */);
  return playing.length > 0 && ctx.gain.gain.value > 0 ? playing.length : 0;
});

try {
  await page.goto(url);
  await game.ready();
  await game.setInt("Extra_Tutorial", 1);
  await game.setInt("SHOW_TUTORAIL", 1);
  await game.waitFrames(60);
  check("the menu plays its music", (await sounding()) > 0, `${await sounding()} sources`);

  await page.keyboard.press("Escape");
  check("the back key asks before leaving", await waitFor(() => shown("Canvas/QuitPanel"), true),
        `main panel shown: ${await shown("Canvas/MainPanel")}`);
  await shot("1-leave.png");

  await tap(0.38, 1 - 0.4);  // YES
  check("YES leaves the game for the closing card", await waitFor(closed, true));
  await page.waitForTimeout(1000);
  check("the tap that closed it does not open it again", await closed());
  const frozen = await game.frames();
  await page.waitForTimeout(500);
  check("no game frame runs behind the card", (await game.frames()) === frozen);
  check("the closed game is silent", await waitFor(sounding, 0), `${await sounding()} sources`);
  await shot("2-closed.png");

  await page.keyboard.press("Escape");
  await page.waitForTimeout(300);
  check("the back key leaves the card as it is", await closed());

  await tap(0.5, 0.5);
  check("a tap on the card opens the game again", await waitFor(closed, false));
  await game.waitFrames(30);
  check("it opens at the menu, not at the question",
        (await shown("Canvas/MainPanel")) && !(await shown("Canvas/QuitPanel")));
  check("the menu's music plays again", await waitFor(async () => (await sounding()) > 0, true));
  await shot("3-reopened.png");
} catch (e) {
  check("the browser run finishes", false, e.message);
} finally {
  await close();
}
finish("quit card");
