// What the browser tests share: their checks and tally, Debian's Chromium as a phone held
// sideways with touch, serving the built site, and the page's test hook.
import { chromium } from "playwright-core";
import { execFileSync } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { serve } from "./static_server.mjs";

export const W = 844, H = 390;

const results = [];
export function check(name, ok, detail = "") {
  results.push({ name, ok });
  console.log(`${ok ? "ok  " : "FAIL"} ${name}${detail ? ": " + detail : ""}`);
}

// Prints the tally under `title` and leaves with the status it earns.
export function finish(title) {
  const failed = results.filter((r) => !r.ok).length;
  console.log(`${title}: ${results.length - failed} passed, ${failed} failed`);
  process.exit(failed ? 1 : 0);
}

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ["chromium", "chromium-browser"]) {
    try {
      return execFileSync("which", [name], { encoding: "utf8" }).trim();
    } catch {}
  }
  throw new Error("no chromium on PATH (set CHROMIUM to its full path)");
}

// Serves `root` and opens a fresh phone-sized touch browser on it; `url` starts in `scene`.
export async function openPhone(root, scene, extraArgs = []) {
  const server = await serve(root);
  const url = `http://127.0.0.1:${server.address().port}/index.html?scene=${scene}`;
  const profile = mkdtempSync(join(tmpdir(), "qv-chromium-"));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: findChromium(),
    headless: true,
    viewport: { width: W, height: H },
    deviceScaleFactor: 1,
    hasTouch: true,
    isMobile: true,
    args: ["--disable-background-networking", "--disable-component-update", "--disable-sync",
           "--no-first-run", "--disable-quic", ...extraArgs],
  });
  const page = context.pages()[0] || (await context.newPage());
  page.on("pageerror", (e) => console.log("page error:", e.message));
  const cdp = await context.newCDPSession(page);
  const game = {
    ready: () => page.waitForFunction(() => window.quorvex && window.quorvex.frames() > 2, null,
                                      { timeout: 90000 }),
    frames: () => page.evaluate(() => window.quorvex.frames()),
    field: (path, type, name) => page.evaluate(([p, t, n]) => window.quorvex.field(p, t, n),
                                               [path, type, name]),
    getInt: (key) => page.evaluate((k) => window.quorvex.getInt(k), key),
    setInt: (key, v) => page.evaluate(([k, x]) => window.quorvex.setInt(k, x), [key, v]),
    waitFrames: async (n) => {
      const until = (await game.frames()) + n;
      await page.waitForFunction((u) => window.quorvex.frames() >= u, until, { timeout: 30000 });
    },
  };
  const close = async () => {
    await context.close();
    server.close();
    rmSync(profile, { recursive: true, force: true });
  };
  return { url, context, page, cdp, game, close };
}
