// The page around the game on a phone: loading, a browser that cannot run it, what the back key
// and a page going out of sight do, what phones do to a page (a lost WebGL context, a second tab
// of the site), and the test hooks' promise that a finger could tap where they point.
import { describe, test } from "node:test";
import assert from "node:assert/strict";
import { statSync } from "node:fs";
import { join } from "node:path";

import {
  boardLook,
  collectErrors,
  inContext,
  launchChromium,
  openGame,
  patience,
  phone,
  playLevel,
  site,
  state,
  tapButton,
  tapFlask,
  useSiteAndBrowser,
  waitForFirstFrame,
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

const gameFiles = ["flasksort.js", "flasksort.wasm", "flasksort.data"];

describe("loading", () => {
  test("a slow link shows the download's real progress, from the precompressed copies, until the game is on screen", () => inContext(shared.browser, async (context) => {
    const page = await context.newPage();
    const errors = collectErrors(page);
    const cdp = await context.newCDPSession(page);
    // About 2 Mbit/s: several seconds for the game's half megabyte.
    await cdp.send("Network.emulateNetworkConditions", { offline: false, latency: 100, downloadThroughput: 250_000, uploadThroughput: 100_000 });
    await page.goto(shared.server.url);
    const seen = new Set();
    const deadline = Date.now() + patience;
    for (;;) {
      const { text, done } = await page.evaluate(() => ({
        text: document.getElementById("status").hidden ? null : document.getElementById("message").textContent,
        done: window.flasksort.firstFrameMs !== null,
      }));
      if (done) {
        break;
      }
      if (text) {
        seen.add(text);
      }
      assert.ok(Date.now() < deadline, `the game did not start; the page said ${[...seen].join(" | ")}`);
      await page.waitForTimeout(100);
    }
    const percents = [...seen].map((text) => text.match(/^Loading… (\d+) %$/)).filter(Boolean).map((m) => Number(m[1]));
    assert.ok(percents.length >= 3, `too few steps of progress: ${[...seen].join(" | ")}`);
    assert.deepEqual(percents, [...percents].sort((a, b) => a - b), "the progress went back");
    assert.ok(percents.every((p) => p >= 0 && p <= 100));
    assert.equal(await page.evaluate(() => document.getElementById("status").hidden), true);

    // Every byte of the three files counted, and each came compressed.
    const total = gameFiles.reduce((sum, name) => sum + statSync(join(site, name)).size, 0);
    assert.deepEqual(await page.evaluate(() => window.flasksort.loading), { loaded: total, total });
    const entries = await page.evaluate(() => performance.getEntriesByType("resource").map((e) => ({ name: new URL(e.name).pathname.slice(1), encoded: e.encodedBodySize, decoded: e.decodedBodySize })));
    for (const name of gameFiles) {
      const entry = entries.find((e) => e.name === name);
      assert.ok(entry, `${name} was not downloaded`);
      assert.equal(entry.encoded, statSync(join(site, `${name}.br`)).size, `${name} did not come as its brotli copy`);
      assert.equal(entry.decoded, statSync(join(site, name)).size);
    }
    assert.deepEqual(errors, []);
  }));

  test("while the game starts the page is drawn again and again, its progress moving, until the first frame", () => inContext(shared.browser, async (context) => {
    // What the page showed in each of its animation frames while it said "Starting…": a start
    // in one long task would be drawn once at most, its progress never moving.
    await context.addInitScript(() => {
      window.startingFrames = [];
      const look = () => {
        if (window.flasksort && window.flasksort.firstFrameMs !== null) {
          return;
        }
        const message = document.getElementById("message");
        const bar = document.getElementById("bar");
        if (message && message.textContent === "Starting…" && !bar.parentElement.hidden) {
          window.startingFrames.push(parseFloat(bar.style.width));
        }
        requestAnimationFrame(look);
      };
      requestAnimationFrame(look);
    });
    const { page, errors } = await openGame(context, shared.server.url);
    const widths = await page.evaluate(() => window.startingFrames);
    const steps = [...new Set(widths)];
    assert.ok(steps.length >= 4, `the start's progress was drawn at ${steps.join(", ") || "no"} %`);
    assert.deepEqual(widths, [...widths].sort((a, b) => a - b), "the start's progress went back");
    assert.deepEqual(errors, []);
  }));

  test("a file that cannot be downloaded says so instead of loading forever", () => inContext(shared.browser, async (context) => {
    await context.route("**/flasksort.data", (route) => route.fulfill({ status: 404, body: "" }));
    const page = await context.newPage();
    await page.goto(shared.server.url);
    await page.waitForFunction(() => window.flasksort.failure !== null, null, { timeout: patience });
    const text = await page.evaluate(() => document.getElementById("message").textContent);
    assert.match(text, /could not load \(flasksort\.data: 404/);
    assert.match(text, /reload/);
  }));

  test("a canvas that refuses the game its context says why, instead of loading forever", () => inContext(shared.browser, async (context) => {
    // The page's own check passes; only the game's canvas is refused (a lost or blocked context).
    await context.addInitScript(() => {
      const getContext = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (type, ...rest) {
        return this.id === "canvas" && type === "webgl2" ? null : getContext.call(this, type, ...rest);
      };
    });
    const page = await context.newPage();
    await page.goto(shared.server.url);
    await page.waitForFunction(() => window.flasksort.failure !== null, null, { timeout: patience });
    assert.match(await page.evaluate(() => document.getElementById("message").textContent), /could not start: this browser has no WebGL2/);
  }));

  test("without WebGL2 the page says what is missing and downloads nothing", async () => {
    const browser = await launchChromium(["--disable-webgl2"]);
    try {
      await inContext(browser, async (context) => {
        const page = await context.newPage();
        const requested = [];
        page.on("request", (r) => requested.push(new URL(r.url()).pathname.slice(1)));
        await page.goto(shared.server.url);
        await page.waitForFunction(() => window.flasksort.failure !== null, null, { timeout: patience });
        const shown = await page.evaluate(() => ({ hidden: document.getElementById("status").hidden, text: document.getElementById("message").textContent }));
        assert.equal(shown.hidden, false);
        assert.match(shown.text, /needs WebGL2/);
        assert.deepEqual(requested.filter((name) => gameFiles.includes(name)), []);
      });
    } finally {
      await browser.close();
    }
  });
});

// A player on level 5 (past the tutorial, so the HUD shows all its buttons), from a record put in
// the page's storage before its first load.
async function onLevelFive(context) {
  await context.addInitScript(() => {
    if (localStorage.getItem("saveKey") === null) {
      localStorage.setItem("saveKey", JSON.stringify({
        level: 4, isFiveStars: false, hideSeconds: 0, lastVoteSeconds: 0,
        currency: { money: 100, lastMoney: 100 },
        openSkinIds: ["classic", "wood", "dawn"], selectedSkins: ["classic", "wood", "dawn"],
        giftPercents: 0,
      }));
    }
  });
}

// Where each visible button is (page pixels): the HUD's, then the shop's once it is open; with
// the safe-area insets `insets` (CSS pixels) put on the page.
async function buttonCentres(browser, url, insets) {
  return inContext(browser, async (context) => {
    await onLevelFive(context);
    const page = await context.newPage();
    const cdp = await context.newCDPSession(page);
    await cdp.send("Emulation.setSafeAreaInsetsOverride", { insets });
    await page.goto(url);
    await waitForFirstFrame(page);
    await waitForGame(page);
    const centres = async () => {
      const names = (await state(page)).buttons.map((button) => button.name);
      // The shop's strip reaches past the screen's edge: only what a finger can tap is measured.
      const reach = (n) => {
        try {
          return window.flasksort.tapPointOfButton(n);
        } catch {
          return null;
        }
      };
      return Object.fromEntries(await Promise.all(names.map(async (name) => [name, await page.evaluate(reach, name)])));
    };
    const hud = await centres();
    await tapButton(page, "shopButton");
    await waitForState(page, () => window.flasksort.state().state === "Shop", "the shop did not open");
    await waitGameSeconds(page, 1);
    return { hud, shop: await centres() };
  });
}

describe("the screen", () => {
  test("on a notched phone the HUD and the shop keep clear of the notch and the home indicator", async () => {
    const plain = await buttonCentres(shared.browser, shared.server.url, {});
    const notched = await buttonCentres(shared.browser, shared.server.url, { top: 47, bottom: 34 });
    const hud = Object.keys(plain.hud);
    assert.deepEqual(hud.sort(), ["bonusFlaskButton", "dailyButton", "hintButton", "restartButton", "settingsButton", "shopButton", "undoButton"]);
    // The insets reach the game's layout: the HUD's buttons at the bottom rise by the home
    // indicator's height (they stand a margin above the bottom of the dock under the board);
    // those at the top (the settings gear and the daily button) drop by the notch's.
    const middle = phone.viewport.height / 2;
    for (const name of hud) {
      const moved = notched.hud[name].y - plain.hud[name].y;
      const where = `${name}: ${JSON.stringify([plain.hud[name], notched.hud[name]])}`;
      assert.ok(Math.abs(moved - (plain.hud[name].y > middle ? -34 : 47)) <= 1, where);
      assert.ok(Math.abs(plain.hud[name].x - notched.hud[name].x) <= 1, name);
    }
    // The shop's back button sits at the top: it drops by the notch's height.
    const back = Object.keys(plain.shop).find((name) => /back/i.test(name));
    assert.ok(back, `the shop has no back button: ${Object.keys(plain.shop)}`);
    assert.ok(Math.abs(notched.shop[back].y - plain.shop[back].y - 47) <= 1, `${back}: ${JSON.stringify([plain.shop[back], notched.shop[back]])}`);
  });


  test("a phone held sideways is asked to turn upright, and plays once it is", () => inContext(shared.browser, async (context) => {
    const { page, errors } = await openGame(context, shared.server.url);
    await waitForGame(page);
    // What covers the middle of the screen: the overlay, or the game's canvas.
    const inFront = () => page.evaluate(() => {
      const element = document.elementFromPoint(innerWidth / 2, innerHeight / 2);
      return { id: element.id || element.parentElement.id, text: document.getElementById("turn").innerText };
    });
    assert.deepEqual(await inFront(), { id: "turn", text: "Turn your phone upright to play" });
    // No finger reaches the game under the overlay, and the hooks say so.
    const button = (await state(page)).buttons[0].name;
    await assert.rejects(page.evaluate((n) => window.flasksort.tapPointOfButton(n), button), new RegExp(`button ${button} cannot be tapped: .*#turn \\("Turn your phone upright to play"\\)`));
    await assert.rejects(page.evaluate(() => window.flasksort.tapPointOfFlask(0)), /flask 0 cannot be tapped: .*#turn/);

    await page.setViewportSize(phone.viewport);
    assert.equal((await inFront()).id, "canvas");
    // The game takes the new shape at its next frame, and frames its board for it then: a tap
    // point asked for sooner is the sideways board's.
    await waitGameSeconds(page, 0.25);
    await tapFlask(page, 0);
    await waitForState(page, () => window.flasksort.state().selected === 0, "a tap once upright did not lift flask 0");
    assert.deepEqual(errors, []);
  }, { ...phone, viewport: { width: phone.viewport.height, height: phone.viewport.width } }));

  test("a desktop window and a tablet held sideways play sideways", async () => {
    const screens = [
      ["desktop window", { viewport: { width: 1280, height: 720 } }],
      ["tablet", { viewport: { width: 1024, height: 768 }, isMobile: true, hasTouch: true }],
    ];
    for (const [what, options] of screens) {
      await inContext(shared.browser, async (context) => {
        const page = await context.newPage();
        await page.goto(shared.server.url);
        assert.equal(await page.evaluate(() => getComputedStyle(document.getElementById("turn")).display), "none", what);
      }, options);
    }
  });
});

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
  // A page left on a reward screen is saved, but as the record stood at the win: the level is
  // still to win, so its coins are not kept (a reload plays it again and pays it once).
  for (const [how, hide] of hidings) {
    test(`a page ${how} on a reward screen is saved as it stood at the win, its coins unpaid`, () => inContext(shared.browser, async (context) => {
      const { page } = await openGame(context, shared.server.url);
      await waitForGame(page);
      const before = await state(page);
      await playLevel(page);
      await waitForState(page, () => window.flasksort.state().state === "Next_v2" && window.flasksort.state().money > 0, "the win granted no coins");
      assert.equal(await savedRecord(context, shared.server.url), null);

      await hide(page);
      const saved = await savedRecord(context, shared.server.url);
      assert.ok(saved, "nothing was saved");
      assert.equal(saved.level, before.level);
      assert.equal(saved.currency.money, before.money);
    }));
  }
});

describe("the test hooks", () => {
  test("tapPointOfButton and tapPointOfFlask answer only points a finger can reach, and say why not", () => inContext(shared.browser, async (context) => {
    await onLevelFive(context);
    const { page, errors } = await openGame(context, shared.server.url);
    await waitForGame(page);
    await tapButton(page, "shopButton");
    await waitForState(page, () => window.flasksort.state().state === "Shop", "the shop did not open");
    await waitGameSeconds(page, 1);
    const hook = (name) => page.evaluate((n) => window.flasksort.tapPointOfButton(n), name);
    // The third card of the strip stands past the screen's right edge.
    await assert.rejects(hook("buy:candy"), /button buy:candy cannot be tapped: it is off screen: its centre is at \d+, \d+ on a \d+ x \d+ screen/);
    await assert.rejects(hook("noSuchButton"), /button noSuchButton cannot be tapped: no button of that name is shown/);
    await assert.rejects(page.evaluate(() => window.flasksort.tapPointOfFlask(99)), /flask 99 cannot be tapped: the board has \d+ flasks/);
    // What is on the page answers a point on it, and a tap there works.
    const back = await hook("backToGameButton");
    assert.ok(back.x > 0 && back.x < 390 && back.y > 0 && back.y < 844, JSON.stringify(back));
    await page.touchscreen.tap(back.x, back.y);
    await waitForState(page, () => window.flasksort.state().state === "Game", "the shop's back button did not lead back");
    assert.deepEqual(errors, []);
  }));
});

// What a phone's back presses do: Escape on a keyboard, and the history's back, which is what
// Android's back button and gesture are to a page.
describe("the back key", () => {
  const presses = [
    ["Escape", (page) => page.keyboard.press("Escape")],
    ["the history's back (Android's back button)", (page) => page.goBack()],
  ];
  for (const [how, press] of presses) {
    test(`${how} closes the settings and the shop, and on the board leaves the game as it was, never the page`, () => inContext(shared.browser, async (context) => {
      await onLevelFive(context);
      const { page, errors } = await openGame(context, shared.server.url);
      await waitForGame(page);
      const url = page.url();
      // A mark on this very document: a page that was left, or loaded again, has none.
      await page.evaluate(() => {
        window.sameDocument = true;
      });
      const stillHere = async (where) => {
        assert.equal(page.url(), url, where);
        assert.equal(await page.evaluate(() => window.sameDocument), true, `the page was left or reloaded (${where})`);
      };
      const shown = (name) => page.evaluate((n) => window.flasksort.state().buttons.some((b) => b.name === n), name);

      // On the board, with a ball lifted: a reload would put it back.
      await tapFlask(page, 0);
      await waitForState(page, () => window.flasksort.state().selected === 0, "the tap did not lift flask 0");
      const board = (await state(page)).flasks;
      await press(page);
      await waitGameSeconds(page, 0.5);
      await stillHere("the board");
      assert.equal((await state(page)).state, "Game");
      assert.equal((await state(page)).selected, 0);
      assert.deepEqual((await state(page)).flasks, board);
      await tapFlask(page, 0);
      await waitForState(page, () => window.flasksort.state().selected === null, "the ball was not put back");

      await tapButton(page, "settingsButton");
      await waitForState(page, () => window.flasksort.state().buttons.some((b) => b.name === "settingsCloseButton"), "the settings did not open");
      await press(page);
      await waitForState(page, () => !window.flasksort.state().buttons.some((b) => b.name === "settingsCloseButton"), "back left the settings open");
      await stillHere("the settings");
      assert.equal(await shown("shopButton"), true);

      await tapButton(page, "shopButton");
      await waitForState(page, () => window.flasksort.state().state === "Shop", "the shop did not open");
      await press(page);
      await waitForState(page, () => window.flasksort.state().state === "Game", "back left the shop open");
      await stillHere("the shop");

      // Every press found the game's entry put back: one more on the bare board stays too.
      await press(page);
      await waitGameSeconds(page, 0.5);
      await stillHere("the board again");
      assert.deepEqual((await state(page)).flasks, board);
      assert.deepEqual(errors, []);
    }));
  }
});

// A phone takes a page's WebGL context away under memory pressure or a GPU reset; the page's
// WEBGL_lose_context does the same on demand.
describe("a lost WebGL context", () => {
  const loseContext = (page) => page.evaluate(() => {
    window.contextControl = document.getElementById("canvas").getContext("webgl2").getExtension("WEBGL_lose_context");
    window.contextControl.loseContext();
  });
  const contextLost = (page) => page.evaluate(() => document.getElementById("canvas").getContext("webgl2").isContextLost());

  test("comes back with the whole picture drawn again, and the game plays on", () => inContext(shared.browser, async (context) => {
    const { page, errors } = await openGame(context, shared.server.url);
    await waitForGame(page);
    await waitGameSeconds(page, 1);
    const before = await boardLook(page);
    assert.ok(before.mean > 60 && before.spread > 10, JSON.stringify(before));

    await loseContext(page);
    await page.waitForFunction(() => document.getElementById("canvas").getContext("webgl2").isContextLost(), null, { timeout: patience });
    // The game plays on unseen meanwhile.
    await waitGameSeconds(page, 0.5);
    await page.evaluate(() => window.contextControl.restoreContext());
    await page.waitForFunction(() => !document.getElementById("canvas").getContext("webgl2").isContextLost(), null, { timeout: patience });
    await waitGameSeconds(page, 1);
    // The same still board as before the loss: programs, buffers, textures and the UI's atlas
    // all made again.
    const after = await boardLook(page);
    assert.ok(after.mean > 60 && after.spread > 10, `after: ${JSON.stringify(after)}; before: ${JSON.stringify(before)}`);
    assert.ok(Math.abs(after.mean - before.mean) < 3 && Math.abs(after.spread - before.spread) < 3, `after: ${JSON.stringify(after)}; before: ${JSON.stringify(before)}`);
    assert.equal(await page.evaluate(() => document.getElementById("status").hidden), true);
    await tapFlask(page, 0);
    await waitForState(page, () => window.flasksort.state().selected === 0, "a tap after the context came back did not lift flask 0");
    assert.deepEqual(errors, []);
  }));

  test("that stays away is said so, with the progress saved and a reload that plays again", () => inContext(shared.browser, async (context) => {
    const { page } = await openGame(context, shared.server.url);
    await waitForGame(page);
    assert.equal(await savedRecord(context, shared.server.url), null);
    await loseContext(page);
    // The record is written at once, before anything is said.
    await page.waitForFunction(() => localStorage.getItem("saveKey") !== null, null, { timeout: patience });
    assert.equal((await savedRecord(context, shared.server.url)).level, 0);
    await page.waitForFunction(() => window.flasksort.failure !== null, null, { timeout: patience });
    const shown = await page.evaluate(() => ({
      hidden: document.getElementById("status").hidden,
      text: document.getElementById("message").textContent,
      button: document.getElementById("action").hidden ? null : document.getElementById("action").textContent,
    }));
    assert.equal(shown.hidden, false);
    assert.match(shown.text, /lost its picture.*Your progress is saved/);
    assert.equal(shown.button, "Reload");
    assert.equal(await contextLost(page), true);

    await Promise.all([page.waitForEvent("load", { timeout: patience }), page.click("#action")]);
    await waitForFirstFrame(page);
    await waitForGame(page);
    await waitGameSeconds(page, 1);
    const look = await boardLook(page);
    assert.ok(look.mean > 60 && look.spread > 10, JSON.stringify(look));
  }));
});

describe("a second tab", () => {
  test("says the game is open in the other tab, loads nothing, and plays on its record once it is closed", () => inContext(shared.browser, async (context) => {
    const { page: first } = await openGame(context, shared.server.url);
    await waitForGame(first);
    await playLevel(first);
    await waitForState(first, () => window.flasksort.state().state === "Next_v2", "the win did not lead to the reward screen");
    const next = (await state(first)).buttons.find((button) => button.interactable);
    await tapButton(first, next.name);
    await waitForState(first, () => window.flasksort.state().shownLevel === 2 && window.flasksort.state().state === "Game", "level 2 did not start");
    const record = await savedRecord(context, shared.server.url);
    assert.equal(record.level, 1);

    const second = await context.newPage();
    const errors = collectErrors(second);
    const requested = [];
    second.on("request", (r) => requested.push(new URL(r.url()).pathname.slice(1)));
    await second.goto(shared.server.url);
    await second.waitForFunction(() => window.flasksort.openElsewhere, null, { timeout: patience });
    const shown = await second.evaluate(() => ({ hidden: document.getElementById("status").hidden, text: document.getElementById("message").textContent }));
    assert.equal(shown.hidden, false);
    assert.match(shown.text, /open in another tab/);
    // The first tab plays on, on a record nobody else writes.
    await tapFlask(first, 0);
    await waitForState(first, () => window.flasksort.state().selected === 0, "the first tab stopped playing");
    assert.deepEqual(await savedRecord(context, shared.server.url), record);
    assert.deepEqual(requested.filter((name) => gameFiles.includes(name)), []);

    await first.close();
    await waitForFirstFrame(second);
    await waitForGame(second);
    assert.equal((await state(second)).shownLevel, 2);
    assert.equal(await second.evaluate(() => window.flasksort.openElsewhere), false);
    assert.deepEqual(errors, []);
  }));
});
