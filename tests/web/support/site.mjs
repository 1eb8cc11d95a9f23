// The web build under test: its folder (WILDPATH_WEB, given by run.sh), served and opened in a
// phone's browser.
import { cpSync, existsSync, mkdtempSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { evaluate, waitFor } from "./browser.mjs";
import { holdFrames } from "./game.mjs";

export const SITE = process.env.WILDPATH_WEB;
if (!SITE || !existsSync(join(SITE, "index.html")))
  throw new Error(`WILDPATH_WEB must name a built web folder (with index.html); it is "${SITE ?? ""}"`);

/// A copy of the built folder that a test may change (a "new build").
export function copySite() {
  const dir = mkdtempSync(join(tmpdir(), "wildpath-site-"));
  cpSync(SITE, dir, { recursive: true });
  return dir;
}

/// Opens URL and waits for the game's first frame (loading and compiling run in real time, so the
/// wait is waitFor's generous one). With HOLD the page's own frames are held from then on and the
/// test steps the game itself (game.mjs).
export async function openGame(page, cdp, url, { hold = false } = {}) {
  await page.goto(url, { waitUntil: "load" });
  await waitFor(cdp, "window.wildpath && window.wildpath.ready === true");
  if (hold) await holdFrames(cdp, true);
}

/// The service worker controls the page and has filled its cache.
export async function waitForOfflineCopy(cdp) {
  await waitFor(cdp, "navigator.serviceWorker.controller !== null");
  return evaluate(cdp, "caches.keys()");
}
