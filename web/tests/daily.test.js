// The daily puzzle in the browser: the page makes the same board for a date as the native game
// and `flasksort daily` do, and it plays like a level to its solved screen and Share.
import { describe, test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { existsSync, statSync } from "node:fs";
import { join } from "node:path";

import {
  inContext,
  openGame,
  playLevel,
  root,
  startOnLevel,
  state,
  tapButton,
  useSiteAndBrowser,
  waitForGame,
  waitForState,
} from "./browser.js";

const shared = useSiteAndBrowser();

// Noon of a Monday on the page's own calendar: the page's clock is moved there before it loads,
// so the day (and its board, the week's smallest) is the same whenever the test runs.
const day = "2027-01-04";
function onDay(context, date) {
  return context.addInitScript((text) => {
    const [year, month, dayOfMonth] = text.split("-").map(Number);
    const shift = new Date(year, month - 1, dayOfMonth, 12).getTime() - Date.now();
    const now = Date.now.bind(Date);
    Date.now = () => now() + shift;
  }, date);
}

// The native game's answer for the date, from the newest build of it there is (an older one may
// predate the sources the page was built from).
function nativeDaily(date) {
  const binaries = ["release", "debug"]
    .map((build) => join(root, "build", build, "app", "flasksort"))
    .filter((binary) => existsSync(binary))
    .sort((a, b) => statSync(b).mtimeMs - statSync(a).mtimeMs);
  if (binaries.length === 0) {
    return null;
  }
  return JSON.parse(execFileSync(binaries[0], ["daily", "--date", date], { encoding: "utf8" }));
}

// Letters in order of first appearance: the game shuffles a board's colours over its palette.
function relabelled(flasks) {
  const seen = [];
  return flasks.map((balls) => balls.map((ball) => {
    if (!seen.includes(ball)) {
      seen.push(ball);
    }
    return String.fromCharCode(97 + seen.indexOf(ball));
  }).join(""));
}

describe("the daily puzzle", () => {
  test("the page makes the date's board the native game makes, and it plays to its share", (t) => inContext(shared.browser, async (context) => {
    await startOnLevel(context, 4);
    await onDay(context, day);
    const { page, errors } = await openGame(context, shared.server.url);
    const made = [];
    page.on("console", (message) => {
      if (message.text().includes("The daily puzzle of")) {
        made.push(message.text());
      }
    });
    await waitForGame(page);
    const before = await state(page);
    assert.equal(before.daily, null);
    await tapButton(page, "dailyButton");
    await waitForState(page, () => window.flasksort.state()?.daily !== null && window.flasksort.state()?.state === "Game"
      && !window.flasksort.state().busy, "the daily did not open");
    const daily = await state(page);
    assert.equal(daily.daily.date, day);
    assert.equal(daily.daily.moves, 0);
    assert.equal(daily.level, before.level);
    assert.equal(daily.money, before.money);
    const native = nativeDaily(day);
    if (native) {
      assert.deepEqual(relabelled(daily.flasks), native.puzzles);
      assert.equal(daily.daily.fewest, native.moves);
    } else {
      t.diagnostic("no native build to compare the board with: build/release or build/debug");
    }
    assert.equal(made.length, 1, made.join("\n"));
    t.diagnostic(made[0]);

    await playLevel(page);
    await waitForState(page, () => window.flasksort.state().screens.includes("Daily"), "the solved daily's screen did not open");
    await waitForState(page, () => window.flasksort.state().buttons.some((b) => b.name === "shareButton"), "no Share button");
    await tapButton(page, "shareButton");
    await waitForState(page, () => typeof window.flasksortShared === "string", "Share handed the page nothing");
    const solved = await state(page);
    const text = await page.evaluate(() => window.flasksortShared);
    assert.equal(text, `flasksort daily ${day}: ${solved.daily.moves} moves (fewest ${solved.daily.fewest}), streak 1`);
    assert.equal(solved.daily.shared, text);
    const record = JSON.parse(await page.evaluate(() => localStorage.getItem("daily")));
    assert.deepEqual(record, { best: { [day]: solved.daily.moves }, streak: 1 });
    assert.equal(JSON.parse(await page.evaluate(() => localStorage.getItem("saveKey"))).level, before.level);

    await tapButton(page, "backToLevelsButton");
    await waitForState(page, () => window.flasksort.state()?.daily === null && window.flasksort.state()?.state === "Game", "the levels did not come back");
    assert.equal((await state(page)).shownLevel, before.shownLevel);
    assert.deepEqual(errors, []);
  }));
});
