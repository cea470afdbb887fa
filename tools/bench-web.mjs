// What a phone downloads and how soon it sees the game: every file the page fetches (raw and
// gzipped, as a web server would send it) and the time from navigation to the first game frame,
// in Debian's Chromium at 844x390 like the browser test.
//   node tools/bench-web.mjs [SITE_DIR] [RUNS] [SCENE]
// (default build/web/site, 5 runs, the scene a player starts in)
// Takes playwright-core from tests/web (tools/bench-web.sh installs it there).
import { createRequire } from "node:module";
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, statSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { gzipSync } from "node:zlib";

const here = dirname(fileURLToPath(import.meta.url));
const require = createRequire(join(here, "../tests/web/package.json"));
const { chromium } = require("playwright-core");
const { serve } = await import(join(here, "../tests/web/static_server.mjs"));

const root = resolve(process.argv[2] || join(here, "../build/web/site"));
const runs = Math.max(1, Number(process.argv[3] || 5));
const scene = process.argv[4] || "";

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  return execFileSync("which", ["chromium"], { encoding: "utf8" }).trim();
}

async function firstFrame(url) {
  const profile = mkdtempSync(join(tmpdir(), "qv-bench-"));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: findChromium(), headless: true,
    viewport: { width: 844, height: 390 }, deviceScaleFactor: 1, hasTouch: true, isMobile: true,
    args: ["--disable-background-networking", "--disable-component-update", "--disable-sync",
           "--no-first-run", "--disable-quic"],
  });
  try {
    const page = context.pages()[0] || (await context.newPage());
    await page.addInitScript(() => {
      // Wrapped once the page sets them, so the shell's own hooks still run. The game reports
      // its start-up steps through quorvexProgress: when each line first shows marks a stage.
      let started, progress;
      window.qvStages = [];
      Object.defineProperty(window, "quorvexStarted", {
        configurable: true,
        get: () => () => { window.qvFirstFrameMs = performance.now(); if (started) started(); },
        set: (f) => { started = f; },
      });
      Object.defineProperty(window, "quorvexProgress", {
        configurable: true,
        get: () => (fraction, text) => {
          if (!window.qvStages.some((s) => s.text === text))
            window.qvStages.push({ text, ms: performance.now() });
          if (progress) progress(fraction, text);
        },
        set: (f) => { progress = f; },
      });
    });
    await page.goto(url);
    await page.waitForFunction(() => window.qvFirstFrameMs !== undefined, null, { timeout: 60000 });
    return await page.evaluate(() => ({ first: window.qvFirstFrameMs, stages: window.qvStages }));
  } finally {
    await context.close();
    rmSync(profile, { recursive: true, force: true });
  }
}

const server = await serve(root);
const url = `http://127.0.0.1:${server.address().port}/` +
            (scene ? `?scene=${encodeURIComponent(scene)}` : "");
// Counted where the files are served, so the offline cache's own fetches count too.
const fetched = new Set();
server.on("request", (req) => {
  const path = new URL(req.url, "http://x").pathname;
  fetched.add(path.endsWith("/") ? path + "index.html" : path);
});
const times = [], stageRuns = [];
for (let i = 0; i < runs; ++i) {
  const { first, stages } = await firstFrame(url);
  times.push(first);
  stageRuns.push(stages);
}
server.close();

const kib = (n) => (n / 1024).toFixed(1).padStart(8);
let raw = 0, gz = 0;
console.log("file                       raw KiB   gzip KiB");
for (const path of [...fetched].sort()) {
  const name = path;
  const file = join(root, name);
  let bytes;
  try {
    if (!statSync(file).isFile()) continue;
    bytes = readFileSync(file);
  } catch {
    continue;  // asked for but not in the site (a favicon): nothing downloaded
  }
  const packed = gzipSync(bytes, { level: 9 }).length;
  raw += bytes.length;
  gz += packed;
  console.log(`${name.slice(1).padEnd(24)} ${kib(bytes.length)}   ${kib(packed)}`);
}
console.log(`${"all fetched".padEnd(24)} ${kib(raw)}   ${kib(gz)}`);
const medianOf = (values) => values.slice().sort((a, b) => a - b)[Math.floor(values.length / 2)];
// Each stage runs from the line before it (navigation for the first) to its own line; the last
// from the last line to the first frame. Medians of each, so they need not add up exactly.
console.log("start-up stage (median ms, from the line before)");
const lines = stageRuns[0].map((s) => s.text);
const stageSpans = [...lines, "first game frame"].map((text, i) => medianOf(stageRuns.map((stages, run) => {
  const at = (k) => (k < 0 ? 0 : k < stages.length ? stages[k].ms : times[run]);
  return at(i) - at(i - 1);
})));
[...lines, "first game frame"].forEach((text, i) =>
  console.log(`  ${("until \"" + text + "\"").padEnd(40)} ${stageSpans[i].toFixed(0).padStart(6)}`));
const median = medianOf(times);
times.sort((a, b) => a - b);
console.log(`first game frame after navigation: median ${median.toFixed(0)} ms over ${runs} runs ` +
            `(${times.map((t) => t.toFixed(0)).join(", ")})`);
