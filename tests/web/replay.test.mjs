// SAVE REPLAY in the browser: a hunt in level 1 paused, the pause menu's button pressed, and the
// file the page downloads is a recording that `wildpath replay` plays to its end on the desktop
// (WILDPATH_REPLAYER names that program; without it the file's mark, version and length are read).
// Then WATCH AGAIN on the loss panel. The page's own frames are held from the start and the tests
// step the game through its driver: a software GPU on a loaded machine draws slowly, and every wait
// here is counted in the game's frames, never in seconds of the clock.
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { existsSync, mkdirSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, test } from "node:test";
import { PHONE, REAL_TIME_MS, evaluate, launch, newProfile, phonePage, removeProfile } from "./support/browser.mjs";
import { drive, pressWhenReady, stepFrames, stepUntil } from "./support/game.mjs";
import { serve } from "./support/server.mjs";
import { judgeShot } from "./support/shot_check.mjs";
import { SITE, openGame } from "./support/site.mjs";

const SHOTS = process.env.WILDPATH_WEB_SHOTS || join(tmpdir(), "wildpath-web-shots");

let server, profile, browser, page, cdp, downloads;
before(async () => {
  server = await serve(SITE);
  profile = newProfile();
  downloads = mkdtempSync(join(tmpdir(), "wildpath-downloads-"));
  browser = await launch(profile);
  ({ page, cdp } = await phonePage(browser));
  const session = await browser.target().createCDPSession();
  await session.send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: downloads });
  await openGame(page, cdp, server.url, { hold: true });
});
after(async () => {
  await browser?.close();
  await server?.close();
  removeProfile(profile);
  rmSync(downloads, { recursive: true, force: true });
});

// A full-screen ad, when one shows, closed or skipped as its kind allows.
async function dismissAd() {
  const { fullScreen } = await drive(cdp, "ads showing");
  if (fullScreen?.kind === "interstitial") await drive(cdp, "ads close");
  else if (fullScreen) await drive(cdp, "ads skip");
}

// The tab going to the background (HIDDEN) or coming back, as the page's listeners hear it; the
// frames stepped meanwhile go on, so what holds is the game's doing.
async function setTabHidden(hidden) {
  await evaluate(
    cdp,
    `(() => {
      Object.defineProperty(document, "hidden", { configurable: true, get: () => ${hidden} });
      Object.defineProperty(document, "visibilityState", { configurable: true, get: () => "${hidden ? "hidden" : "visible"}" });
      document.dispatchEvent(new Event("visibilitychange"));
    })()`,
  );
}

async function saveShot(name, regions) {
  // A frame or two drawn since the last change (a resize clears the canvas), as a player would see.
  await drive(cdp, "step 2");
  const png = Buffer.from(await page.screenshot({ type: "png" }));
  writeFileSync(join(SHOTS, name), png);
  assert.deepEqual(judgeShot(png, regions), [], `${name} (in ${SHOTS})`);
}

// The browser writes the download in real time.
async function waitForFile(dir, timeout = REAL_TIME_MS) {
  const end = Date.now() + timeout;
  for (;;) {
    const done = readdirSync(dir).filter((name) => !name.endsWith(".crdownload"));
    if (done.length) return join(dir, done[0]);
    if (Date.now() > end) throw new Error(`no download in ${dir}`);
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
}

test("the pause menu's SAVE REPLAY downloads the hunt as a file that replays", async () => {
  await stepUntil(cdp, "ads showing", (s) => s.fullScreen?.kind === "interstitial");
  await drive(cdp, "ads close");
  await stepUntil(cdp, "scene", "MainMenuLive");
  await dismissAd();
  await pressWhenReady(cdp, "Canvas/MainMenu/Play");
  await pressWhenReady(cdp, "Canvas/LevelSelection/ModeCard0/Open");
  await pressWhenReady(cdp, "Canvas/LevelSelection/Levels/Level1");
  await stepUntil(cdp, "scene", "GamePlayAnimals", 1200);
  await pressWhenReady(cdp, "Canvas/HUD/Objective/Start");
  await stepFrames(cdp, 120);
  await page.evaluate(() => window.wildpath.back());
  await stepUntil(cdp, "active Canvas/HUD/PausePanel/SaveReplay", true);
  await dismissAd();

  mkdirSync(SHOTS, { recursive: true });
  await saveShot("pause_save_replay.png", [[0.4, 0.55, 0.6, 0.68]]);
  // The help names only the keys the page gets: the browser keeps the F keys for itself. It fits
  // the phone's screen and a desktop browser's window alike.
  const help = await drive(cdp, "text Canvas/HUD/PausePanel/Controls");
  assert.match(help, /, Escape pause\.\n/);
  assert.doesNotMatch(help, /F11|F3|F12|full screen|screenshot/);
  assert.deepEqual(await drive(cdp, "ui check"), []);
  // isMobile and hasTouch as they were: a change of either reloads the page.
  await page.setViewport({ ...PHONE, width: 1280, height: 720, deviceScaleFactor: 1 });
  await stepUntil(cdp, "frame", (f) => f.width === 1280);
  await saveShot("pause_help_1280.png", [[0.3, 0.78, 0.7, 0.95]]);
  assert.deepEqual(await drive(cdp, "ui check"), []);
  await page.setViewport(PHONE);
  await stepUntil(cdp, "frame", (f) => f.width !== 1280);

  // The press is carried out by the next frame.
  await drive(cdp, "press Canvas/HUD/PausePanel/SaveReplay");
  await drive(cdp, "step 1");
  const file = await waitForFile(downloads);
  const bytes = readFileSync(file);
  assert.equal(bytes.subarray(0, 4).toString("latin1"), "WPRP");
  assert.equal(bytes.readUInt16LE(4), 4, "version 4");
  assert.equal(bytes.readUInt32LE(6), bytes.length, "the length the file says it has");

  const replayer = process.env.WILDPATH_REPLAYER;
  if (replayer && existsSync(replayer)) {
    const run = spawnSync(replayer, ["replay", file], { encoding: "utf8" });
    assert.equal(run.status, 0, `wildpath replay ${file}: ${run.stderr}`);
  }
});

test("WATCH AGAIN plays and sounds the hunt in the page, holds while the tab is hidden, and the back gesture leaves it, the store and the sound untouched", async () => {
  await drive(cdp, "press Canvas/HUD/PausePanel/Resume");
  await drive(cdp, "call gameManager.MissionFailed");
  await stepUntil(cdp, "active Canvas/HUD/GameOverPanel/WatchAgain", true);
  await stepUntil(cdp, "timescale", 0);
  await dismissAd();
  const store = await drive(cdp, "prefs dump");
  // The end's one-shots ring out first: what plays on behind the panel is its loops. They play in
  // the browser's audio in real time, so this wait is in seconds (and never fails: what it waits
  // for is checked below).
  let sound = await drive(cdp, "sound");
  for (let tries = 0; tries < 10; ++tries) {
    await new Promise((resolve) => setTimeout(resolve, 1000));
    await drive(cdp, "step 4");
    const now = await drive(cdp, "sound");
    if (JSON.stringify(now) === JSON.stringify(sound)) break;
    sound = now;
  }
  assert.equal(sound.watch, null);
  await drive(cdp, "press Canvas/HUD/GameOverPanel/WatchAgain");
  const watching = await stepUntil(cdp, "watch", (w) => w.watching && w.played >= 60);
  assert.equal(watching.scene, "GamePlayAnimals");
  // In a tab in the background the watch holds, its sound with it, and goes on when the tab is back.
  await stepUntil(cdp, "sound", (s) => s.watch?.playing > 0);
  await setTabHidden(true);
  const away = await stepUntil(cdp, "sound", (s) => s.watch?.playing === 0);
  assert.deepEqual(away.game, { playing: 0, held: true });
  const { played } = await drive(cdp, "watch");
  await stepFrames(cdp, 30);
  assert.equal((await drive(cdp, "watch")).played, played, "no frame of the watch played in the background");
  await setTabHidden(false);
  await stepUntil(cdp, "watch", (w) => w.played > played);
  await drive(cdp, "watch faster");
  // The game's sound held while the watch plays its own at its pace.
  const heard = await stepUntil(cdp, "sound", (s) => s.watch?.rate === 2);
  assert.equal(heard.device, sound.device);
  assert.deepEqual(heard.game, { playing: 0, held: true });
  assert.equal(heard.watch.rate, 2);

  // The watch bar at the top, and the hunt's HUD under it.
  await saveShot("watch_again.png", [[0.3, 0.01, 0.7, 0.09]]);

  await page.evaluate(() => window.wildpath.back());
  await stepUntil(cdp, "watch", { watching: false });
  assert.deepEqual(await drive(cdp, "sound"), sound, "the game's sound as it was");
  assert.equal(await drive(cdp, "active Canvas/HUD/GameOverPanel"), true);
  assert.deepEqual(await drive(cdp, "prefs dump"), store);
});
