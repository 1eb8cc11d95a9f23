// Real touches through DevTools (Input.dispatchTouchEvent): the browser makes touchstart, touchmove
// and touchend, and the pointer events, exactly as a finger on a phone's screen does. Points are
// CSS pixels from the top-left corner.

const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

function point(x, y, id) {
  return { x, y, id, radiusX: 4, radiusY: 4, force: 1 };
}

/// A finger down at (X, Y).
export function fingerDown(cdp, x, y, id = 1) {
  return cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [point(x, y, id)] });
}

/// Every finger lifted.
export function fingersUp(cdp) {
  return cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
}

/// A finger down at (X, Y), resting HOLD ms, then lifted.
export async function tap(cdp, x, y, hold = 80, id = 1) {
  await fingerDown(cdp, x, y, id);
  await pause(hold);
  await fingersUp(cdp);
}

/// The finger ID moved to (X, Y).
export function fingerMove(cdp, x, y, id = 1) {
  return cdp.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: [point(x, y, id)] });
}
