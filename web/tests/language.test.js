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

  // What the first frame does not need comes after it: the player's own table (and, for the
  // languages that need it, the CJK font) with the game, every other table and the sounds once
  // the game is on screen, after which the picker offers every language and the sounds play.
  for (const { locale, language, next, firstFont } of [
    { locale: "de-DE", language: "de", next: "fr", firstFont: false },
    { locale: "ja-JP", language: "ja", next: "ko", firstFont: true },
  ]) {
    test(`a ${locale} browser fetches its own language with the game and the rest once it runs`, () => inContext(shared.browser, async (context) => {
      const page = await context.newPage();
      const errors = collectErrors(page);
      const logged = [];
      page.on("console", (message) => logged.push(message.text()));
      await page.goto(shared.server.url);
      await waitForFirstFrame(page);
      assert.equal((await state(page)).language, language);
      await page.waitForFunction(() => performance.getEntriesByType("resource").filter((e) => e.name.includes("/assets/")).length >= 24, null, { timeout: patience });
      const fetched = await page.evaluate(() => {
        const shown = window.flasksort.firstFrameMs;
        return Object.fromEntries(performance.getEntriesByType("resource").filter((e) => e.name.includes("/assets/")).map((e) => [new URL(e.name).pathname.slice(1), e.responseEnd < shown]));
      });
      const beforeFirstFrame = Object.keys(fetched).filter((name) => fetched[name]).sort();
      assert.deepEqual(beforeFirstFrame, [...(firstFont ? ["assets/fonts/NotoSansCJKsc-Bold.ttf"] : []), `assets/text/${language}.json`]);
      assert.ok(fetched["assets/sounds/place_click.ogg"] === false && fetched["assets/text/fr.json"] === false, JSON.stringify(fetched));
      const deadline = Date.now() + patience;
      while (!logged.includes("[info] flasksort: every sound is here")) {
        assert.ok(Date.now() < deadline, `the sounds did not arrive: ${logged.join(" | ")}`);
        await page.waitForTimeout(100);
      }
      assert.ok(!logged.some((line) => /NotoSans/.test(line) && /warning/.test(line)), logged.join(" | "));

      await tapButton(page, "settingsButton");
      await waitForState(page, () => window.flasksort.state().buttons.some((b) => b.name === "languageButton"), "the settings did not open");
      await tapButton(page, "languageButton");
      await waitForState(page, (tag) => window.flasksort.state().language === tag, `the picker did not go on to ${next}`, next);
      assert.deepEqual(errors, []);
    }, { ...phone, locale }));
  }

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
