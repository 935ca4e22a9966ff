// The page's side of the browser build: it checks the browser can run the game, downloads the
// game's code and data with a progress bar, hands them to emscripten's flasksort.js through
// Module, and offers window.flasksort, through which the page (and its tests) reach the running
// game.
"use strict";

(function () {
  const canvas = document.getElementById("canvas");
  const status = document.getElementById("status");
  const message = document.getElementById("message");
  const bar = document.getElementById("bar");
  const button = document.getElementById("action");
  const announcer = document.getElementById("announcer");
  const controls = document.getElementById("controls");

  // The decoded size of each file the game downloads, filled in by site.mjs.
  const downloads = { "@DOWNLOAD_SIZES@": 0 };

  // The game's page hooks answer JSON text.
  function call(name, types, ...args) {
    return JSON.parse(Module.ccall("flasksort_" + name, "string", types, args));
  }

  // Where a finger lands to touch `point` of the canvas (canvas pixels), in page pixels. The
  // game answers null for what it cannot offer (no such thing, hidden, covered by its own UI),
  // or {why} with its own reason; the page refuses what lies off the page or under something of
  // its own (the "turn upright" overlay, a message). Either way the error says why, naming `what`.
  function reachablePoint(what, point, why) {
    const refuse = (reason) => {
      throw new Error("flasksort: " + what + " cannot be tapped: " + reason);
    };
    if (!point) {
      refuse(why());
    }
    if (point.why) {
      refuse("it " + point.why);
    }
    const rect = canvas.getBoundingClientRect();
    const x = rect.left + (point.x * rect.width) / canvas.width;
    const y = rect.top + (point.y * rect.height) / canvas.height;
    const at = "(" + Math.round(x) + ", " + Math.round(y) + ")";
    if (!(x >= 0 && y >= 0 && x < innerWidth && y < innerHeight)) {
      refuse("it is off the page, at " + at + " of a page of " + innerWidth + " x " + innerHeight);
    }
    const top = document.elementFromPoint(x, y);
    if (top !== canvas) {
      const owner = top && top.closest("[id]");
      const name = owner ? "#" + owner.id : top ? top.tagName.toLowerCase() : "nothing";
      const text = owner ? owner.innerText.trim().replace(/\s+/g, " ").slice(0, 60) : "";
      refuse("at " + at + " the page shows " + name + (text ? ' ("' + text + '")' : "") + " over the game");
    }
    return { x, y };
  }

  function show(text, { failed = false, progress = null, action = null } = {}) {
    // A failure stays on screen: the other downloads may still be reporting.
    if (window.flasksort.failure !== null && !failed) {
      return;
    }
    status.hidden = false;
    status.classList.toggle("failed", failed);
    message.textContent = text;
    bar.parentElement.hidden = progress === null;
    if (progress !== null) {
      bar.style.width = (100 * progress).toFixed(1) + "%";
    }
    button.hidden = action === null;
    if (action !== null) {
      button.textContent = action.label;
      button.onclick = action.run;
    }
  }

  window.flasksort = {
    // Milliseconds from the start of the page's load until the game's first frame was on
    // screen (not merely handed to the browser); null before.
    firstFrameMs: null,
    // Bytes of the game's code and data downloaded so far, of `total`.
    loading: { loaded: 0, total: Object.values(downloads).reduce((a, b) => a + b, 0) },
    // Why the game cannot run here, once that is known; null while it can.
    failure: null,
    // The game as a player sees it: state, level, money, flasks, buttons, texts, ...
    state() {
      return call("state", []);
    },
    // The game's own clock: { seconds, frames } of game time so far.
    gameTime() {
      return call("game_time", []);
    },
    // The solver's hint for the board as it is: {verdict: "move", from, to, optimal, movesLeft},
    // {verdict: "solved"} or {verdict: "lost"}; null before the first board.
    hint() {
      return call("hint", []);
    },
    // Where a finger would tap flask `index`, in page (CSS) pixels; throws, saying why, when no
    // finger could.
    tapPointOfFlask(index) {
      return reachablePoint("flask " + index, call("tap_point_of_flask", ["number"], index), () => {
        const flasks = (this.state() || {}).flasks || [];
        return index >= 0 && index < flasks.length
          ? "no point of its body is both on screen and clear of the game's UI and the flasks in front"
          : "the board has " + flasks.length + " flasks";
      });
    },
    // The centre of the visible, uncovered button `name`, in page pixels; throws, saying why,
    // when no finger could tap it (hidden, covered, off the page, under the page's overlays).
    tapPointOfButton(name) {
      return reachablePoint("button " + name, call("tap_point_of_button", ["string"], name), () =>
        ((this.state() || {}).buttons || []).some((b) => b.name === name)
          ? "something of the game's own covers its centre, or it is off the game's screen"
          : "no button of that name is shown",
      );
    },
    // Presses the shown button `name` as a finger would, with the game's next frame: what the
    // page's mirror of it does. {clicked} (false when it takes no press now); throws, saying why,
    // when no finger could.
    press(name) {
      const answer = call("press", ["string"], name);
      if (!answer || answer.why) {
        throw new Error("flasksort: button " + name + " cannot be pressed: " + (answer ? "it " + answer.why : "the game is not running"));
      }
      return answer;
    },
    // The latest of what the game said for a screen reader, oldest first.
    announcements() {
      return Array.from(announcer.children, (line) => line.textContent);
    },
    // True while another tab of this site plays the game, and this one waits.
    openElsewhere: false,
  };

  // What the game says for a screen reader goes into the live region a line at a time: a new
  // line is read out even when it says what the last one said. The oldest lines go, unread.
  const announcementsKept = 12;
  function announce(text) {
    const line = document.createElement("p");
    line.textContent = text;
    announcer.appendChild(line);
    while (announcer.children.length > announcementsKept) {
      announcer.firstElementChild.remove();
    }
  }

  // The game's buttons a finger could press now, as the page's own buttons: a reader reaches
  // and presses them as any other. A button kept from one list to the next is the same element,
  // so a reader's focus on it stays.
  function mirrorButtons(list) {
    const kept = new Map(Array.from(controls.children, (element) => [element.dataset.name, element]));
    const wanted = list.map(({ name, label, interactable }) => {
      let element = kept.get(name);
      if (!element) {
        element = document.createElement("button");
        element.type = "button";
        element.dataset.name = name;
        // Enter and Space press this button alone, not whatever the game does with them.
        element.addEventListener("keydown", (event) => {
          if (event.key === "Enter" || event.key === " ") {
            event.stopPropagation();
          }
        });
        element.addEventListener("click", () => {
          try {
            window.flasksort.press(name);
          } catch (error) {
            console.warn(error.message);
          }
        });
      }
      kept.delete(name);
      element.textContent = label;
      element.setAttribute("aria-disabled", String(!interactable));
      return element;
    });
    for (const gone of kept.values()) {
      gone.remove();
    }
    wanted.forEach((element, index) => {
      if (controls.children[index] !== element) {
        controls.insertBefore(element, controls.children[index] || null);
      }
    });
  }

  function fail(text) {
    window.flasksort.failure = text;
    show(text, { failed: true });
  }

  // Streams `name` from the server (or the offline copy), counting its bytes into the progress
  // bar as they arrive; answers a Response of `type` over the counted stream.
  async function download(name, type) {
    const response = await fetch(name);
    if (!response.ok) {
      throw new Error(name + ": " + response.status + " " + response.statusText);
    }
    const counted = response.body.pipeThrough(
      new TransformStream({
        transform(chunk, controller) {
          const loading = window.flasksort.loading;
          loading.loaded += chunk.byteLength;
          show("Loading… " + Math.floor((100 * loading.loaded) / loading.total) + " %", {
            progress: Math.min(1, loading.loaded / loading.total),
          });
          controller.enqueue(chunk);
        },
      }),
    );
    return new Response(counted, { headers: { "Content-Type": type } });
  }

  // Runs flasksort.js once its text and the data it mounts synchronously are both here.
  function runScript(text) {
    const script = document.createElement("script");
    script.src = URL.createObjectURL(new Blob([text], { type: "text/javascript" }));
    script.onload = () => URL.revokeObjectURL(script.src);
    document.body.appendChild(script);
  }

  async function load() {
    // The three downloads run side by side; the code compiles while it streams in.
    const [module, data, text] = await Promise.all([
      download("flasksort.wasm", "application/wasm").then((response) =>
        WebAssembly.compileStreaming
          ? WebAssembly.compileStreaming(response)
          : response.arrayBuffer().then((bytes) => WebAssembly.compile(bytes)),
      ),
      download("flasksort.data", "application/octet-stream").then((response) => response.arrayBuffer()),
      download("flasksort.js", "text/javascript").then((response) => response.text()),
    ]);
    // What flasksort.js asks for as it starts, instead of fetching the files again.
    Module.getPreloadedPackage = () => data;
    Module.instantiateWasm = (imports, receive) => {
      WebAssembly.instantiate(module, imports)
        .then((instance) => receive(instance, module))
        .catch((error) => fail("flasksort could not start its code: " + error.message));
      return {};
    };
    show("Starting…");
    runScript(text);
  }

  window.Module = {
    canvas: canvas,
    locateFile(path) {
      return path;
    },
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
    // Called as soon as the first frame is drawn, which is only when the browser takes it: a
    // software or busy GPU may show it much later. The browser starts the second animation frame
    // after that one only once it has shown the first, so that is when the player sees the game.
    onFirstFrame() {
      requestAnimationFrame(() =>
        requestAnimationFrame(() => {
          window.flasksort.firstFrameMs = performance.now();
          status.hidden = true;
          document.dispatchEvent(new Event("flasksort-first-frame"));
          keepOffline();
        }),
      );
    },
    // The game starts in steps, each in a task of its own, so the page can show how far it is.
    onStartStep(done, steps) {
      show("Starting…", { progress: done / steps });
    },
    // The game could not start (the reason is logged too).
    onStartFailed(reason) {
      fail("flasksort could not start: " + reason + ".");
    },
    onAbort(what) {
      fail("flasksort stopped: " + what);
    },
    onAnnounce: announce,
    onButtons: mirrorButtons,
  };

  // The service worker (sw.js) keeps the game for offline play. It is registered once the game
  // runs, so that on a first visit it does not compete with the game's own download; a new
  // build it finds waiting may take over now, since this page has loaded all it needs. Pages
  // served over plain http from another host (a phone on the local network) have no service
  // workers and play online only.
  function keepOffline() {
    if (!("serviceWorker" in navigator)) {
      return;
    }
    navigator.serviceWorker
      .register("sw.js")
      .then((registration) => {
        const takeOver = (worker) => worker && worker.postMessage("take-over");
        takeOver(registration.waiting);
        registration.addEventListener("updatefound", () => {
          const worker = registration.installing;
          worker.addEventListener("statechange", () => {
            if (worker.state === "installed") {
              takeOver(worker);
            }
          });
        });
      })
      .catch((error) => console.warn("flasksort: no offline copy: " + error));
  }

  // A phone's browser may drop a page in the background without warning: what the game holds
  // is written while it still can be.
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

  // Phones take a page's WebGL context away under memory pressure or a GPU reset, and mostly give
  // it back soon: the game then makes its picture again (WebCanvas, WebPlayer). What the player
  // has is saved at once, and a context that stays away is said so, with a reload at hand.
  const contextPatienceMs = 5000;
  const contextGone =
    "flasksort lost its picture: the browser took the graphics away and has not given them back. " +
    "Your progress is saved.";
  let contextWait = null;
  canvas.addEventListener("webglcontextlost", (event) => {
    event.preventDefault();
    pageHidden();
    clearTimeout(contextWait);
    contextWait = setTimeout(() => {
      if (window.flasksort.failure === null) {
        window.flasksort.failure = contextGone;
        show(contextGone, { failed: true, action: { label: "Reload", run: () => location.reload() } });
      }
    }, contextPatienceMs);
  });
  canvas.addEventListener("webglcontextrestored", () => {
    clearTimeout(contextWait);
    if (window.flasksort.failure === contextGone) {
      window.flasksort.failure = null;
      status.hidden = true;
    }
  });
  // The viewport lets a player zoom, but the game keeps its own touches: touch-action holds a
  // double tap and a pinch on the page to the game, and Safari, which zooms on a pinch whatever
  // the page says, starts no gesture.
  document.addEventListener("gesturestart", (event) => event.preventDefault());

  // The constructor exists even where WebGL2 is turned off or blocked: only a context tells. A
  // browser's first context starts its graphics, which blocks the thread that asks for a good
  // part of a second on a slow phone: a worker's context starts them first, off the page's
  // thread, and the page's own question is then quick. Only the page's answer counts: a worker's
  // canvas may draw where the page's may not (WebGL2 turned off for pages).
  function hasWebGL2Here() {
    try {
      return document.createElement("canvas").getContext("webgl2") !== null;
    } catch {
      return false;
    }
  }
  function hasWebGL2() {
    if (typeof OffscreenCanvas === "undefined" || typeof Worker === "undefined") {
      return Promise.resolve(hasWebGL2Here());
    }
    const probe =
      "try { new OffscreenCanvas(1, 1).getContext('webgl2'); } finally { postMessage(null); }";
    let worker = null;
    return new Promise((resolve) => {
      try {
        worker = new Worker(URL.createObjectURL(new Blob([probe], { type: "text/javascript" })));
      } catch {
        resolve();
        return;
      }
      worker.onmessage = resolve;
      worker.onerror = resolve;
    }).then(() => {
      if (worker) {
        worker.terminate();
      }
      return hasWebGL2Here();
    });
  }
  function start() {
    show("Loading…", { progress: 0 });
    load().catch((error) =>
      fail("flasksort could not load (" + error.message + "). Check the connection and reload the page."),
    );
  }

  // One game per record: a second tab of the site would play on the record the first keeps
  // writing, and whichever saved last would undo the other's progress. The tab that plays holds
  // a lock for as long as it is open; another says so, loads nothing, and starts once the lock
  // is free (the other tab closed), on the record as that one left it. Browsers without Web
  // Locks (and pages over plain http from another host, which get none) play as before.
  function begin() {
    const gameLock = "flasksort-game";
    const heldForever = () => new Promise(() => {});
    if (!navigator.locks) {
      start();
      return;
    }
    navigator.locks.request(gameLock, { ifAvailable: true }, (lock) => {
      if (lock) {
        start();
        return heldForever();
      }
      window.flasksort.openElsewhere = true;
      show("flasksort is open in another tab. Play on there; this tab starts the game once that one is closed.");
      navigator.locks.request(gameLock, () => {
        window.flasksort.openElsewhere = false;
        start();
        return heldForever();
      });
      return null;
    });
  }
  hasWebGL2().then((ok) => {
    if (ok) {
      begin();
      return;
    }
    fail(
      "flasksort needs WebGL2 to draw, and this browser has it turned off or lacks it. " +
        "Try an up-to-date Chrome, Firefox or Safari, with hardware acceleration on.",
    );
  });
})();
