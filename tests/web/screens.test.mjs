// Every screen on a phone (844 x 390 CSS pixels at 3, touch only), walked inside the page as
// tests/e2e/ui_walk/walk.txt walks it, each judged by `ui check` with the page's own pixel ratio
// and touch screen: no fault, no control nearer another than a finger, no text below 12 CSS
// pixels. A screenshot of each named state goes to the shots folder, to be looked at. The walk
// stops where the page would spend minutes playing hunts out on a software renderer (the win, a
// time-out, the winter hunt): e2e_ui_walk judges those states at this phone's size natively.
import assert from "node:assert/strict";
import { mkdirSync, readFileSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, test } from "node:test";
import { launch, newProfile, phonePage, removeProfile } from "./support/browser.mjs";
import { serve } from "./support/server.mjs";
import { SITE, openGame } from "./support/site.mjs";

const SHOTS = process.env.WILDPATH_WEB_SHOTS || join(tmpdir(), "wildpath-web-shots");
const WALK = new URL("../e2e/ui_walk/walk.txt", import.meta.url);
const LAST_STATE_WALKED = "in-level settings: access";

let server, profile, browser, page, cdp;
before(async () => {
  server = await serve(SITE);
  profile = newProfile();
  browser = await launch(profile);
  ({ page, cdp } = await phonePage(browser));
  await openGame(page, cdp, server.url);
});
after(async () => {
  await browser?.close();
  await server?.close();
  removeProfile(profile);
});

test("every screen is clean on a phone, judged with the page's own screen", { timeout: 1200000 }, async () => {
  mkdirSync(SHOTS, { recursive: true });
  // The walk steps the frames itself, at the driver's fixed frame time.
  await page.evaluate(() => window.wildpath.hold(true));
  let state = "start";
  const faults = [];
  const drive = (line) => page.evaluate((l) => window.wildpath.drive(l), line);
  for (let line of readFileSync(WALK, "utf8").split("\n")) {
    if (line.startsWith("# ")) {
      if (state === LAST_STATE_WALKED) break;
      state = line.slice(2);
    }
    // A long run in short ones: the software renderer draws each frame slowly.
    const run = line.match(/^run ([0-9.]+)$/);
    for (let left = run ? Number(run[1]) : 0; left > 2; left -= 2) {
      assert.match(await drive("run 2"), /^ok/, `${state}: ${line}`);
      line = `run ${left - 2}`;
    }
    const answer = await drive(line);
    assert.ok(answer.startsWith("ok"), `${state}: ${line} -> ${answer}`);
    if (line !== "ui check") continue;
    if (answer !== "ok []") faults.push(`${state}: ${answer}`);
    // A frame drawn first: the picture of the state just judged.
    await drive("step 1");
    const name = "phone_" + state.replace(/[^a-z0-9]+/gi, "_") + ".png";
    writeFileSync(join(SHOTS, name), Buffer.from(await page.screenshot({ type: "png" })));
  }
  assert.deepEqual(faults, []);
});
