// window.wildpath: the page's handle on the game (docs/web.md).
//   drive(line)  one line of the driver's protocol (docs/driver.md); returns its answer line
//   hold(on)     true stops the page's own frames (a test then steps them with `step N`), false restarts them
//   back()       the phone's back gesture: the game's back key
//   ready        true from the first frame drawn on
(function () {
  var api = (window.wildpath = window.wildpath || {});
  var notYet = function () { return "err the game is still loading"; };
  api.ready = false;
  api.drive = notYet;
  api.hold = function () {};
  api.back = function () {};
  Module.wildpathStarted = function (page) {
    api.drive = function (line) {
      return Module.ccall("wildpath_drive", "string", ["number", "string"], [page, String(line)]);
    };
    api.hold = function (on) { Module.ccall("wildpath_hold", null, ["number", "number"], [page, on ? 1 : 0]); };
    api.back = function () { Module.ccall("wildpath_back", null, ["number"], [page]); };
  };
  // SAVE REPLAY in the pause menu: the hunt's recording as a file, for `wildpath replay` (docs/replay.md).
  Module.wildpathSaveReplay = function (bytes) {
    var link = document.createElement("a");
    link.href = URL.createObjectURL(new Blob([bytes], { type: "application/octet-stream" }));
    link.download = "wildpath-hunt.wprp";
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function () { URL.revokeObjectURL(link.href); }, 60000);
  };
  Module.wildpathFirstFrame = function () {
    api.ready = true;
    if (window.performance && performance.mark) performance.mark("wildpath-first-frame");
  };
  // The model pack, fetched after the first frame, is read and drawn from now on.
  Module.wildpathModels = function () {
    api.models = true;
    if (window.performance && performance.mark) performance.mark("wildpath-models");
  };
})();
