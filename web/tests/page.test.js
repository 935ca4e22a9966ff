// The page around the game on a phone: what the back key and a page going out of sight do.
import { describe, test } from "node:test";
import assert from "node:assert/strict";

import {
  inContext,
  openGame,
  playLevel,
  state,
  tapFlask,
  useSiteAndBrowser,
  waitForGame,
  waitForState,
  waitGameSeconds,
} from "./browser.js";

const shared = useSiteAndBrowser();

// The saved player record of the page's origin, read from the browser's storage (the page itself
// may be gone); null when nothing is saved.
async function savedRecord(context, url) {
  const origin = (await context.storageState()).origins.find((o) => o.origin === new URL(url).origin);
  const entry = origin?.localStorage.find((item) => item.name === "saveKey");
  return entry ? JSON.parse(entry.value) : null;
}

describe("leaving", () => {
  test("the back key neither ends nor freezes the game", () => inContext(shared.browser, async (context) => {
    const { page, errors } = await openGame(context, shared.server.url);
    await waitForGame(page);
    await page.keyboard.press("Escape");
    await waitGameSeconds(page, 0.5);
    assert.equal((await state(page)).state, "Game");
    await tapFlask(page, 0);
    await waitForState(page, () => window.flasksort.state().selected === 0, "a tap after the back key did not lift flask 0");
    assert.deepEqual(errors, []);
  }));

  const hidings = [
    ["left for another page", (page) => page.goto("about:blank")],
    [
      "sent to the background",
      (page) =>
        page.evaluate(() => {
          Object.defineProperty(document, "visibilityState", { value: "hidden", configurable: true });
          document.dispatchEvent(new Event("visibilitychange"));
        }),
    ],
  ];
  for (const [how, hide] of hidings) {
    test(`coins won but not yet saved are saved when the page is ${how}`, () => inContext(shared.browser, async (context) => {
      const { page } = await openGame(context, shared.server.url);
      await waitForGame(page);
      await playLevel(page);
      // The reward screen has granted the level's coins; the game itself saves only once the
      // player moves on.
      await waitForState(page, () => window.flasksort.state().state === "Next_v2" && window.flasksort.state().money > 0, "the win granted no coins");
      const money = (await state(page)).money;
      assert.equal(await savedRecord(context, shared.server.url), null);

      await hide(page);
      const saved = await savedRecord(context, shared.server.url);
      assert.ok(saved, "nothing was saved");
      assert.equal(saved.currency.money, money);
    }));
  }
});
