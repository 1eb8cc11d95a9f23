// The game inside the page, reached as a test reaches it: window.wildpath.drive (docs/driver.md)
// for what the game knows, and the screen positions of its controls for real touches.
import { evaluate, waitFor } from "./browser.mjs";
import { fingerDown, fingersUp } from "./touch.mjs";

/// One driver line; the answer's JSON value (`ok` alone gives true). Throws on `err`.
export async function drive(cdp, line) {
  const answer = await evaluate(cdp, `window.wildpath.drive(${JSON.stringify(line)})`);
  if (answer === "ok") return true;
  if (answer.startsWith("ok ")) return JSON.parse(answer.slice(3));
  throw new Error(`${line}: ${answer}`);
}

/// Waits until the driver line's answer satisfies TEST (a value to equal, or a function).
export async function waitForGame(cdp, line, test, timeout = 30000) {
  const ok = typeof test === "function" ? test : (value) => JSON.stringify(value) === JSON.stringify(test);
  const end = Date.now() + timeout;
  let last;
  for (;;) {
    last = await drive(cdp, line);
    if (ok(last)) return last;
    if (Date.now() > end) throw new Error(`timed out: "${line}" still answers ${JSON.stringify(last)}`);
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
}

/// Stops the page's own frames (true) or lets them run again (false): a test that holds them steps
/// the game itself, so what it waits for is counted in frames and a slow machine only takes longer.
export async function holdFrames(cdp, on) {
  await evaluate(cdp, `window.wildpath.hold(${on ? "true" : "false"})`);
}

/// With the page's frames held, steps CHUNK frames at a time through the driver until the driver
/// line's answer satisfies TEST (a value to equal, or a function), for at most FRAMES frames. A
/// call of a few frames keeps each evaluation short however slowly the machine draws them.
export async function stepUntil(cdp, line, test, frames = 600, chunk = 4) {
  const ok = typeof test === "function" ? test : (value) => JSON.stringify(value) === JSON.stringify(test);
  let last;
  for (let stepped = 0; ; stepped += chunk) {
    last = await drive(cdp, line);
    if (ok(last)) return last;
    if (stepped >= frames) throw new Error(`after ${stepped} frames: "${line}" still answers ${JSON.stringify(last)}`);
    await drive(cdp, `step ${chunk}`);
  }
}

/// With the page's frames held, runs N frames, CHUNK at a time.
export async function stepFrames(cdp, n, chunk = 4) {
  for (let left = n; left > 0; left -= chunk) await drive(cdp, `step ${Math.min(chunk, left)}`);
}

/// With the page's frames held, presses PATH as soon as it takes a press (a panel may come up a few
/// frames before its buttons do), stepping frames meanwhile.
export async function pressWhenReady(cdp, path, frames = 600, chunk = 4) {
  for (let stepped = 0; ; stepped += chunk) {
    try {
      return await drive(cdp, `press ${path}`);
    } catch (e) {
      if (stepped >= frames) throw e;
    }
    await drive(cdp, `step ${chunk}`);
  }
}

/// A finger on (X, Y) that rests until the game has drawn a few frames with it down (and, given
/// UNTIL, until that driver line's answer passes the test), then lifts: a tap or a hold that a
/// slow machine's frames see whole.
export async function press(cdp, x, y, until) {
  const frame = async () => (await drive(cdp, "status")).frame;
  const from = await frame();
  await fingerDown(cdp, x, y);
  try {
    await waitForGame(cdp, "status", (s) => s.frame >= from + 3);
    if (until) await waitForGame(cdp, until.line, until.test, 10000);
  } finally {
    await fingersUp(cdp);
  }
}

/// Closes the full-screen ad (the offline stand-in's interstitial) once one shows.
export async function closeAd(cdp, timeout = 15000) {
  await waitForGame(cdp, "ads showing", (s) => s.fullScreen?.kind === "interstitial", timeout);
  await drive(cdp, "ads close");
}

/// The centre, in CSS pixels from the top left, of a UI widget laid out as the game lays it out
/// (anchors, offsets and sizes in reference pixels of a 1920 x 1080 screen, fitted inside the
/// screen). CHAIN lists the widget's layouts from the outermost: {anchor, offset, size, pivot}
/// (pivot defaults to the anchor, as the scenes' builder sets it), or "fill".
export function uiPoint(viewport, chain) {
  const scale = Math.min(viewport.width / 1920, viewport.height / 1080);
  let min = [0, 0], max = [viewport.width, viewport.height];  // y upward from the bottom
  for (const layout of chain) {
    if (layout === "fill") continue;
    const { anchor, offset = [0, 0], size, pivot = anchor } = layout;
    const next = [0, 1].map((k) => min[k] + anchor[k] * (max[k] - min[k]) + offset[k] * scale - pivot[k] * size[k] * scale);
    max = [0, 1].map((k) => next[k] + size[k] * scale);
    min = next;
  }
  return [(min[0] + max[0]) / 2, viewport.height - (min[1] + max[1]) / 2];
}

/// Waits for the page's first frame after a load.
export const whenReady = (cdp) => waitFor(cdp, "window.wildpath && window.wildpath.ready === true", 60000);
