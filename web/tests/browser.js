// What the browser tests and the web screenshot share: Debian's chromium on SwiftShader, a phone
// to open the game on, and ways to wait for and play the running game through window.flasksort.
//
// Software rendering is slow and the machine may be busy, and the game caps each frame's step,
// so it runs in slow motion when frames are slow: everything waits on what the game reports
// (its state, its own clock), never on wall-clock time. `patience` only stops a test that would
// otherwise hang.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { existsSync } from "node:fs";
import { dirname, join, resolve } from "node:path";
import { after, before } from "node:test";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";

import { serve } from "../server.mjs";

export const root = resolve(dirname(fileURLToPath(import.meta.url)), "../..");
// The site under test: build-web/, or another build of it (FLASKSORT_SITE) to compare with.
export const site = process.env.FLASKSORT_SITE ? resolve(process.env.FLASKSORT_SITE) : join(root, "build-web");

export const patience = 180_000;

// A package of web/tests' node modules, for scripts outside it (bench/web).
export function importTestModule(name) {
  return import(name);
}

// A phone held upright (an iPhone 12's screen in CSS pixels) at a modest pixel ratio, which
// keeps SwiftShader's frames affordable; the pixel density itself is the page's to follow.
export const phone = {
  viewport: { width: 390, height: 844 },
  deviceScaleFactor: 1.5,
  isMobile: true,
  hasTouch: true,
};

function chromiumOnPath() {
  if (process.env.CHROMIUM) {
    return process.env.CHROMIUM;
  }
  for (const name of ["chromium", "chromium-browser"]) {
    try {
      return execFileSync("sh", ["-c", `command -v ${name}`], { encoding: "utf8" }).trim();
    } catch {
      // not under this name
    }
  }
  throw new Error("no chromium on PATH (or in $CHROMIUM): run scripts/test-web, which installs Debian's");
}

// Chromium drawing WebGL2 with SwiftShader, so no GPU is needed; `extra` flags are added.
function chromiumOptions(extra) {
  const args = ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist", ...extra];
  // Chromium's sandbox cannot start as root (CI runs as root); anyone else keeps it.
  if (process.getuid && process.getuid() === 0) {
    args.push("--no-sandbox");
  }
  return { executablePath: chromiumOnPath(), args };
}

export function launchChromium(extra = []) {
  return chromium.launch(chromiumOptions(extra));
}

// A browser with a profile of its own in `profileDir`, as a person's is: one context, which
// closes the browser when it closes.
export function launchPersistentChromium(profileDir, contextOptions, extra = []) {
  return chromium.launchPersistentContext(profileDir, { ...chromiumOptions(extra), ...contextOptions });
}

// For a test file: serves build-web/ and starts Chromium (with `extra` flags) before its first
// test, and stops both after its last. The answer's `server` and `browser` are set by then.
export function useSiteAndBrowser(extra = []) {
  const shared = {};
  before(async () => {
    assert.ok(existsSync(join(site, "index.html")), "build-web/ is empty: run scripts/build-web first");
    shared.server = await serve(site);
    shared.browser = await launchChromium(extra);
  });
  after(async () => {
    await shared.browser?.close();
    await shared.server?.close();
  });
  return shared;
}

// Runs `body` with a fresh browser context (a phone's unless told), closed afterwards whatever
// happens.
export async function inContext(browser, body, options = phone) {
  const context = await browser.newContext(options);
  try {
    return await body(context);
  } finally {
    await context.close();
  }
}

// Collects the page's errors (uncaught exceptions and console errors) into the array it answers.
export function collectErrors(page) {
  const errors = [];
  page.on("pageerror", (error) => errors.push(error.message));
  page.on("console", (message) => {
    if (message.type() === "error") {
      errors.push(message.text());
    }
  });
  return errors;
}

export function waitForFirstFrame(page) {
  return page.waitForFunction(() => window.flasksort.firstFrameMs !== null, null, { timeout: patience });
}

// A new page of `context` at `url`, once the game's first frame is on screen.
export async function openGame(context, url) {
  const page = await context.newPage();
  const errors = collectErrors(page);
  await page.goto(url);
  await waitForFirstFrame(page);
  return { page, errors };
}

export function state(page) {
  return page.evaluate(() => window.flasksort.state());
}

// Waits for `test(argument)` to hold in the page; fails saying `what` did not happen.
export async function waitForState(page, test, what, argument = null) {
  await page.waitForFunction(test, argument, { timeout: patience, polling: 50 }).catch(async () => {
    assert.fail(`${what}; the game is at ${JSON.stringify(await state(page).catch((e) => e.message))}`);
  });
}

export function waitForGame(page) {
  return waitForState(page, () => window.flasksort.state()?.state === "Game", "the game did not start");
}

// Waits until `seconds` more of the game's own time have passed.
export async function waitGameSeconds(page, seconds) {
  const from = await page.evaluate(() => window.flasksort.gameTime().seconds);
  await waitForState(page, (until) => window.flasksort.gameTime().seconds >= until, `${seconds} s of game time did not pass`, from + seconds);
}

// The page's hooks throw, saying why, where no finger could tap.
export async function tapFlask(page, index) {
  const point = await page.evaluate((i) => window.flasksort.tapPointOfFlask(i), index);
  await page.touchscreen.tap(point.x, point.y);
}

export async function tapButton(page, name) {
  const point = await page.evaluate((n) => window.flasksort.tapPointOfButton(n), name);
  await page.touchscreen.tap(point.x, point.y);
}

function hint(page) {
  return page.evaluate(() => window.flasksort.hint());
}

// Plays the level on screen to its win by tapping the flasks the game's own hints name, each
// move seen through before the next. The hints must keep the promise of the first: a solution of
// that many moves.
export async function playLevel(page) {
  const start = await state(page);
  let next = await hint(page);
  assert.equal(next.verdict, "move", `the level has no way on: ${JSON.stringify(start.flasks)}`);
  const promised = next.movesLeft;
  assert.ok(promised > 0, `no solution was found for ${JSON.stringify(start.flasks)}`);
  const board = start.flasks.map((balls) => balls.slice());
  for (let played = 0; next.verdict === "move"; ++played) {
    assert.ok(played < promised, `the hints took more than the ${promised} moves they promised`);
    const { from, to } = next;
    await tapFlask(page, from);
    await waitForState(page, (i) => window.flasksort.state().selected === i, `flask ${from} was not lifted`, from);
    await tapFlask(page, to);
    board[to].push(board[from].pop());
    await waitForState(
      page,
      (expected) => JSON.stringify(window.flasksort.state().flasks) === expected,
      `the ball did not go from flask ${from} to flask ${to}`,
      JSON.stringify(board),
    );
    next = await hint(page);
  }
  assert.equal(next.verdict, "solved");
}

// Makes every page of `context` count what it draws, in window.drawing: animation frames, the
// frames among them that drew (made a draw call or a clear), draw calls, the pixels they covered
// and the most any one call covered. A call covers its viewport clipped by its scissor: an upper
// bound of what it shades, exact for the full-screen copies and clears that cost the most.
export function countDrawing(context) {
  return context.addInitScript(() => {
    const drawing = { frames: 0, drawnFrames: 0, drawCalls: 0, pixels: 0, largest: 0 };
    window.drawing = drawing;
    let drawnIn = -1;
    const request = window.requestAnimationFrame.bind(window);
    window.requestAnimationFrame = (callback) =>
      request((time) => {
        drawing.frames += 1;
        callback(time);
      });
    const covered = (gl) => {
      const [x, y, w, h] = gl.getParameter(gl.VIEWPORT);
      let [left, bottom, right, top] = [x, y, x + w, y + h];
      if (gl.isEnabled(gl.SCISSOR_TEST)) {
        const [sx, sy, sw, sh] = gl.getParameter(gl.SCISSOR_BOX);
        [left, bottom, right, top] = [Math.max(left, sx), Math.max(bottom, sy), Math.min(right, sx + sw), Math.min(top, sy + sh)];
      }
      return Math.max(0, right - left) * Math.max(0, top - bottom);
    };
    const gl = WebGL2RenderingContext.prototype;
    for (const name of ["drawArrays", "drawElements", "drawArraysInstanced", "drawElementsInstanced", "drawRangeElements", "clear"]) {
      const call = gl[name];
      gl[name] = function (...args) {
        const pixels = covered(this);
        drawing.drawCalls += 1;
        drawing.pixels += pixels;
        drawing.largest = Math.max(drawing.largest, pixels);
        if (drawnIn !== drawing.frames) {
          drawnIn = drawing.frames;
          drawing.drawnFrames += 1;
        }
        return call.apply(this, args);
      };
    }
  });
}

// What the page has drawn so far (countDrawing), with the page's clock in ms; `largest` starts
// again from 0.
export function takeDrawing(page) {
  return page.evaluate(() => {
    const taken = { ...window.drawing, at: performance.now() };
    window.drawing.largest = 0;
    return taken;
  });
}

// A record put in the page's storage before its first load: the player is on `level` (from 1).
export function startOnLevel(context, level) {
  return context.addInitScript((index) => {
    if (localStorage.getItem("saveKey") === null) {
      localStorage.setItem("saveKey", JSON.stringify({
        level: index, isFiveStars: false, hideSeconds: 0, lastVoteSeconds: 0,
        currency: { money: 100, lastMoney: 100 },
        openSkinIds: ["classic", "wood", "dawn"], selectedSkins: ["classic", "wood", "dawn"],
        giftPercents: 0,
      }));
    }
  }, level - 1);
}

// How the middle third of the screen looks, where the flasks stand on the board: the mean and
// the spread of its lightness (0-255) in the page's own pixels as the player sees them, read
// back through a 2D canvas. A lit board with glass and balls on it is bright on the whole and far
// from flat; a canvas that shows nothing is flat.
export async function boardLook(page) {
  const shot = (await page.screenshot()).toString("base64");
  return page.evaluate(async (png) => {
    const image = new Image();
    image.src = `data:image/png;base64,${png}`;
    await image.decode();
    const canvas = document.createElement("canvas");
    canvas.width = image.naturalWidth;
    canvas.height = image.naturalHeight;
    const context = canvas.getContext("2d");
    context.drawImage(image, 0, 0);
    const x = Math.floor(canvas.width / 4), y = Math.floor(canvas.height / 3);
    const data = context.getImageData(x, y, canvas.width / 2, canvas.height / 3).data;
    let sum = 0, squares = 0;
    const count = data.length / 4;
    for (let i = 0; i < data.length; i += 4) {
      const light = 0.2126 * data[i] + 0.7152 * data[i + 1] + 0.0722 * data[i + 2];
      sum += light;
      squares += light * light;
    }
    const mean = sum / count;
    return { mean, spread: Math.sqrt(squares / count - mean * mean) };
  }, shot);
}
