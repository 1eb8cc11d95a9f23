// Debian's Chromium, headless, through puppeteer-core: a phone's browser for the tests and the
// benchmarks. WebGL 2 comes from SwiftShader.
import { mkdtempSync, readFileSync, readdirSync, rmSync } from "node:fs";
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

/// The budget of a wait on what the browser does in real time, outside the game's frames: a page
/// loaded and compiled, an event delivered, a download or a database write finished, a killed
/// process gone. Generous, since on two loaded cores a software GPU's frames take seconds of the
/// same cores; what the game does is waited for in its own frames instead (game.mjs).
export const REAL_TIME_MS = 180000;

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
    protocolTimeout: REAL_TIME_MS,
  });
}

// PID and every process it started, and theirs (from /proc): [{pid, started}].
function processTree(pid) {
  const children = new Map();
  for (const entry of readdirSync("/proc")) {
    const stat = readStat(entry);
    if (!stat) continue;
    if (!children.has(stat.ppid)) children.set(stat.ppid, []);
    children.get(stat.ppid).push(Number(entry));
  }
  const tree = [pid];
  for (let i = 0; i < tree.length; ++i) tree.push(...(children.get(tree[i]) ?? []));
  return tree.map((p) => ({ pid: p, started: readStat(p)?.started }));
}

// Whether the process of the tree still runs: not gone, not a zombie (which holds no files), and
// not another process that has taken its id since.
function running({ pid, started }) {
  const stat = readStat(pid);
  return stat !== null && stat.state !== "Z" && stat.started === started;
}

// A process's parent, state and start time from /proc/PID/stat, or null when there is none.
function readStat(pid) {
  if (!/^\d+$/.test(String(pid))) return null;
  let text;
  try {
    text = readFileSync(`/proc/${pid}/stat`, "utf8");
  } catch {
    return null;
  }
  const fields = text.slice(text.lastIndexOf(")") + 2).split(" ");  // from the third field on
  return { state: fields[0], ppid: Number(fields[1]), started: fields[19] };
}

/// Kills the browser by its process id (SIGKILL, as a phone's system ends an app) and waits until
/// it and every process it had started are gone, so that nothing of it still holds the profile
/// when the next browser opens it.
export async function killBrowser(browser, timeout = REAL_TIME_MS) {
  const main = browser.process();
  const pids = processTree(main.pid);
  const exited = new Promise((resolve) => main.once("exit", resolve));
  main.kill("SIGKILL");
  await exited;
  const end = Date.now() + timeout;
  for (;;) {
    const left = pids.filter(running).map((p) => p.pid);
    if (left.length === 0) return;
    if (Date.now() > end) throw new Error(`the killed browser's processes ${left.join(" ")} are still running`);
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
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

/// Waits until EXPRESSION is truthy in the page (polled without a gesture), or throws after TIMEOUT
/// ms: for what the browser does in real time, never for the game's own state.
export async function waitFor(cdp, expression, timeout = REAL_TIME_MS) {
  const end = Date.now() + timeout;
  for (;;) {
    const value = await evaluate(cdp, `(() => { try { return ${expression}; } catch { return false; } })()`);
    if (value) return value;
    if (Date.now() > end) throw new Error(`timed out waiting for ${expression}`);
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}
