// The web build's two budgets, measured in Debian's headless Chromium on a phone's screen:
//   transfer      every byte the page and its service worker fetch on a first visit, served
//                 with gzip -9, the model pack (fetched after the first frame) included (target
//                 at most 1.5 MB, the models' share at most 700 KB)
//   first frame   navigation start to the game's "wildpath-first-frame" mark, the median of 5
//                 cold starts, each in a fresh profile (target at most 600 ms)
// One result line each; exits 1 when either is over its target.
//   node bench/web/page_bench.mjs [BUILD_WEB_DIR]     (default build/web)
// Needs tests/web/node_modules (npm ci in tests/web).
import { existsSync } from "node:fs";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { evaluate, launch, newProfile, phonePage, removeProfile, waitFor } from "../../tests/web/support/browser.mjs";
import { serve } from "../../tests/web/support/server.mjs";

const TRANSFER_KB = 1536;
const MODELS_KB = 700;
const FIRST_FRAME_MS = 600;
const COLD_STARTS = 5;

const root = resolve(dirname(fileURLToPath(import.meta.url)), "../..");
const site = resolve(process.argv[2] || join(root, "build/web"));
if (!existsSync(join(site, "index.html"))) {
  console.error(`page_bench: ${site} holds no web build (no index.html); build it first`);
  process.exit(2);
}

// One visit in a fresh profile; returns the first-frame mark's time in ms.
async function coldStart(url, whenStarted) {
  const profile = newProfile();
  const browser = await launch(profile);
  try {
    const { page, cdp } = await phonePage(browser);
    await page.goto(url, { waitUntil: "load" });
    await waitFor(cdp, `performance.getEntriesByName("wildpath-first-frame").length > 0`, 60000);
    const ms = await evaluate(cdp, `performance.getEntriesByName("wildpath-first-frame")[0].startTime`);
    if (whenStarted) await whenStarted(cdp);
    return ms;
  } finally {
    await browser.close();
    removeProfile(profile);
  }
}

const server = await serve(site);
let failed = false;
try {
  // The first visit also fills the offline copy: wait for it, so its fetches count too.
  await coldStart(server.url, async (cdp) => {
    await waitFor(cdp, "navigator.serviceWorker.controller !== null", 60000);
    await waitFor(cdp, `performance.getEntriesByName("wildpath-models").length > 0`, 60000);
  });
  const files = [...server.sent].sort((a, b) => b[1] - a[1]);
  const total = files.reduce((sum, [, bytes]) => sum + bytes, 0) / 1024;
  const models = files.filter(([path]) => path.endsWith("models.pack")).reduce((sum, [, bytes]) => sum + bytes, 0) / 1024;
  const over = total > TRANSFER_KB || models > MODELS_KB;
  failed ||= over;
  console.log(
    `web transfer: ${total.toFixed(1)} KB gzip -9 (target <= ${TRANSFER_KB} KB), the models ${models.toFixed(1)} KB ` +
      `(target <= ${MODELS_KB} KB) ${over ? "OVER" : "ok"}; ` +
      files.map(([path, bytes]) => `${path} ${(bytes / 1024).toFixed(1)}`).join(", "),
  );

  const times = [];
  for (let i = 0; i < COLD_STARTS; ++i) times.push(await coldStart(server.url));
  times.sort((a, b) => a - b);
  const median = times[Math.floor(times.length / 2)];
  const slow = median > FIRST_FRAME_MS;
  failed ||= slow;
  console.log(
    `web first frame: ${median.toFixed(0)} ms median of ${COLD_STARTS} cold starts (target <= ${FIRST_FRAME_MS} ms) ` +
      `${slow ? "OVER" : "ok"}; ${times.map((t) => t.toFixed(0)).join(" ")} ms`,
  );
} finally {
  await server.close();
}
process.exit(failed ? 1 : 0);
