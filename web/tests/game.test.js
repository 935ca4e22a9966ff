// The browser build in Debian's chromium: the page loads and draws, level 1 is played to the win
// by tapping flasks through the touch screen, and a reload starts the saved next level.
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { existsSync, mkdirSync } from "node:fs";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";

import { serve } from "./server.js";

const root = resolve(dirname(fileURLToPath(import.meta.url)), "../..");
const site = join(root, "build-web");
// A phone held upright (an iPhone 12's screen in CSS pixels), drawn at three pixels a point.
const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

let server;
let browser;

function chromiumOnPath() {
  for (const name of ["chromium", "chromium-browser"]) {
    try {
      return execFileSync("sh", ["-c", `command -v ${name}`], { encoding: "utf8" }).trim();
    } catch {
      // not under this name
    }
  }
  throw new Error("no chromium on PATH: run scripts/test-web, which installs Debian's");
}

before(async () => {
  assert.ok(existsSync(join(site, "index.html")), "build-web/ is empty: run scripts/build-web first");
  server = await serve(site);
  const args = ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist"];
  // Chromium's sandbox cannot start as root (CI runs as root); anyone else keeps it.
  if (process.getuid && process.getuid() === 0) {
    args.push("--no-sandbox");
  }
  browser = await chromium.launch({ executablePath: chromiumOnPath(), args });
});

after(async () => {
  await browser?.close();
  await server?.close();
});

// A new page on a fresh phone, showing the game's first frame; its errors fail the test.
async function openGame(context) {
  const page = await context.newPage();
  const errors = [];
  page.on("pageerror", (error) => errors.push(error.message));
  page.on("console", (message) => {
    if (message.type() === "error") {
      errors.push(message.text());
    }
  });
  await page.goto(server.url);
  await page.waitForFunction(() => window.flasksort.firstFrameMs !== null, null, { timeout: 30_000 });
  return { page, errors };
}

function state(page) {
  return page.evaluate(() => window.flasksort.state());
}

// Waits for `test(argument)` to hold in the page; fails saying `what` did not happen.
async function waitForState(page, test, what, argument = null) {
  await page.waitForFunction(test, argument, { timeout: 15_000, polling: 50 }).catch(async () => {
    assert.fail(`${what}; the game is at ${JSON.stringify(await state(page))}`);
  });
}

async function tapFlask(page, index) {
  const point = await page.evaluate((i) => window.flasksort.tapPointOfFlask(i), index);
  assert.ok(point, `flask ${index} cannot be tapped`);
  await page.touchscreen.tap(point.x, point.y);
}

// Runs `body` with a fresh browser context (a phone's unless told), closed afterwards whatever
// happens.
async function inContext(body, options = phone) {
  const context = await browser.newContext(options);
  try {
    await body(context);
  } finally {
    await context.close();
  }
}

test("level 1 is won by tapping flasks, and a reload starts the saved level 2", () => inContext(async (context) => {
  const { page, errors } = await openGame(context);
  await waitForState(page, () => window.flasksort.state().state === "Game", "the game did not start");
  const start = await state(page);
  assert.equal(start.shownLevel, 1);
  assert.equal(await page.evaluate(() => localStorage.getItem("saveKey")), null);

  // The game's own solver plays it: the hint's move, until the board is sorted.
  const board = start.flasks.map((balls) => balls.slice());
  let hint = await page.evaluate(() => window.flasksort.hint());
  assert.equal(hint.verdict, "move", `level 1 has no way on: ${JSON.stringify(start.flasks)}`);
  assert.ok(hint.optimal, "level 1 is small enough for a proven shortest solution");
  const shortest = hint.movesLeft;
  for (let played = 0; hint.verdict === "move"; ++played) {
    assert.ok(played < shortest, `the hints took more than the ${shortest} moves they promised`);
    const { from, to } = hint;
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
    hint = await page.evaluate(() => window.flasksort.hint());
  }
  assert.equal(hint.verdict, "solved");
  await waitForState(page, () => window.flasksort.state().state === "Next_v2", "the win did not lead to the reward screen");

  // The reward screen's own button ends the level, which is when the game saves.
  const buttons = (await state(page)).buttons.filter((button) => button.interactable);
  assert.ok(buttons.length > 0, "the reward screen shows no button to press");
  const point = await page.evaluate((name) => window.flasksort.tapPointOfButton(name), buttons[0].name);
  assert.ok(point, `button ${buttons[0].name} cannot be tapped`);
  await page.touchscreen.tap(point.x, point.y);
  await waitForState(page, () => window.flasksort.state().shownLevel === 2 && window.flasksort.state().state === "Game", "level 2 did not start");
  const saved = JSON.parse(await page.evaluate(() => localStorage.getItem("saveKey")));
  assert.equal(saved.level, 1);
  assert.deepEqual(Object.keys(saved), ["level", "isFiveStars", "hideSeconds", "lastVoteSeconds", "currency", "openSkinIds", "selectedSkins", "giftPercents"]);

  await page.reload();
  await page.waitForFunction(() => window.flasksort.firstFrameMs !== null, null, { timeout: 30_000 });
  await waitForState(page, () => window.flasksort.state().state === "Game", "the reloaded game did not start");
  assert.equal((await state(page)).shownLevel, 2);
  const analytics = await page.evaluate(() => localStorage.getItem("analytics.jsonl"));
  assert.match(analytics, /"event":"level_finish"/);
  assert.deepEqual(errors, []);
}));

test("level 1 in a phone-shaped page: sharp, unscrolled, and kept as a screenshot", () => inContext(async (context) => {
  const { page, errors } = await openGame(context);
  await waitForState(page, () => window.flasksort.state().state === "Game", "the game did not start");
  const canvas = await page.evaluate(() => {
    const element = document.getElementById("canvas");
    const rect = element.getBoundingClientRect();
    return { width: element.width, height: element.height, cssWidth: rect.width, cssHeight: rect.height,
             scrollable: document.scrollingElement.scrollHeight > innerHeight };
  });
  assert.deepEqual(canvas, { width: 390 * 3, height: 844 * 3, cssWidth: 390, cssHeight: 844, scrollable: false });
  // A pinch or a swipe over the page must reach the game, not scroll or zoom it.
  assert.equal(await page.evaluate(() => getComputedStyle(document.body).touchAction), "none");
  await page.waitForTimeout(500);
  const shots = join(root, "docs", "screenshots");
  mkdirSync(shots, { recursive: true });
  await page.screenshot({ path: join(shots, "web-level-1.png") });
  console.log(`first drawn frame after ${Math.round(await page.evaluate(() => window.flasksort.firstFrameMs))} ms`);
  assert.deepEqual(errors, []);
}));

test("a desktop browser's mouse lifts a flask's top ball too", () => inContext(async (context) => {
  const { page, errors } = await openGame(context);
  await waitForState(page, () => window.flasksort.state().state === "Game", "the game did not start");
  // A portrait column in the middle of a landscape window.
  const rect = await page.evaluate(() => document.getElementById("canvas").getBoundingClientRect().toJSON());
  assert.equal(rect.height, 800);
  assert.equal(rect.width, 450);
  const point = await page.evaluate(() => window.flasksort.tapPointOfFlask(0));
  await page.mouse.click(point.x, point.y);
  await waitForState(page, () => window.flasksort.state().selected === 0, "the click did not lift flask 0");
  assert.deepEqual(errors, []);
}, { viewport: { width: 1280, height: 800 } }));
