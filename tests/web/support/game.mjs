// The game inside the page, reached as a test reaches it: window.wildpath.drive (docs/driver.md)
// for what the game knows, and the screen positions of its controls for real touches.
import { evaluate } from "./browser.mjs";
import { fingerDown, fingerMove, fingersUp } from "./touch.mjs";

/// One driver line; the answer's JSON value (`ok` alone gives true). Throws on `err`.
export async function drive(cdp, line) {
  const answer = await evaluate(cdp, `window.wildpath.drive(${JSON.stringify(line)})`);
  if (answer === "ok") return true;
  if (answer.startsWith("ok ")) return JSON.parse(answer.slice(3));
  throw new Error(`${line}: ${answer}`);
}

/// Stops the page's own frames (true) or lets them run again (false): a test that holds them steps
/// the game itself, so what it waits for is counted in frames and a slow machine only takes longer.
export async function holdFrames(cdp, on) {
  await evaluate(cdp, `window.wildpath.hold(${on ? "true" : "false"})`);
}

/// With the page's frames held, steps CHUNK frames at a time until CHECK (an async function)
/// returns a truthy value, which it returns, for at most FRAMES frames; past them throws with what
/// DESCRIBE (an async function) says. A call of a few frames keeps each evaluation short however
/// slowly the machine draws them.
export async function stepUntilTrue(cdp, check, describe, frames = 600, chunk = 4) {
  for (let stepped = 0; ; stepped += chunk) {
    const value = await check();
    if (value) return value;
    if (stepped >= frames) throw new Error(`after ${stepped} frames: ${await describe()}`);
    await drive(cdp, `step ${chunk}`);
  }
}

/// With the page's frames held, steps until the driver line's answer satisfies TEST (a value to
/// equal, or a function), for at most FRAMES frames.
export async function stepUntil(cdp, line, test, frames = 600, chunk = 4) {
  const ok = typeof test === "function" ? test : (value) => JSON.stringify(value) === JSON.stringify(test);
  let last;
  await stepUntilTrue(
    cdp,
    async () => ok((last = await drive(cdp, line))),
    async () => `"${line}" still answers ${JSON.stringify(last)}`,
    frames,
    chunk,
  );
  return last;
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

/// With the page's frames held, a real finger on (X, Y) that rests for a few frames (and, given
/// UNTIL, until that driver line's answer passes the test, stepping frames), then lifts, with a
/// frame after it: a tap or a hold that the game sees whole however slowly it draws.
export async function press(cdp, x, y, until) {
  await fingerDown(cdp, x, y);
  try {
    await stepFrames(cdp, 3, 1);
    if (until) await stepUntil(cdp, until.line, until.test, 120, 1);
  } finally {
    await fingersUp(cdp);
  }
  await stepFrames(cdp, 1);
}

/// With the page's frames held, a real finger moved from FROM to TO in STEPS moves, one frame each,
/// then lifted.
export async function drag(cdp, [x0, y0], [x1, y1], steps = 12) {
  await fingerDown(cdp, x0, y0);
  try {
    await stepFrames(cdp, 1);
    for (let i = 1; i <= steps; ++i) {
      const t = i / steps;
      await fingerMove(cdp, x0 + (x1 - x0) * t, y0 + (y1 - y0) * t);
      await stepFrames(cdp, 1);
    }
  } finally {
    await fingersUp(cdp);
  }
  await stepFrames(cdp, 1);
}

/// With the page's frames held, closes the full-screen ad (the offline stand-in's interstitial)
/// once one shows.
export async function closeAd(cdp, frames = 600) {
  await stepUntil(cdp, "ads showing", (s) => s.fullScreen?.kind === "interstitial", frames);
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
