// A player's first minute on a phone, by real touches: the splash's ad closed, PLAY tapped in the
// menu, the hunting season opened, level 1 chosen and started, a drag that turns the view and a
// finger on FIRE that fires; each stop's screenshot judged as the desktop's are. The page's own
// frames are held and the test steps the game through its driver, so every wait counts the game's
// frames: a software GPU on a loaded machine only makes the run slower. At the end the page's own
// frames are let go and must play on.
import assert from "node:assert/strict";
import { mkdirSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, test } from "node:test";
import { PHONE, launch, newProfile, phonePage, removeProfile, waitFor } from "./support/browser.mjs";
import { closeAd, drag, drive, holdFrames, press, stepFrames, stepUntil, uiPoint } from "./support/game.mjs";
import { serve } from "./support/server.mjs";
import { judgeShot } from "./support/shot_check.mjs";
import { SITE, openGame } from "./support/site.mjs";

const SHOTS = process.env.WILDPATH_WEB_SHOTS || join(tmpdir(), "wildpath-web-shots");

// Where the scenes put the controls a player taps (src/content/menu_scene.cpp, hud_builder.cpp).
const PLAY = [{ anchor: [0.5, 0.5], offset: [0, 60], size: [520, 130] }];
const OPEN_SEASON = [
  { anchor: [0.25, 0.55], size: [700, 560], pivot: [0.5, 0.5] },
  { anchor: [0.5, 0], offset: [0, 60], size: [360, 90] },
];
const LEVEL_1 = [
  { anchor: [0.72, 0.47], size: [900, 800], pivot: [0.5, 0.5] },
  { anchor: [0.5, 0.5], offset: [-320, 120], size: [140, 140] },
];
const START = [
  { anchor: [0.5, 0.5], size: [1000, 640] },
  { anchor: [0.5, 0], offset: [0, 80], size: [420, 110] },
];

let server, profile, browser, page, cdp;
before(async () => {
  mkdirSync(SHOTS, { recursive: true });
  server = await serve(SITE);
  profile = newProfile();
  browser = await launch(profile);
  ({ page, cdp } = await phonePage(browser));
  await openGame(page, cdp, server.url, { hold: true });
});
after(async () => {
  await browser?.close();
  await server?.close();
  removeProfile(profile);
});

// Saves the screen as NAME.png in the shots folder and judges it; REGIONS must show drawing.
async function screenshot(name, regions) {
  const png = Buffer.from(await page.screenshot({ type: "png" }));
  writeFileSync(join(SHOTS, `${name}.png`), png);
  assert.deepEqual(judgeShot(png, regions), [], `${name}.png (in ${SHOTS})`);
}

async function tapControl(chain, path) {
  await stepUntil(cdp, `active ${path}`, true);
  await stepFrames(cdp, 18);  // the menu's panels settle before a finger comes down
  const [x, y] = uiPoint(PHONE, chain);
  await press(cdp, x, y);
}

test("splash, menu, level 1, look and fire by touch", async () => {
  await closeAd(cdp);
  await stepUntil(cdp, "scene", "MainMenuLive");
  await drive(cdp, "ads close").catch(() => {});  // the menu's own interstitial, when one shows
  await screenshot("menu", [
    [0.3, 0.12, 0.7, 0.3],
    [0.36, 0.38, 0.64, 0.5],
  ]);

  await tapControl(PLAY, "Canvas/MainMenu/Play");
  await tapControl(OPEN_SEASON, "Canvas/LevelSelection/ModeCard0/Open");
  await tapControl(LEVEL_1, "Canvas/LevelSelection/Levels/Level1");
  await stepUntil(cdp, "scene", "GamePlayAnimals", 1200);
  await stepUntil(cdp, "active Canvas/HUD/Objective/Start", true);
  await stepFrames(cdp, 30);
  await screenshot("objective", [
    [0.35, 0.25, 0.65, 0.38],
    [0.38, 0.62, 0.62, 0.72],
  ]);
  await tapControl(START, "Canvas/HUD/Objective/Start");
  await stepUntil(cdp, "active Canvas/HUD/Objective", false);

  const yaw = await drive(cdp, "get FPSController.yaw");
  await drag(cdp, [0.45 * PHONE.width, 0.55 * PHONE.height], [0.65 * PHONE.width, 0.5 * PHONE.height]);
  await stepUntil(cdp, "get FPSController.yaw", (now) => Math.abs(now - yaw) > 2, 30);

  const rounds = await drive(cdp, "get Rifle.magazine");
  assert.ok(rounds > 0, `a loaded rifle (magazine ${rounds})`);
  // FIRE: the square in the top-right corner, held until a round is gone.
  await press(cdp, PHONE.width - 30, 30, { line: "get Rifle.magazine", test: (now) => now < rounds });
  await stepFrames(cdp, 30);
  await screenshot("play", [
    [0.07, 0.03, 0.16, 0.14],
    [0.88, 0.83, 0.98, 0.94],
  ]);

  // Let go, the page's own animation frames play the game on (their pace is the machine's, so the
  // wait is in real time, with waitFor's generous budget).
  const { frame } = await drive(cdp, "status");
  await holdFrames(cdp, false);
  await waitFor(cdp, `JSON.parse(window.wildpath.drive("status").slice(3)).frame >= ${frame + 5}`);
});
