// The browser build in Debian's chromium, played as a new phone user would: the page loads and
// draws, level 1 is won by tapping flasks through the touch screen, and a reload starts the saved
// next level.
import { describe, test } from "node:test";
import assert from "node:assert/strict";

import {
  boardLook,
  countDrawing,
  inContext,
  openGame,
  phone,
  playLevel,
  startOnLevel,
  state,
  takeDrawing,
  tapButton,
  tapFlask,
  useSiteAndBrowser,
  waitGameSeconds,
  waitForFirstFrame,
  waitForGame,
  waitForState,
} from "./browser.js";

const shared = useSiteAndBrowser();

describe("playing", () => {
  test("level 1 is won by tapping flasks, and a reload starts the saved level 2", () => inContext(shared.browser, async (context) => {
    const { page, errors } = await openGame(context, shared.server.url);
    await waitForGame(page);
    assert.equal((await state(page)).shownLevel, 1);
    assert.equal(await page.evaluate(() => localStorage.getItem("saveKey")), null);

    await playLevel(page);
    await waitForState(page, () => window.flasksort.state().state === "Next_v2", "the win did not lead to the reward screen");

    // The reward screen's own button ends the level, which is when the game saves.
    const buttons = (await state(page)).buttons.filter((button) => button.interactable);
    assert.ok(buttons.length > 0, "the reward screen shows no button to press");
    await tapButton(page, buttons[0].name);
    await waitForState(page, () => window.flasksort.state().shownLevel === 2 && window.flasksort.state().state === "Game", "level 2 did not start");
    const saved = JSON.parse(await page.evaluate(() => localStorage.getItem("saveKey")));
    assert.equal(saved.level, 1);
    assert.deepEqual(Object.keys(saved), ["level", "isFiveStars", "hideSeconds", "lastVoteSeconds", "currency", "openSkinIds", "selectedSkins", "giftPercents"]);

    await page.reload();
    await waitForFirstFrame(page);
    await waitForGame(page);
    assert.equal((await state(page)).shownLevel, 2);
    const analytics = await page.evaluate(() => localStorage.getItem("analytics.jsonl"));
    assert.match(analytics, /"event":"level_finish"/);
    assert.deepEqual(errors, []);
  }));

  test("a phone-shaped page is drawn at the screen's pixel density and does not scroll", () => inContext(shared.browser, async (context) => {
    const { page, errors } = await openGame(context, shared.server.url);
    await waitForGame(page);
    const canvas = await page.evaluate(() => {
      const element = document.getElementById("canvas");
      const rect = element.getBoundingClientRect();
      return { width: element.width, height: element.height, cssWidth: rect.width, cssHeight: rect.height,
               scrollable: document.scrollingElement.scrollHeight > innerHeight };
    });
    const { width, height } = phone.viewport;
    const ratio = phone.deviceScaleFactor;
    assert.deepEqual(canvas, { width: width * ratio, height: height * ratio, cssWidth: width, cssHeight: height, scrollable: false });
    // A pinch or a swipe over the page must reach the game, not scroll or zoom it.
    assert.equal(await page.evaluate(() => getComputedStyle(document.body).touchAction), "none");
    assert.deepEqual(errors, []);
  }));

  // Level 1 has nothing that moves on its own; from level 3 on the HUD's buttons pulse over the
  // still board, 3 s into the level. A pulse may be drawn at most 20 frames a second, each
  // covering only the rectangle that changed: the canvas keeps the rest of its picture.
  for (const { level, pulse } of [{ level: 1, pulse: false }, { level: 3, pulse: true }]) {
    test(`a still board on level ${level} is not drawn again${pulse ? " beyond its pulsing buttons" : ""} until something on it moves`, () => inContext(shared.browser, async (context) => {
      await startOnLevel(context, level);
      await countDrawing(context);
      const { page, errors } = await openGame(context, shared.server.url);
      await waitForGame(page);
      assert.equal((await state(page)).shownLevel, level);
      await waitGameSeconds(page, pulse ? 5 : 1);
      const settled = await takeDrawing(page);
      await waitGameSeconds(page, 2);
      const still = await takeDrawing(page);
      const drawn = still.drawnFrames - settled.drawnFrames;
      if (pulse) {
        const canvas = await page.evaluate(() => document.getElementById("canvas").width * document.getElementById("canvas").height);
        assert.ok(drawn > 0, "the pulsing buttons were not drawn");
        // The page's clock bounds the rate from above whatever the machine's speed: a slow one
        // draws fewer frames, never more.
        const allowed = (20 * (still.at - settled.at)) / 1000 + 2;
        assert.ok(drawn <= allowed, `${drawn} frames drawn in ${Math.round(still.at - settled.at)} ms of a pulse`);
        assert.ok(still.largest <= canvas / 8, `a draw of the pulse covered ${still.largest} of the canvas's ${canvas} pixels`);
      } else {
        assert.equal(still.drawCalls, settled.drawCalls, "two seconds of a still board were drawn");
      }
      await tapFlask(page, 0);
      await waitForState(page, () => window.flasksort.state().selected === 0, "the tap did not lift flask 0");
      assert.ok((await takeDrawing(page)).drawCalls > still.drawCalls, "the lifted ball was not drawn");
      assert.deepEqual(errors, []);
    }));
  }

  test("the board is on screen: the 3D layer is drawn under the HUD, not left black", () => inContext(shared.browser, async (context) => {
    const { page, errors } = await openGame(context, shared.server.url);
    await waitForGame(page);
    await waitGameSeconds(page, 1);
    const board = await boardLook(page);
    // A lit board with glass and balls on it: bright on the whole, and far from flat.
    assert.ok(board.mean > 60 && board.spread > 10, JSON.stringify(board));
    assert.deepEqual(errors, []);
  }));

  test("a desktop browser's mouse lifts a flask's top ball too", () => inContext(shared.browser, async (context) => {
    const { page, errors } = await openGame(context, shared.server.url);
    await waitForGame(page);
    // A portrait column in the middle of a landscape window.
    const rect = await page.evaluate(() => document.getElementById("canvas").getBoundingClientRect().toJSON());
    assert.equal(rect.height, 800);
    assert.equal(rect.width, 450);
    const point = await page.evaluate(() => window.flasksort.tapPointOfFlask(0));
    await page.mouse.click(point.x, point.y);
    await waitForState(page, () => window.flasksort.state().selected === 0, "the click did not lift flask 0");
    assert.deepEqual(errors, []);
  }, { viewport: { width: 1280, height: 800 } }));

});

describe("motion", () => {
  test("the browser's prefers-reduced-motion is the game's reduce motion until the player chooses", () => inContext(shared.browser, async (context) => {
    const { page, errors } = await openGame(context, shared.server.url);
    await waitForGame(page);
    assert.equal((await state(page)).settings.reduceMotion, true);
    // Asked afresh: the page's wish changing while the game runs is followed.
    await page.emulateMedia({ reducedMotion: "no-preference" });
    assert.equal((await state(page)).settings.reduceMotion, false);
    const stored = await page.evaluate(() => localStorage.getItem("settings"));
    assert.ok(stored === null || !("reduceMotion" in JSON.parse(stored)), "an unchosen wish is not stored");
    assert.deepEqual(errors, []);
  }, { ...phone, reducedMotion: "reduce" }));
});
