// A phone with a notch held sideways: the page keeps the game inside the screen's safe area (the
// notch on the left, the rounded corners and the home bar's strip), so no control lies under the
// notch, and a real finger lands on the control drawn under it.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { PHONE, evaluate, launch, newProfile, phonePage, removeProfile } from "./support/browser.mjs";
import { closeAd, drive, press, stepFrames, stepUntil, uiPoint } from "./support/game.mjs";
import { serve } from "./support/server.mjs";
import { SITE, openGame } from "./support/site.mjs";

// What a notched phone of 844 x 390 CSS pixels reports held with its notch on the left.
const INSETS = { top: 0, left: 47, bottom: 21, right: 47 };
const SAFE = { width: PHONE.width - INSETS.left - INSETS.right, height: PHONE.height - INSETS.top - INSETS.bottom };
const PLAY = [{ anchor: [0.5, 0.5], offset: [0, 60], size: [520, 130] }];

let server, profile, browser, page, cdp;
before(async () => {
  server = await serve(SITE);
  profile = newProfile();
  browser = await launch(profile);
  ({ page, cdp } = await phonePage(browser));
  await cdp.send("Emulation.setSafeAreaInsetsOverride", { insets: INSETS });
  await openGame(page, cdp, server.url, { hold: true });
});
after(async () => {
  await browser?.close();
  await server?.close();
  removeProfile(profile);
});

test("the game keeps to the safe area and a finger lands where a control is drawn", async () => {
  const canvas = await evaluate(
    cdp,
    `(() => { const r = document.getElementById("canvas").getBoundingClientRect();
              return [r.left, r.top, r.width, r.height]; })()`,
  );
  assert.deepEqual(canvas, [INSETS.left, INSETS.top, SAFE.width, SAFE.height]);
  const frame = await drive(cdp, "frame");
  // The game draws the safe area alone, at the page's pixel ratio (which it may cap).
  const ratio = frame.width / SAFE.width;
  assert.ok(Math.abs(frame.height - SAFE.height * ratio) <= 1, JSON.stringify(frame));

  await closeAd(cdp);
  await stepUntil(cdp, "scene", "MainMenuLive");
  await drive(cdp, "ads close").catch(() => {});
  await stepUntil(cdp, "active Canvas/MainMenu/Play", true);
  await stepFrames(cdp, 18);
  // Near PLAY's right end: a finger measured from the page's corner rather than the game's would
  // land the notch's width further right, past it.
  const [x, y] = uiPoint(SAFE, PLAY);
  const halfWidth = (520 / 2) * Math.min(SAFE.width / 1920, SAFE.height / 1080);
  await press(cdp, INSETS.left + x + halfWidth - 10, INSETS.top + y);
  await stepUntil(cdp, "active Canvas/LevelSelection", true, 120);
});
