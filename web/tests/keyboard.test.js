// The browser build played with the keyboard alone, as docs/CONTROLS.md binds the keys: levels 1
// to 3 with arrows and Enter, the screens after each with Tab and Enter, a skin bought in the
// shop and a setting switched. No pointer touches the page.
import { describe, test } from "node:test";
import assert from "node:assert/strict";

import { inContext, openGame, state, tapFlask, useSiteAndBrowser, waitForGame, waitForState } from "./browser.js";

const shared = useSiteAndBrowser();

// The screens' ways on after a level, those that need no video first (as the bot has them).
const onward = [
  "nextLevelButton", "skipButton", "nextButton", "skipGiftButton", "lostGiftButton", "exitButton",
  "dislikeButton", "getX10Button", "getBonusCoinsButton", "getGiftButton", "likeButton",
];

const focusText = () => JSON.stringify(window.flasksort.state().focus);

// Presses a key and waits for the game to have taken it: for `done(argument)` to hold in the
// page, or else for the focus to change.
async function press(page, key, done = null, what = `${key} changed nothing`, argument = null) {
  const before = await page.evaluate(focusText);
  await page.keyboard.press(key);
  if (done) {
    await waitForState(page, done, what, argument);
  } else {
    await waitForState(page, (was) => JSON.stringify(window.flasksort.state().focus) !== was, what, before);
  }
}

async function focusFlask(page, index) {
  for (let i = 0; i < 40 && (await state(page)).focus?.flask !== index; ++i) {
    await press(page, "ArrowRight");
  }
  assert.equal((await state(page)).focus?.flask, index, `the arrows never reached flask ${index}`);
}

// `leaving`: on a screen that may go on by itself, a button gone meanwhile ends the search.
async function focusButton(page, name, leaving = false) {
  // A screen may show its buttons one after another (the reward screen's Next comes a moment
  // after its offer): Tab goes round the ones there are, so wait for this one first.
  await waitForState(page, (wanted) => window.flasksort.state().buttons.some((b) => b.name === wanted && b.interactable),
    `${name} never showed`, name);
  for (let i = 0; i < 40 && (await state(page)).focus?.button !== name; ++i) {
    if (leaving && !(await state(page)).buttons.some((b) => b.name === name)) {
      return;
    }
    // A button still sliding in under another is no stop yet: Tab may then stay where it is,
    // so this waits for the focus to move or for a few frames, and tries again.
    const frames = await page.evaluate(() => window.flasksort.gameTime().frames);
    await press(page, "Tab", ([was, f]) => JSON.stringify(window.flasksort.state().focus) !== was ||
      window.flasksort.gameTime().frames > f + 10, "the game stopped", [await page.evaluate(focusText), frames]);
  }
  assert.equal((await state(page)).focus?.button, name, `Tab never reached ${name}`);
}

// The level on screen to its win, by the game's own hints, with arrows and Enter.
async function playLevelByKeys(page) {
  let next = await page.evaluate(() => window.flasksort.hint());
  for (let played = 0; next.verdict === "move"; ++played) {
    assert.ok(played < 40, "the hints never led to a win");
    const { from, to } = next;
    const board = (await state(page)).flasks.map((balls) => balls.slice());
    await focusFlask(page, from);
    await press(page, "Enter", (i) => window.flasksort.state().selected === i, `Enter did not lift flask ${from}`, from);
    await focusFlask(page, to);
    board[to].push(board[from].pop());
    await press(page, " ", (expected) => JSON.stringify(window.flasksort.state().flasks) === expected && !window.flasksort.state().busy,
      `Space did not drop the ball on flask ${to}`, JSON.stringify(board));
    next = await page.evaluate(() => window.flasksort.hint());
  }
  assert.equal(next.verdict, "solved");
}

// Through the screens after a win, by Tab and Enter, until the next level's board.
async function leaveRewardScreens(page, level) {
  for (let step = 0; step < 60; ++step) {
    const now = await state(page);
    if (now.state === "Game" && now.shownLevel === level + 1 && !now.busy) {
      return;
    }
    const way = onward.find((name) => now.buttons.some((b) => b.name === name && b.interactable));
    if (now.state !== "Game" && way && !now.video.playing) {
      await focusButton(page, way, true);
      // The screen may have moved on by itself meanwhile (a loaded machine): look again.
      if ((await state(page)).focus?.button !== way) {
        continue;
      }
      await press(page, "Enter", (name) => !window.flasksort.state().buttons.some((b) => b.name === name) ||
        window.flasksort.state().video.playing, `Enter on ${way} led nowhere`, way);
    } else {
      const frames = await page.evaluate(() => window.flasksort.gameTime().frames);
      await waitForState(page, (f) => window.flasksort.gameTime().frames > f + 10, "the game stopped", frames);
    }
  }
  assert.fail(`the screens after level ${level} never led to level ${level + 1}: ${JSON.stringify(await state(page))}`);
}

describe("the keyboard", () => {
  test("plays levels 1 to 3, buys a skin in the shop and switches a setting, with no pointer", () => inContext(shared.browser, async (context) => {
    const { page, errors } = await openGame(context, shared.server.url);
    await waitForGame(page);
    assert.equal((await state(page)).focus, null, "nothing has the focus before a key");

    for (let level = 1; level <= 3; ++level) {
      assert.equal((await state(page)).shownLevel, level);
      await playLevelByKeys(page);
      await waitForState(page, () => window.flasksort.state().state !== "Game", `level ${level} was not won`);
      await leaveRewardScreens(page, level);
    }

    // The shop by its letter; its strip turns with the arrows until a skin for sale is in the
    // middle, and Enter buys it.
    const before = await state(page);
    await press(page, "s", () => window.flasksort.state().state === "Shop", "s did not open the shop");
    let buy = null;
    for (let i = 0; i < 8 && !buy; ++i) {
      await press(page, "ArrowRight", null, "ArrowRight did not turn the strip");
      const now = await state(page);
      buy = now.focus?.button?.startsWith("buy:") ? now.focus.button : null;
    }
    assert.ok(buy, `no skin for sale came to the middle: ${JSON.stringify(await state(page))}`);
    const skin = buy.slice("buy:".length);
    await press(page, "Enter", (id) => window.flasksort.state().openSkinIds.includes(id), `Enter did not buy ${skin}`, skin);
    const bought = await state(page);
    assert.ok(bought.money < before.money, "the skin cost nothing");
    await press(page, "Escape", () => window.flasksort.state().state === "Game", "Escape did not leave the shop");

    // A setting: the gear's letter, Tab to the switch, Enter.
    await press(page, "o", () => window.flasksort.state().screens.includes("Settings"), "o did not open the settings");
    const sound = (await state(page)).settings.sound;
    await focusButton(page, "soundToggle");
    await press(page, "Enter", (was) => window.flasksort.state().settings.sound !== was, "Enter did not switch the sound", sound);
    await press(page, "Escape", () => !window.flasksort.state().screens.includes("Settings"), "Escape did not close the settings");
    const saved = JSON.parse(await page.evaluate(() => localStorage.getItem("settings")));
    assert.equal(saved.sound, !sound);
    assert.deepEqual(errors, []);
  }));

  test("the focus appears with a key and a tap takes it away", () => inContext(shared.browser, async (context) => {
    const { page, errors } = await openGame(context, shared.server.url);
    await waitForGame(page);
    await press(page, "ArrowRight");
    assert.notEqual((await state(page)).focus, null);
    await tapFlask(page, 0);
    await waitForState(page, () => window.flasksort.state().focus === null, "a tap left the focus shown");
    assert.deepEqual(errors, []);
  }));
});
