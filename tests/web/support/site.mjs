// The web build under test: its folder (WILDPATH_WEB, given by run.sh), served and opened in a
// phone's browser.
import { cpSync, existsSync, mkdtempSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { evaluate, waitFor } from "./browser.mjs";

export const SITE = process.env.WILDPATH_WEB;
if (!SITE || !existsSync(join(SITE, "index.html")))
  throw new Error(`WILDPATH_WEB must name a built web folder (with index.html); it is "${SITE ?? ""}"`);

/// A copy of the built folder that a test may change (a "new build").
export function copySite() {
  const dir = mkdtempSync(join(tmpdir(), "wildpath-site-"));
  cpSync(SITE, dir, { recursive: true });
  return dir;
}

/// Opens URL and waits for the game's first frame.
export async function openGame(page, cdp, url) {
  await page.goto(url, { waitUntil: "load" });
  await waitFor(cdp, "window.wildpath && window.wildpath.ready === true", 60000);
}

/// The service worker controls the page and has filled its cache.
export async function waitForOfflineCopy(cdp) {
  await waitFor(cdp, "navigator.serviceWorker.controller !== null", 60000);
  return evaluate(cdp, "caches.keys()");
}
