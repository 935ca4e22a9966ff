// The page as a screen reader and its player meet it: the canvas has a name, a polite live region
// says what the game shows as it happens, the game's buttons are the page's own buttons, and the
// page does not zoom under a double tap or a pinch, though its viewport lets a player zoom.
import { describe, test } from "node:test";
import assert from "node:assert/strict";

import { inContext, openGame, patience, playLevel, state, useSiteAndBrowser, waitForGame, waitForState } from "./browser.js";

const shared = useSiteAndBrowser();

// Everything the live region is given, kept in window.heard as a reader hears it: each line
// added, in order, even after the region lets it go.
function listen(context) {
  return context.addInitScript(() => {
    window.heard = [];
    document.addEventListener("DOMContentLoaded", () => {
      new MutationObserver((changes) => {
        for (const change of changes) {
          for (const node of change.addedNodes) {
            window.heard.push(node.textContent);
          }
        }
      }).observe(document.getElementById("announcer"), { childList: true });
    });
  });
}

function heard(page) {
  return page.evaluate(() => window.heard);
}

async function waitToHear(page, pattern, what) {
  await page
    .waitForFunction((source) => window.heard.some((line) => new RegExp(source).test(line)), pattern.source, { timeout: patience, polling: 50 })
    .catch(async () => assert.fail(`${what}: heard ${JSON.stringify(await heard(page))}`));
}

describe("a screen reader", () => {
  test("hears the board, every move, the completed flasks, the win and the reward screen, and presses its button", () => inContext(shared.browser, async (context) => {
    await listen(context);
    const { page, errors } = await openGame(context, shared.server.url);
    await waitForGame(page);
    const named = await page.evaluate(() => ({
      canvas: document.getElementById("canvas").getAttribute("aria-label"),
      live: document.getElementById("announcer").getAttribute("aria-live"),
    }));
    assert.ok(named.canvas && named.canvas.length > 0, "the canvas has no accessible name");
    assert.equal(named.live, "polite");

    const start = await state(page);
    await waitToHear(page, /^Level 1, 3 flasks/, "the level's start was not told");
    const board = (await heard(page)).find((line) => line.startsWith("Level 1"));
    // Every flask, counted from 1, its balls top first.
    start.flasks.forEach((balls, i) => assert.match(board, new RegExp(`Flask ${i + 1}: [a-z]`), board));

    await playLevel(page);
    await waitForState(page, () => window.flasksort.state().state === "Next_v2", "the win did not lead to the reward screen");
    const told = await heard(page);
    for (const pattern of [/^Lifted [a-z]+ from flask \d\.$/, /^Moved [a-z]+ from flask \d to flask \d\.$/, /^Flask \d is complete: [a-z]+\.$/, /^Level 1 is won!$/]) {
      assert.ok(told.some((line) => pattern.test(line)), `nothing matched ${pattern}: ${JSON.stringify(told)}`);
    }
    // The reward screen's offer and its buttons, once it has settled.
    await waitToHear(page, /coins.*Buttons: /, "the reward screen was not told");

    // Its buttons are the page's, labelled as the game's, and pressing one presses the game's.
    await waitForState(page, () => document.querySelector('#controls button[aria-disabled="false"]') !== null, "no button of the reward screen was mirrored");
    const mirrored = await page.evaluate(() =>
      Array.from(document.querySelectorAll("#controls button"), (b) => ({ name: b.dataset.name, label: b.textContent, disabled: b.getAttribute("aria-disabled") })),
    );
    const shown = (await state(page)).buttons;
    for (const button of mirrored) {
      const game = shown.find((b) => b.name === button.name);
      assert.ok(game, `${button.name} is mirrored but not shown`);
      assert.equal(button.label, game.label);
    }
    // As a reader's user would: focus it and press Enter. The game's button does what it does
    // (a video for the bonus, the next screen or level), which leaves the screen as it was no
    // longer.
    const press = mirrored.find((b) => b.disabled === "false");
    await page.focus(`#controls button[data-name="${press.name}"]`);
    // Focused, the mirror shows itself: a keyboard's player sees where it is.
    const box = await page.evaluate((name) => document.querySelector(`#controls button[data-name="${name}"]`).getBoundingClientRect().toJSON(), press.name);
    assert.ok(box.width > 20 && box.height > 10, `the focused mirror is not seen: ${JSON.stringify(box)}`);
    await page.keyboard.press("Enter");
    await waitForState(
      page,
      (name) => {
        const now = window.flasksort.state();
        return now.video.playing || now.state !== "Next_v2" || !now.buttons.some((b) => b.name === name);
      },
      `pressing the mirror of ${press.name} did nothing`,
      press.name,
    );
    assert.deepEqual(errors, []);
  }));
});

describe("the page's zoom", () => {
  // A double tap and then a pinch in the middle of the board, as a phone's touch screen sends
  // them: two fingers that go down close together and move apart. (Chromium's synthesized pinch
  // gesture zooms nothing in a headless browser; touches do.)
  async function doubleTapAndPinch(page) {
    const cdp = await page.context().newCDPSession(page);
    const { width, height } = await page.evaluate(() => ({ width: innerWidth, height: innerHeight }));
    const at = { x: Math.round(width / 2), y: Math.round(height / 2) };
    for (let tap = 0; tap < 2; ++tap) {
      await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [at] });
      await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
    }
    const fingers = (apart) => [{ x: at.x - apart, y: at.y, id: 0 }, { x: at.x + apart, y: at.y, id: 1 }];
    await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: fingers(20) });
    for (let apart = 25; apart <= 150; apart += 5) {
      await cdp.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: fingers(apart) });
    }
    await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
    // Two frames for the compositor to hand the page its new scale, if any.
    await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
    return page.evaluate(() => visualViewport.scale);
  }

  test("a double tap and a pinch do not zoom the board, though the viewport allows zoom", () => inContext(shared.browser, async (context) => {
    const { page, errors } = await openGame(context, shared.server.url);
    await waitForGame(page);
    const viewport = await page.evaluate(() => document.querySelector('meta[name="viewport"]').content);
    assert.doesNotMatch(viewport, /user-scalable\s*=\s*no|maximum-scale/);
    assert.equal(await doubleTapAndPinch(page), 1);

    // The same gestures on the same page without its touch-action do zoom: the check above can
    // see a zoom, and touch-action is what holds it.
    await page.addStyleTag({ content: "html, body, #canvas { touch-action: auto !important; }" });
    assert.ok((await doubleTapAndPinch(page)) > 1, "the pinch zoomed nothing even without touch-action");
    assert.deepEqual(errors, []);
  }));
});

describe("the page's own texts", () => {
  // WCAG 2.2 AA: 4.5:1 for the page's messages, its buttons and the "turn upright" overlay,
  // against the colour behind each (the nearest ancestor's that is not see-through).
  test("read at 4.5:1 or more against what is behind them", () => inContext(shared.browser, async (context) => {
    const { page } = await openGame(context, shared.server.url);
    const ratios = await page.evaluate(() => {
      const parse = (colour) => colour.match(/[\d.]+/g).map(Number);
      const luminance = ([r, g, b]) =>
        [r, g, b]
          .map((c) => c / 255)
          .map((c) => (c <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4))
          .reduce((sum, c, i) => sum + c * [0.2126, 0.7152, 0.0722][i], 0);
      const behind = (element) => {
        for (let at = element; at; at = at.parentElement) {
          const colour = parse(getComputedStyle(at).backgroundColor);
          if (colour.length < 4 || colour[3] > 0) {
            return colour;
          }
        }
        return [255, 255, 255];
      };
      const ratio = (element) => {
        const [a, b] = [luminance(parse(getComputedStyle(element).color)), luminance(behind(element))].sort((x, y) => x - y);
        return Math.round(((b + 0.05) / (a + 0.05)) * 100) / 100;
      };
      // Each of the page's own texts, shown as it would be.
      const status = document.getElementById("status");
      const action = document.getElementById("action");
      const found = {};
      status.hidden = false;
      found.message = ratio(document.getElementById("message"));
      status.classList.add("failed");
      action.hidden = false;
      action.textContent = "Reload";
      found.failure = ratio(document.getElementById("message"));
      found.action = ratio(action);
      document.getElementById("turn").style.display = "flex";
      found.turn = ratio(document.querySelector("#turn div"));
      const mirror = document.createElement("button");
      mirror.textContent = "Next level";
      document.getElementById("controls").appendChild(mirror);
      mirror.focus();
      found.mirror = ratio(mirror);
      return found;
    });
    for (const [what, value] of Object.entries(ratios)) {
      assert.ok(value >= 4.5, `${what}: ${value}:1`);
    }
  }));
});
