"use strict";
// The page around the game: loads wildpath.js and compiles wildpath.wasm at once, fits the page to
// a phone (no scrolling, zooming, selecting or long-press menu; full screen and landscape on the
// first tap), starts sound on a real gesture (and asks for the device's orientation in one, where a
// browser wants that and the gyro aim is on) and turns the back gesture into the game's back key.
// Once the first frame is drawn it hides the loading panel and registers the service worker.

// wildpath.js is not modularized: it reads this global before it runs.
var Module;

(function () {
  const byId = (id) => document.getElementById(id);

  // The wasm is fetched (index.html asked for it first thing) and compiled while wildpath.js
  // loads; the game instantiates it through Module.instantiateWasm.
  function compileGame() {
    return fetch("wildpath.wasm", { credentials: "same-origin" }).then((response) => {
      if (!response.ok) throw new Error(`wildpath.wasm: ${response.status} ${response.statusText}`);
      const whole = (r) => r.arrayBuffer().then((bytes) => WebAssembly.compile(bytes));
      if (typeof WebAssembly.compileStreaming !== "function") return whole(response);
      // A host that serves .wasm with another type than application/wasm defeats streaming only.
      const copy = response.clone();
      return WebAssembly.compileStreaming(response).catch(() => whole(copy));
    });
  }

  let stopped = false;  // the game could not start: nothing waits for its first frame
  // The first reason stays: the failure a missing WebGL 2 leads to says less than its panel.
  function showPanel(id, reason) {
    if (stopped) return;
    stopped = true;
    byId("loading").hidden = true;
    byId(id).hidden = false;
    if (reason) byId("failed-reason").textContent = reason;
  }

  // Touch gestures belong to the game's controls, never to the page.
  function keepGesturesForTheGame() {
    const stop = (event) => event.preventDefault();
    document.addEventListener("contextmenu", stop);
    document.addEventListener("touchmove", stop, { passive: false });
    document.addEventListener("gesturestart", stop);
    document.addEventListener("dblclick", stop);
  }

  // The game's sound library keeps its AudioContext to itself, so every context made on this page
  // is recorded here, before wildpath.js runs, for the gesture handler to resume.
  const audioContexts = [];
  function recordAudioContexts() {
    for (const name of ["AudioContext", "webkitAudioContext"]) {
      const Native = window[name];
      if (typeof Native !== "function") continue;
      window[name] = class extends Native {
        constructor(...args) {
          super(...args);
          audioContexts.push(this);
        }
      };
    }
  }

  // A context only starts inside a gesture that grants user activation (touchstart grants none,
  // and the game cancels it), and may be suspended again later, so every gesture retries.
  function resumeAudio() {
    if (document.hidden) return;
    for (const context of audioContexts)
      if (context.state !== "running" && context.state !== "closed") context.resume().catch(() => {});
  }

  // A tab in the background goes silent (the browser keeps playing sound there, while the game's
  // frames stop); it sounds again when it comes back, without waiting for a gesture.
  function silenceWhileHidden() {
    document.addEventListener("visibilitychange", () => {
      if (!document.hidden) return resumeAudio();
      for (const context of audioContexts) if (context.state === "running") context.suspend().catch(() => {});
    });
  }

  function enterFullscreen() {
    const root = document.documentElement;
    const request = root.requestFullscreen || root.webkitRequestFullscreen;
    if (!request || document.fullscreenElement || document.webkitFullscreenElement) return;
    const lockLandscape = () => {
      try {
        screen.orientation.lock("landscape").catch(() => {});
      } catch (_) {}  // no orientation lock here
    };
    try {
      Promise.resolve(request.call(root, { navigationUI: "hide" })).then(lockLandscape, () => {});
    } catch (_) {}  // the browser refuses full screen
  }

  // A browser that asks before it tells the device's orientation (the gyro aim) asks inside a
  // tap, once the game wants it.
  let askedOrientation = false;
  function askForOrientation() {
    const Orientation = window.DeviceOrientationEvent;
    if (askedOrientation || !(Module && Module.wildpathWantsTurn)) return;
    askedOrientation = true;
    if (Orientation && typeof Orientation.requestPermission === "function")
      Orientation.requestPermission().catch(() => {});
  }

  function listenForGestures() {
    let triedFullscreen = false;
    const onGesture = (event) => {
      resumeAudio();
      askForOrientation();
      const tap = event.type === "touchend" || (event.type === "pointerup" && event.pointerType === "touch");
      if (tap && !triedFullscreen) {
        triedFullscreen = true;
        enterFullscreen();
      }
    };
    for (const type of ["touchend", "pointerup", "mousedown", "keydown"])
      window.addEventListener(type, onGesture, { capture: true, passive: true });
  }

  // The phone's back gesture is the game's back key: an entry of ours is always on top of the
  // history, and leaving it calls the game and puts it back, so the page is never left.
  function keepBackInTheGame() {
    const ours = (state) => !!(state && state.wildpath);
    if (!ours(history.state)) history.pushState({ wildpath: true }, "");
    window.addEventListener("popstate", (event) => {
      if (ours(event.state)) return;
      const game = window.wildpath;
      if (game && typeof game.back === "function") game.back();
      history.pushState({ wildpath: true }, "");
    });
  }

  function makeNotices() {
    const box = byId("notices");
    const list = box.querySelector("ul");
    box.querySelector("button").addEventListener("click", () => {
      list.replaceChildren();
      box.hidden = true;
    });
    return (text) => {
      const line = String(text);
      if ([...list.children].some((item) => item.textContent === line)) return;
      const item = document.createElement("li");
      item.textContent = line;
      list.append(item);
      box.hidden = false;
    };
  }

  function registerServiceWorker() {
    if (!("serviceWorker" in navigator) || !/^https?:$/.test(location.protocol)) return;
    navigator.serviceWorker.register("sw.js").catch(() => {});  // the game runs without it
  }

  // The first frame hides the loading panel; the cache is filled only then, so that it never
  // competes with the game's own download.
  function afterFirstFrame() {
    if (stopped) return;
    const game = window.wildpath;
    if (!(game && game.ready)) {
      requestAnimationFrame(afterFirstFrame);
      return;
    }
    byId("loading").hidden = true;
    registerServiceWorker();
  }

  const loadFailed = () =>
    showPanel("failed", "Its files could not be loaded. Check the connection, then reload the page.");
  const compiled = compileGame();
  compiled.catch(() => {});  // reported when the game asks for it
  keepGesturesForTheGame();
  recordAudioContexts();
  silenceWhileHidden();
  listenForGestures();
  keepBackInTheGame();

  const canvas = byId("canvas");
  canvas.addEventListener("webglcontextlost", () =>
    showPanel("failed", "The browser took the graphics away. Reload the page to go on; your progress is kept."));
  Module = {
    canvas,
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    wildpathNotice: makeNotices(),
    wildpathUnsupported: () => showPanel("unsupported"),
    wildpathFailed: (reason) => showPanel("failed", String(reason)),
    onAbort: (what) => showPanel("failed", String(what || "")),
    instantiateWasm: (imports, receive) => {
      compiled
        .then((module) => WebAssembly.instantiate(module, imports).then((instance) => [instance, module]))
        .then(([instance, module]) => receive(instance, module), loadFailed);
      return {};  // the exports come through receive
    },
  };

  const script = document.createElement("script");
  script.src = "wildpath.js";
  script.onerror = loadFailed;
  document.body.append(script);
  requestAnimationFrame(afterFirstFrame);
})();
