// The page around the game on a phone: loading, a browser that cannot run it, what the back key
// and a page going out of sight do.
import { describe, test } from "node:test";
import assert from "node:assert/strict";
import { statSync } from "node:fs";
import { join } from "node:path";

import {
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
      return Object.fromEntries(await Promise.all(names.map(async (name) => [name, await page.evaluate((n) => window.flasksort.tapPointOfButton(n), name)])));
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
    assert.deepEqual(hud.sort(), ["bonusFlaskButton", "hintButton", "restartButton", "settingsButton", "shopButton", "undoButton"]);
    // The insets reach the game's layout: the HUD's buttons at the bottom rise by the home
    // indicator's height (they stand a margin above the bottom of the dock under the board);
    // those at the top (the settings gear) drop by the notch's.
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
