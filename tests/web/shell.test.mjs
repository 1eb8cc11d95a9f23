// The page around the game on a phone: what it shows without WebGL 2, how it keeps gestures for
// the game, starts sound, goes full screen, keeps the back gesture in the game, shows notices, and
// plays offline after one visit. All of it is the page's and the browser's doing in real time (a
// tap's handlers, full screen, a load, the service worker's offline start), so each wait is
// waitFor's generous budget rather than a count of the game's frames.
import assert from "node:assert/strict";
import { readFileSync, rmSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { after, before, describe, test } from "node:test";
import { PHONE, evaluate, launch, newProfile, phonePage, removeProfile, waitFor } from "./support/browser.mjs";
import { serve } from "./support/server.mjs";
import { SITE, copySite, openGame, waitForOfflineCopy } from "./support/site.mjs";
import { tap } from "./support/touch.mjs";

const visible = (selector) =>
  `(() => { const e = document.querySelector(${JSON.stringify(selector)}); ` +
  `return !!e && getComputedStyle(e).display !== "none" && !e.hidden; })()`;

describe("on a phone", () => {
  let server, profile, browser, page, cdp;
  before(async () => {
    server = await serve(SITE);
    profile = newProfile();
    browser = await launch(profile);
    ({ page, cdp } = await phonePage(browser));
    // Every audio context the page makes, seen from outside the game's sound library.
    await page.evaluateOnNewDocument(() => {
      const Native = window.AudioContext;
      window.testAudioContexts = [];
      window.AudioContext = class extends Native {
        constructor(...args) {
          super(...args);
          window.testAudioContexts.push(this);
        }
      };
    });
    await openGame(page, cdp, server.url);
  });
  after(async () => {
    await browser?.close();
    await server?.close();
    removeProfile(profile);
  });

  test("the page keeps every gesture for the game", async () => {
    const fit = await evaluate(
      cdp,
      `(() => {
        const viewport = document.querySelector('meta[name="viewport"]').content;
        const style = getComputedStyle(document.getElementById("canvas"));
        const body = getComputedStyle(document.body);
        const menu = new MouseEvent("contextmenu", { bubbles: true, cancelable: true });
        document.getElementById("canvas").dispatchEvent(menu);
        return { viewport, touch: style.touchAction, select: body.userSelect,
                 overscroll: body.overscrollBehaviorY, menuCancelled: menu.defaultPrevented,
                 scrolls: document.scrollingElement.scrollHeight > innerHeight };
      })()`,
    );
    assert.match(fit.viewport, /user-scalable=no/);
    assert.match(fit.viewport, /maximum-scale=1\b/);
    assert.equal(fit.touch, "none");
    assert.equal(fit.select, "none");
    assert.equal(fit.overscroll, "none");
    assert.equal(fit.menuCancelled, true, "the long-press menu is cancelled");
    assert.equal(fit.scrolls, false, "nothing to scroll");
  });

  test("the canvas fills the screen and the loading panel is gone after the first frame", async () => {
    const box = await evaluate(cdp, `(({ x, y, width, height }) => [x, y, width, height])(canvas.getBoundingClientRect())`);
    assert.deepEqual(box, [0, 0, PHONE.width, PHONE.height]);
    assert.equal(await evaluate(cdp, visible("#loading")), false);
    assert.equal(await evaluate(cdp, `performance.getEntriesByName("wildpath-first-frame").length`), 1);
  });

  test("sound waits for a real tap, and the tap starts every audio context", async () => {
    const states = () => evaluate(cdp, "window.testAudioContexts.map((c) => c.state)");
    const before = await states();
    assert.ok(before.length > 0, "the game made an audio context");
    assert.ok(before.every((s) => s === "suspended"), `no gesture yet, yet ${before}`);
    await tap(cdp, 700, 200);
    await waitFor(cdp, `window.testAudioContexts.every((c) => c.state === "running")`);
  });

  test("the first tap makes the page full screen", async () => {
    // The tap above was the first one.
    await waitFor(cdp, "document.fullscreenElement === document.documentElement");
  });

  test("the back gesture is the game's back key and stays on the page", async () => {
    await evaluate(
      cdp,
      `(() => { const game = window.wildpath, back = game.back; window.testBacks = 0;
               game.back = function () { window.testBacks++; return back.apply(this, arguments); }; })()`,
    );
    const url = page.url();
    for (let i = 1; i <= 2; ++i) {
      await page.goBack();
      await waitFor(cdp, `window.testBacks === ${i}`);
      assert.equal(page.url(), url);
    }
    assert.equal(await evaluate(cdp, "window.wildpath.ready"), true, "the same page goes on");
  });

  test("a notice shows in a banner until the player dismisses it", async () => {
    await evaluate(cdp, `Module.wildpathNotice("Progress will not be kept in this browser.")`);
    await evaluate(cdp, `Module.wildpathNotice("Progress will not be kept in this browser.")`);
    assert.equal(await evaluate(cdp, visible("#notices")), true);
    assert.deepEqual(await evaluate(cdp, `[...document.querySelectorAll("#notices li")].map((li) => li.textContent)`), [
      "Progress will not be kept in this browser.",
    ]);
    const ok = JSON.parse(await evaluate(cdp, `JSON.stringify(document.querySelector("#notices button").getBoundingClientRect())`));
    await tap(cdp, ok.x + ok.width / 2, ok.y + ok.height / 2);
    await waitFor(cdp, `!${visible("#notices")}`);
  });

  test("a phone held upright is asked to turn, and the game runs on under the request", async () => {
    assert.equal(await evaluate(cdp, visible("#turn")), false);
    await page.setViewport({ ...PHONE, width: PHONE.height, height: PHONE.width, isLandscape: false });
    await waitFor(cdp, visible("#turn"));
    assert.match(await evaluate(cdp, `document.getElementById("turn").textContent`), /Turn your phone sideways/);
    const frames = `new Promise((done) => { let n = 0; const f = () => (++n === 5 ? done(n) : requestAnimationFrame(f)); requestAnimationFrame(f); })`;
    assert.equal(await evaluate(cdp, frames), 5);
    await page.setViewport(PHONE);
    await waitFor(cdp, `!${visible("#turn")}`);
  });

  test("the manifest installs a landscape full-screen game with icons from 48 to 512 px", async () => {
    const manifest = JSON.parse(readFileSync(join(SITE, "manifest.webmanifest"), "utf8"));
    assert.equal(manifest.name, "Wildpath");
    assert.equal(manifest.display, "fullscreen");
    assert.equal(manifest.orientation, "landscape");
    assert.equal(manifest.start_url, ".");
    const sizes = await evaluate(
      cdp,
      `Promise.all(${JSON.stringify(manifest.icons)}.map((icon) => new Promise((done) => {
         const image = new Image();
         image.onload = () => done([icon.sizes, image.naturalWidth + "x" + image.naturalHeight]);
         image.onerror = () => done([icon.sizes, "unreadable"]);
         image.src = icon.src;
       })))`,
    );
    for (const [stated, actual] of sizes) assert.equal(actual, stated);
    const widths = sizes.map(([stated]) => parseInt(stated, 10));
    assert.equal(Math.min(...widths), 48);
    assert.equal(Math.max(...widths), 512);
  });
});

test("without WebGL 2 the page says so in words, and only that", async () => {
  const server = await serve(SITE);
  const profile = newProfile();
  const browser = await launch(profile, ["--disable-webgl2"]);
  try {
    const { page, cdp } = await phonePage(browser);
    await page.goto(server.url, { waitUntil: "load" });
    // The game's own context is the test: the panel comes once the game has tried to make it.
    await waitFor(cdp, visible("#unsupported"));
    assert.match(await evaluate(cdp, `document.getElementById("unsupported").innerText`), /needs a browser with WebGL 2/);
    assert.equal(await evaluate(cdp, visible("#loading")), false);
    // The failed start that follows adds no second panel over it, and no frame is drawn.
    assert.equal(await evaluate(cdp, visible("#failed")), false);
    assert.equal(await evaluate(cdp, "window.wildpath.ready"), false);
  } finally {
    await browser.close();
    await server.close();
    removeProfile(profile);
  }
});

test("a game that cannot load says so instead of loading for ever", async (t) => {
  for (const missing of ["wildpath.js", "wildpath.wasm"]) {
    await t.test(`without ${missing}`, async () => {
      const dir = copySite();
      rmSync(join(dir, missing));
      const server = await serve(dir);
      const profile = newProfile();
      const browser = await launch(profile);
      try {
        const { page, cdp } = await phonePage(browser);
        await page.goto(server.url, { waitUntil: "load" });
        await waitFor(cdp, visible("#failed"));
        assert.match(await evaluate(cdp, `document.getElementById("failed").innerText`), /could not start/);
        assert.equal(await evaluate(cdp, visible("#loading")), false);
      } finally {
        await browser.close();
        await server.close();
        removeProfile(profile);
        rmSync(dir, { recursive: true, force: true });
      }
    });
  }
});

test("a host that serves the wasm with another type still starts the game", async () => {
  // Streaming compilation takes application/wasm only; the page then compiles the whole file.
  const server = await serve(SITE, 0, { ".wasm": "application/octet-stream" });
  const profile = newProfile();
  const browser = await launch(profile);
  try {
    const { page, cdp } = await phonePage(browser);
    await page.goto(server.url, { waitUntil: "load" });
    await waitFor(cdp, "window.wildpath.ready");
    assert.equal(await evaluate(cdp, visible("#failed")), false);
    assert.equal(await evaluate(cdp, visible("#loading")), false);
  } finally {
    await browser.close();
    await server.close();
    removeProfile(profile);
  }
});

describe("offline", () => {
  test("after one visit the game starts with no network, and a new build replaces the cache", async () => {
    const dir = copySite();
    const profile = newProfile();
    let server = await serve(dir);
    const browser = await launch(profile);
    try {
      const { page, cdp } = await phonePage(browser);
      await openGame(page, cdp, server.url);
      const [first] = await waitForOfflineCopy(cdp);
      assert.match(first, /^wildpath-/);

      const { port } = new URL(server.url);
      await server.close();
      await openGame(page, cdp, server.url);
      assert.equal(await evaluate(cdp, "window.wildpath.ready"), true, "started from the cache alone");

      // A new build: a changed page and, as the build writes it, a worker with a new cache name.
      writeFileSync(join(dir, "shell.js"), readFileSync(join(dir, "shell.js"), "utf8") + "\nwindow.testNewBuild = true;\n");
      const worker = readFileSync(join(dir, "sw.js"), "utf8").replace(first, "wildpath-testnewbuild");
      writeFileSync(join(dir, "sw.js"), worker);
      server = await serve(dir, Number(port));
      await openGame(page, cdp, server.url);
      await waitFor(cdp, `caches.keys().then((k) => k.join() === "wildpath-testnewbuild")`);
      await openGame(page, cdp, server.url);
      assert.equal(await evaluate(cdp, "window.testNewBuild === true"), true, "the new build runs");
    } finally {
      await browser.close();
      await server.close();
      removeProfile(profile);
      rmSync(dir, { recursive: true, force: true });
    }
  });
});
