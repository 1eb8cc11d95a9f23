// Debian's Chromium, headless, through puppeteer-core: a phone's browser for the tests and the
// benchmarks. WebGL 2 comes from SwiftShader.
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import puppeteer from "puppeteer-core";

export const CHROMIUM = process.env.CHROMIUM || "/usr/bin/chromium";

/// A landscape phone: 844 x 390 CSS pixels at three device pixels each, touch only.
export const PHONE = { width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: true };

const FLAGS = [
  "--headless=new",
  "--use-angle=swiftshader",
  "--enable-unsafe-swiftshader",
  "--disable-background-networking",
  "--disable-component-update",
  "--disable-sync",
  "--no-first-run",
  "--disable-quic",
  // A phone's rule for sound: nothing until the page has had a real gesture. (Headless Chromium
  // would otherwise start every audio context at once, and a page that needs the gesture would
  // pass unseen.)
  "--autoplay-policy=document-user-activation-required",
];

/// A fresh profile folder; remove it with removeProfile().
export function newProfile() {
  return mkdtempSync(join(tmpdir(), "wildpath-chromium-"));
}

export function removeProfile(dir) {
  rmSync(dir, { recursive: true, force: true });
}

/// Starts Chromium on PROFILE (a folder kept between launches when given) with EXTRA flags.
export function launch(profile, extra = []) {
  const args = [...FLAGS, ...extra];
  // The sandbox cannot start as root; everywhere else it stays on.
  if (process.getuid?.() === 0) args.push("--no-sandbox");
  return puppeteer.launch({
    executablePath: CHROMIUM,
    headless: false,  // --headless=new is among the flags
    userDataDir: profile,
    args,
    defaultViewport: null,
    protocolTimeout: 120000,
  });
}

/// A page with the phone's screen and a DevTools session for gesture-free evaluation and touches.
export async function phonePage(browser, viewport = PHONE) {
  const page = (await browser.pages())[0] || (await browser.newPage());
  await page.setViewport(viewport);
  const cdp = await page.createCDPSession();
  return { page, cdp };
}

/// Evaluates EXPRESSION in the page without a user gesture (page.evaluate would grant one, and
/// a page that only works after a gesture would pass unseen).
export async function evaluate(cdp, expression) {
  const { result, exceptionDetails } = await cdp.send("Runtime.evaluate", {
    expression,
    awaitPromise: true,
    returnByValue: true,
    userGesture: false,
  });
  if (exceptionDetails) throw new Error(`${expression}: ${exceptionDetails.exception?.description || exceptionDetails.text}`);
  return result.value;
}

/// Waits until EXPRESSION is truthy in the page (polled without a gesture), or throws after TIMEOUT ms.
export async function waitFor(cdp, expression, timeout = 30000) {
  const end = Date.now() + timeout;
  for (;;) {
    const value = await evaluate(cdp, `(() => { try { return ${expression}; } catch { return false; } })()`);
    if (value) return value;
    if (Date.now() > end) throw new Error(`timed out waiting for ${expression}`);
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}
