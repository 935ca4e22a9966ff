// The page speaks the game's language: it picks one itself before the game's code has run (the
// saved choice, else the browser's), sets <html lang> to it, and follows the game's own choice.
import { describe, test } from "node:test";
import assert from "node:assert/strict";

import { collectErrors, inContext, patience, phone, state, tapButton, useSiteAndBrowser, waitForFirstFrame, waitForState } from "./browser.js";

const shared = useSiteAndBrowser();

// Every text page.js shows in the page's status line, kept as it shows it (the markup's own
// "Loading…" stands only until page.js runs).
function recordMessages(context) {
  return context.addInitScript(() => {
    window.seenMessages = [];
    document.addEventListener("DOMContentLoaded", () => {
      const message = document.getElementById("message");
      new MutationObserver(() => window.seenMessages.push(message.textContent)).observe(message, { childList: true, characterData: true, subtree: true });
    });
  });
}

function label(game, name) {
  return game.buttons.find((button) => button.name === name)?.label;
}

describe("the page's language", () => {
  test("a German browser loads in German, and <html lang> follows a language picked in the settings", () => inContext(shared.browser, async (context) => {
    await recordMessages(context);
    const page = await context.newPage();
    const errors = collectErrors(page);
    await page.goto(shared.server.url);
    assert.equal(await page.evaluate(() => document.documentElement.lang), "de");
    await waitForFirstFrame(page);
    const seen = await page.evaluate(() => window.seenMessages);
    assert.ok(seen.some((text) => text.startsWith("Wird geladen…")), JSON.stringify(seen));
    assert.ok(seen.some((text) => text.startsWith("Wird gestartet…")), JSON.stringify(seen));
    assert.ok(!seen.some((text) => /Loading|Starting/.test(text)), JSON.stringify(seen));
    assert.equal(await page.evaluate(() => document.getElementById("turn-text").textContent), "Halte dein Handy aufrecht, um zu spielen");
    let game = await state(page);
    assert.equal(game.language, "de");
    assert.equal(label(game, "settingsButton"), "Optionen");

    await tapButton(page, "settingsButton");
    await waitForState(page, () => window.flasksort.state().buttons.some((b) => b.name === "languageButton"), "the settings did not open");
    await tapButton(page, "languageButton");
    await waitForState(page, () => window.flasksort.state().language !== "de", "the picker did not change the language");
    game = await state(page);
    await page.waitForFunction((tag) => document.documentElement.lang === tag, game.language, { timeout: patience });
    assert.notEqual(await page.evaluate(() => document.getElementById("turn-text").textContent), "Halte dein Handy aufrecht, um zu spielen");
    assert.deepEqual(errors, []);
  }, { ...phone, locale: "de-DE" }));

  test("a language saved in the settings wins over the browser's before the game has run", () => inContext(shared.browser, async (context) => {
    await context.addInitScript(() => {
      if (localStorage.getItem("settings") === null) {
        localStorage.setItem("settings", JSON.stringify({ language: "ru" }));
      }
    });
    await recordMessages(context);
    const page = await context.newPage();
    await page.goto(shared.server.url);
    assert.equal(await page.evaluate(() => document.documentElement.lang), "ru");
    await waitForFirstFrame(page);
    assert.ok((await page.evaluate(() => window.seenMessages)).some((text) => text.startsWith("Загрузка…")));
    assert.equal((await state(page)).language, "ru");
    assert.equal(await page.evaluate(() => document.documentElement.lang), "ru");
  }, { ...phone, locale: "de-DE" }));
});
