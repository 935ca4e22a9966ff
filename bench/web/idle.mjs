// What an untouched board costs a phone in the browser build, in Debian's chromium on
// SwiftShader at a phone's full pixel density: over IDLE seconds of wall-clock time on a still
// board (level 1, level 3 once its buttons pulse, and the largest board, level 401), the frames
// the page drew into the canvas, its draw calls (clears too), the pixels they covered, and the
// CPU time of the browser's GPU process and of the page's renderer process in the same span.
//
// A frame is drawn when one animation frame made a draw call or a clear; a call covers its
// viewport clipped by its scissor (countDrawing in web/tests/browser.js).
//
//   scripts/build-web && scripts/web-test-deps && node bench/web/idle.mjs [IDLE-SECONDS] [PIXEL-RATIO]
import { readdirSync, readFileSync } from "node:fs";

import { serve } from "../../web/server.mjs";
import {
  countDrawing,
  inContext,
  launchChromium,
  phone,
  site,
  startOnLevel,
  takeDrawing,
  waitForFirstFrame,
  waitForGame,
  waitGameSeconds,
} from "../../web/tests/browser.js";

const idleSeconds = Number(process.argv[2] ?? 10);
const pixelRatio = Number(process.argv[3] ?? 3);
// The goal: an untouched board draws at most this many frames a second.
const goalFramesPerSecond = 20;
// Level 3 is the first whose buttons pulse, 3 s into it; the largest shipped board has 16 flasks.
const levels = [1, 3, 401];

// Chromium's processes under this one, by type (gpu-process, renderer, ...): their pids.
function chromiumProcesses() {
  const parents = new Map();
  const types = new Map();
  for (const name of readdirSync("/proc").filter((n) => /^\d+$/.test(n))) {
    try {
      const stat = readFileSync(`/proc/${name}/stat`, "utf8");
      parents.set(Number(name), Number(stat.slice(stat.lastIndexOf(")") + 2).split(" ")[1]));
      const type = readFileSync(`/proc/${name}/cmdline`, "utf8").match(/--type=([a-z-]+)/);
      if (type) {
        types.set(Number(name), type[1]);
      }
    } catch {
      // gone meanwhile
    }
  }
  const ours = (pid) => {
    for (let p = pid; p > 1; p = parents.get(p) ?? 0) {
      if (p === process.pid) {
        return true;
      }
    }
    return false;
  };
  const found = {};
  for (const [pid, type] of types) {
    if (ours(pid)) {
      (found[type] ??= []).push(pid);
    }
  }
  return found;
}

// CPU seconds (user + system) the processes have used so far.
function cpuSeconds(pids) {
  const ticks = 100; // USER_HZ on Linux
  let total = 0;
  for (const pid of pids ?? []) {
    try {
      const fields = readFileSync(`/proc/${pid}/stat`, "utf8").split(") ")[1].split(" ");
      total += (Number(fields[11]) + Number(fields[12])) / ticks;
    } catch {
      // gone
    }
  }
  return total;
}

const server = await serve(site);
const browser = await launchChromium();
console.log(`an untouched board for ${idleSeconds} s at ${phone.viewport.width}x${phone.viewport.height}, ${pixelRatio} px a point`);
console.log(`${"level".padEnd(8)}${"frames".padStart(8)}${"drawn".padStart(8)}${"drawn/s".padStart(9)}${"draws".padStart(8)}` +
  `${"Mpixels".padStart(10)}${"Mpx/frame".padStart(11)}${"gpu cpu s".padStart(11)}${"page cpu s".padStart(12)}`);
const verdicts = [];
try {
  for (const level of levels) {
    await inContext(browser, async (context) => {
      await startOnLevel(context, level);
      await countDrawing(context);
      const page = await context.newPage();
      await page.goto(server.url);
      await waitForFirstFrame(page);
      await waitForGame(page);
      const shown = (await page.evaluate(() => window.flasksort.state())).shownLevel;
      if (shown !== level) {
        throw new Error(`the page opened level ${shown}, not ${level}`);
      }
      // Past the level's opening moves and the 3 s before the buttons start to pulse.
      await waitGameSeconds(page, 5);
      const processes = chromiumProcesses();
      const before = await takeDrawing(page);
      const gpuBefore = cpuSeconds(processes["gpu-process"]);
      const pageBefore = cpuSeconds(processes.renderer);
      await new Promise((resolve) => setTimeout(resolve, idleSeconds * 1000));
      const after = await takeDrawing(page);
      const gpu = cpuSeconds(processes["gpu-process"]) - gpuBefore;
      const renderer = cpuSeconds(processes.renderer) - pageBefore;
      const drawn = after.drawnFrames - before.drawnFrames;
      const pixels = (after.pixels - before.pixels) / 1e6;
      console.log(`${String(level).padEnd(8)}${String(after.frames - before.frames).padStart(8)}${String(drawn).padStart(8)}` +
        `${(drawn / idleSeconds).toFixed(1).padStart(9)}${String(after.drawCalls - before.drawCalls).padStart(8)}` +
        `${pixels.toFixed(1).padStart(10)}${(drawn ? pixels / drawn : 0).toFixed(3).padStart(11)}` +
        `${gpu.toFixed(2).padStart(11)}${renderer.toFixed(2).padStart(12)}`);
      verdicts.push([level, drawn / idleSeconds]);
    }, { ...phone, deviceScaleFactor: pixelRatio });
  }
} finally {
  await browser.close();
  await server.close();
}
console.log();
for (const [level, rate] of verdicts) {
  const figure = `web: drawn frames a second, still level ${level}`;
  console.log(`${figure.padEnd(44)} ${rate.toFixed(3).padStart(12)} ${goalFramesPerSecond.toFixed(3).padStart(12)} ` +
    `${(rate / goalFramesPerSecond).toFixed(2).padStart(8)}  ${rate <= goalFramesPerSecond ? "met" : "NOT MET"}`);
}
