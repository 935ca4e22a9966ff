// The page's side of the browser build: the settings emscripten's flasksort.js reads from
// Module, and window.flasksort, through which the page (and its tests) reach the running game.
"use strict";

(function () {
  const canvas = document.getElementById("canvas");
  const status = document.getElementById("status");

  // The game's page hooks answer JSON text.
  function call(name, types, ...args) {
    return JSON.parse(Module.ccall("flasksort_" + name, "string", types, args));
  }

  function pagePoint(point) {
    if (!point) {
      return null;
    }
    const rect = canvas.getBoundingClientRect();
    return {
      x: rect.left + (point.x * rect.width) / canvas.width,
      y: rect.top + (point.y * rect.height) / canvas.height,
    };
  }

  window.flasksort = {
    // Milliseconds from the start of the page's load to the game's first drawn frame.
    firstFrameMs: null,
    // The game as a player sees it: state, level, money, flasks, buttons, texts, ...
    state() {
      return call("state", []);
    },
    // The solver's hint for the board as it is: {verdict: "move", from, to, optimal, movesLeft},
    // {verdict: "solved"} or {verdict: "lost"}; null before the first board.
    hint() {
      return call("hint", []);
    },
    // Where a finger would tap flask `index`, in page (CSS) pixels, or null when it cannot.
    tapPointOfFlask(index) {
      return pagePoint(call("tap_point_of_flask", ["number"], index));
    },
    // The centre of the visible, uncovered button `name`, in page pixels, or null.
    tapPointOfButton(name) {
      return pagePoint(call("tap_point_of_button", ["string"], name));
    },
  };

  window.Module = {
    canvas: canvas,
    print(text) {
      console.log(text);
    },
    // The engine's log lines arrive here, each with its level first.
    printErr(text) {
      if (text.startsWith("[error]")) {
        console.error(text);
      } else if (text.startsWith("[warning]")) {
        console.warn(text);
      } else {
        console.info(text);
      }
    },
    onFirstFrame() {
      window.flasksort.firstFrameMs = performance.now();
      status.hidden = true;
      document.dispatchEvent(new Event("flasksort-first-frame"));
    },
    onAbort(what) {
      status.hidden = false;
      status.textContent = "flasksort stopped: " + what;
    },
  };

  // A phone's browser may drop a page in the background without warning: what the game has
  // buffered is written while it still can be.
  function pageHidden() {
    if (Module._flasksort_page_hidden) {
      Module._flasksort_page_hidden();
    }
  }
  document.addEventListener("visibilitychange", () => {
    if (document.visibilityState === "hidden") {
      pageHidden();
    }
  });
  window.addEventListener("pagehide", pageHidden);
  // iOS zooms on pinch even when the viewport forbids it.
  document.addEventListener("gesturestart", (event) => event.preventDefault());
  if (!("WebGL2RenderingContext" in window)) {
    status.textContent = "flasksort needs a browser with WebGL2.";
  }
})();
