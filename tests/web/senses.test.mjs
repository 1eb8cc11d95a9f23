// The phone's own senses in the page: the gyro aim turns the view by the device's turn (DevTools'
// orientation override stands in for the phone), as the setting says, and a shot and a hit buzz
// through navigator.vibrate (recorded here) while vibration is on. The page's own frames are held
// and the test steps the game through its driver, so what the game does is counted in its frames;
// only a reading's way from DevTools to the page is waited for in real time.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { evaluate, launch, newProfile, phonePage, removeProfile, waitFor } from "./support/browser.mjs";
import { drive, stepFrames, stepUntil, stepUntilTrue } from "./support/game.mjs";
import { serve } from "./support/server.mjs";
import { SITE, openGame } from "./support/site.mjs";

let server, profile, browser, page, cdp;
before(async () => {
  server = await serve(SITE);
  profile = newProfile();
  browser = await launch(profile);
  ({ page, cdp } = await phonePage(browser));
  // Every vibration the game asks for, kept for the test to read.
  await page.evaluateOnNewDocument(() => {
    window.vibrations = [];
    Object.defineProperty(Navigator.prototype, "vibrate", {
      configurable: true,
      value: (pattern) => {
        window.vibrations.push(pattern);
        return true;
      },
    });
  });
  await openGame(page, cdp, server.url, { hold: true });
  // The last device orientation the page heard, to know when a reading has arrived (a listener
  // added before the page has loaded hears none in headless Chromium).
  await evaluate(cdp, `window.addEventListener("deviceorientation", (e) => (window.lastAlpha = e.alpha))`);
  for (const line of ["prefs set Level Number 1", "load GamePlayAnimals", "call gameManager.GameStart"])
    await drive(cdp, line);
  await stepUntil(cdp, "active Canvas/HUD/Objective", false);
});
after(async () => {
  await browser?.close();
  await server?.close();
  removeProfile(profile);
});

// The device held upright in the screen's orientation, turned by ALPHA about the earth's up.
async function orient(alpha) {
  const angle = await evaluate(cdp, "screen.orientation ? screen.orientation.angle : 0");
  const upright = { 0: [90, 0], 90: [0, -90], 180: [-90, 0], 270: [0, 90] }[angle];
  assert.ok(upright, `a screen angle of 0, 90, 180 or 270 (${angle})`);
  await cdp.send("DeviceOrientation.setDeviceOrientationOverride", { alpha, beta: upright[0], gamma: upright[1] });
  // The reading reaches the page in real time; the game's listener hears it with the test's, and
  // the next frame hands it to the game.
  await waitFor(cdp, `Math.abs(window.lastAlpha - ${alpha}) < 1e-6`);
  await stepFrames(cdp, 2);
}

const yaw = () => drive(cdp, "get FPSController.yaw");

test("the gyro aim turns the view as far as the phone turns, in the scope or always", async () => {
  await orient(40);
  let before = await yaw();
  await orient(30);  // off by default: the phone turns alone
  assert.equal(await yaw(), before);

  await drive(cdp, "prefs set Gyro Aim 2");
  await stepFrames(cdp, 2);  // the game starts listening
  await orient(40);  // the first reading is where the turns are measured from
  before = await yaw();
  await orient(30);  // ten degrees to the right
  const turned = await stepUntil(cdp, "get FPSController.yaw", (now) => Math.abs(now - before - 10) < 0.5, 60);
  assert.ok(Math.abs(turned - before - 10) < 0.5, `turned ${turned - before} degrees`);

  // In the scope only: unzoomed the phone turns alone, zoomed the view follows.
  await drive(cdp, "prefs set Gyro Aim 1");
  await drive(cdp, "prefs set Gyro Sensitivity 50");
  await stepFrames(cdp, 2);
  before = await yaw();
  await orient(20);
  assert.ok(Math.abs((await yaw()) - before) < 1e-3, "unzoomed, the view stays");
  await drive(cdp, "call GunHolder.ZoomLevel 1.5");
  await stepFrames(cdp, 2);
  before = await yaw();
  await orient(10);  // ten degrees more, at half the sensitivity
  await stepUntil(cdp, "get FPSController.yaw", (now) => Math.abs(now - before - 5) < 0.5, 60);
  await drive(cdp, "call GunHolder.ZoomLevel 0");
});

test("a shot and a hit buzz while vibration is on", async () => {
  const buzzes = () => evaluate(cdp, "window.vibrations.slice()");
  const count = (await buzzes()).length;
  // Two seconds into the hunt: a shot a few frames after the start missed the stag.
  await stepFrames(cdp, 120);
  await drive(cdp, "aim Stag head");
  await drive(cdp, "call GunHolder.Fire");
  const felt = await stepUntilTrue(
    cdp,
    async () => {
      const now = (await buzzes()).slice(count);
      return now.includes(25) && now.includes(60) ? now : null;
    },
    async () => `the page was asked to vibrate ${JSON.stringify(await buzzes())}`,
  );
  assert.deepEqual(felt, [25, 60], "one buzz for the shot, a longer one for the hit");

  await drive(cdp, "prefs set Vibration 0");
  const before = (await buzzes()).length;
  // Fired again as soon as the bolt has cycled: the magazine shows the shot was taken.
  const rounds = await stepUntil(cdp, "get Rifle.magazine", (n) => n > 0);
  await stepUntilTrue(
    cdp,
    async () => (await drive(cdp, "call GunHolder.Fire"), (await drive(cdp, "get Rifle.magazine")) < rounds),
    async () => `the rifle never fired again (magazine ${await drive(cdp, "get Rifle.magazine")})`,
  );
  await stepFrames(cdp, 60);
  assert.equal((await buzzes()).length, before, "no buzz with vibration off");
});
