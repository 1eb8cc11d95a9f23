// The player's progress in the browser (docs/web.md, the browser store): a payout is kept across a
// reload and across the browser killed as soon as the write is in, and a damaged stored text is
// moved aside while the game starts fresh. The page's own frames are held and the test steps the
// game through its driver, so what the game does is counted in its frames; what the browser does
// on its own (a page loaded, a write committed to IndexedDB, a killed browser gone) is waited for
// in real time, with a generous budget.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";
import { PHONE, evaluate, killBrowser, launch, newProfile, phonePage, removeProfile, waitFor } from "./support/browser.mjs";
import { closeAd, drive, press, stepFrames, stepUntil, uiPoint } from "./support/game.mjs";
import { serve } from "./support/server.mjs";
import { SITE, openGame } from "./support/site.mjs";

const FRESH_CASH = 500;
const VIDEO_REWARD = 250;
const WATCH_VIDEO = [{ anchor: [0.5, 0.5], offset: [0, -240], size: [520, 100] }];

let server;
before(async () => {
  server = await serve(SITE);
});
after(() => server?.close());

// The game in a browser on PROFILE, started, its frames held.
async function openMenu(profile) {
  const browser = await launch(profile);
  const { page, cdp } = await phonePage(browser);
  await openGame(page, cdp, server.url, { hold: true });
  return { browser, page, cdp };
}

// In the menu with the splash's ad closed.
async function toMenu(cdp) {
  await closeAd(cdp);
  await stepUntil(cdp, "scene", "MainMenuLive");
}

// The store reads the browser's copies before the game starts; a build without it keeps nothing.
async function keepsProgress(cdp) {
  return evaluate(cdp, `typeof Module.wildpathStore === "object" && Module.wildpathStore !== null`);
}

// A rewarded video watched from the menu by a real tap: the payout is written at once.
async function earnVideoReward(cdp) {
  const cash = await drive(cdp, "prefs get Cash");
  await stepUntil(cdp, "active Canvas/MainMenu/VideoAd", true);
  await drive(cdp, "ads close").catch(() => {});  // the menu's interstitial, when one shows
  // The tap lands on the menu once a frame has been drawn with no full-screen ad over it.
  await stepUntil(cdp, "ads showing", (s) => s.fullScreen === null);
  await stepFrames(cdp, 1);
  const [x, y] = uiPoint(PHONE, WATCH_VIDEO);
  await press(cdp, x, y);
  await stepUntil(cdp, "ads showing", (s) => s.fullScreen?.kind === "video");
  await drive(cdp, "ads finish");
  await stepUntil(cdp, "prefs get Cash", cash + VIDEO_REWARD);
  return cash + VIDEO_REWARD;
}

// The cash in the store's IndexedDB copy, as a new connection reads it: a read made after the
// game's write sees it only once the write has been committed.
const INDEXED_CASH = `new Promise((done) => {
    const open = indexedDB.open("wildpath", 1);
    open.onerror = () => done(null);
    open.onsuccess = () => {
      const db = open.result;
      try {
        const read = db.transaction("store", "readonly").objectStore("store").get("current");
        read.onsuccess = () => done(typeof read.result === "string" ? JSON.parse(read.result).values.Cash : null);
        read.onerror = () => done(null);
      } catch {
        done(null);
      } finally {
        db.close();
      }
    };
  })`;

describe("progress in the browser", () => {
  test("a payout survives a reload, and the browser killed as soon as the write is in", async (t) => {
    const profile = newProfile();
    let { browser, page, cdp } = await openMenu(profile);
    try {
      if (!(await keepsProgress(cdp))) return t.skip("this build keeps its store in memory");
      await toMenu(cdp);
      const cash = await earnVideoReward(cdp);

      await openGame(page, cdp, server.url, { hold: true });
      assert.equal(await drive(cdp, "prefs get Cash"), cash, "after a reload");

      await toMenu(cdp);
      const more = await earnVideoReward(cdp);
      // Killed the moment the payout is committed to IndexedDB (the copy a killed browser keeps;
      // local storage may lose it), with no time given to write anything further.
      await waitFor(cdp, `(${INDEXED_CASH}).then((cash) => cash === ${more})`);
      await killBrowser(browser);
      ({ browser, page, cdp } = await openMenu(profile));
      const read = await evaluate(cdp, `Module.wildpathStore.indexed !== null`);
      assert.ok(read, "the IndexedDB copy was read at the start after the kill");
      assert.equal(await drive(cdp, "prefs get Cash"), more, "after the browser was killed");
    } finally {
      await browser.close().catch(() => {});
      removeProfile(profile);
    }
  });

  test("a damaged stored text is moved aside and the game starts fresh", async (t) => {
    const profile = newProfile();
    const { browser, page, cdp } = await openMenu(profile);
    try {
      if (!(await keepsProgress(cdp))) return t.skip("this build keeps its store in memory");
      const damaged = `{"format":1,"generation":7,"values":{"Cash":9999`;
      // Both copies cut short (local storage and the IndexedDB record), as a crash mid-write might.
      await evaluate(
        cdp,
        `new Promise((done, fail) => {
           localStorage.setItem("wildpath.store", ${JSON.stringify(damaged)});
           const open = indexedDB.open("wildpath", 1);
           open.onupgradeneeded = () => open.result.createObjectStore("store");
           open.onerror = () => fail(open.error);
           open.onsuccess = () => {
             const tx = open.result.transaction("store", "readwrite");
             tx.objectStore("store").put(${JSON.stringify(damaged)}, "current");
             tx.oncomplete = () => { open.result.close(); done(true); };
             tx.onerror = () => fail(tx.error);
           };
         })`,
      );
      await openGame(page, cdp, server.url, { hold: true });
      await toMenu(cdp);
      assert.equal(await drive(cdp, "prefs get Cash"), FRESH_CASH, "a fresh start");
      const aside = await evaluate(
        cdp,
        `Object.keys(localStorage).filter((k) => k.startsWith("wildpath.store.damaged-")).map((k) => localStorage.getItem(k))`,
      );
      assert.deepEqual(aside, [damaged], "the damaged text is kept under another key");
    } finally {
      await browser.close();
      removeProfile(profile);
    }
  });
});
