// The page as an installable app: its manifest and icons as Chromium reads them, and the service
// worker that keeps it playing offline and moves it on to a new build.
import { describe, test } from "node:test";
import assert from "node:assert/strict";
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

import { buildSite } from "../site.mjs";
import {
  inContext,
  launchPersistentChromium,
  openGame,
  patience,
  phone,
  root,
  site,
  tapFlask,
  waitForFirstFrame,
  waitForGame,
  useSiteAndBrowser,
  waitForState,
} from "./browser.js";

const shared = useSiteAndBrowser();

// Each image at its own size, averaged over a grid of cells x cells blocks: per block, its mean
// [r, g, b, a]; with the image's size.
function drawnSmall(page, urls, cells) {
  return page.evaluate(async ({ urls, cells }) => {
    const drawn = {};
    for (const url of urls) {
      const image = new Image();
      image.src = url;
      await image.decode();
      const side = image.naturalWidth;
      const canvas = document.createElement("canvas");
      canvas.width = side;
      canvas.height = side;
      const context = canvas.getContext("2d");
      context.drawImage(image, 0, 0);
      const pixels = context.getImageData(0, 0, side, side).data;
      const sums = Array.from({ length: cells * cells }, () => [0, 0, 0, 0]);
      const counts = new Array(cells * cells).fill(0);
      for (let y = 0; y < side; ++y) {
        for (let x = 0; x < side; ++x) {
          const cell = Math.floor((y * cells) / side) * cells + Math.floor((x * cells) / side);
          counts[cell] += 1;
          for (let channel = 0; channel < 4; ++channel) {
            sums[cell][channel] += pixels[(y * side + x) * 4 + channel];
          }
        }
      }
      drawn[url] = {
        width: image.naturalWidth,
        height: image.naturalHeight,
        cells: sums.map((sum, cell) => sum.map((value) => value / counts[cell])),
      };
    }
    return drawn;
  }, { urls, cells });
}

// What the service worker of the site in `dir` keeps: the name of its cache and its files.
function offlineCopyOf(dir) {
  const worker = readFileSync(join(dir, "sw.js"), "utf8");
  const hash = worker.match(/prefix \+ "([0-9a-f]{16})"/);
  const files = worker.match(/const files = "([^"]+)"/);
  assert.ok(hash && files, `no build hash or file list in ${dir}/sw.js`);
  return { cacheName: `flasksort-${hash[1]}`, files: files[1].split(" ") };
}

// Waits until the page is controlled by a service worker whose cache is the only one and is the
// offline copy of the site in `dir`, every file of it kept.
async function waitForOfflineCopy(page, dir) {
  const { cacheName, files } = offlineCopyOf(dir);
  const kept = () =>
    page.evaluate(async (name) => {
      const names = await caches.keys();
      const files = names.includes(name) ? (await (await caches.open(name)).keys()).length : 0;
      return { controlled: navigator.serviceWorker.controller !== null, names, files };
    }, cacheName);
  const deadline = Date.now() + patience;
  let seen = await kept();
  while (!(seen.controlled && seen.names.length === 1 && seen.names[0] === cacheName && seen.files === files.length)) {
    assert.ok(Date.now() < deadline, `the offline copy ${cacheName} was not made: ${JSON.stringify(seen)}`);
    await new Promise((next) => setTimeout(next, 100));
    seen = await kept();
  }
}

function largestDifference(a, b) {
  return Math.max(...a.flatMap((cell, i) => cell.map((value, channel) => Math.abs(value - b[i][channel]))));
}

describe("installing", () => {
  test("every icon shows the source picture at the size it declares; the maskable ones bleed to every edge", () => inContext(shared.browser, async (context) => {
    const page = await context.newPage();
    // Any document of the site's origin will do to read its images.
    await page.goto(new URL("manifest.webmanifest", shared.server.url).href);
    const manifest = JSON.parse(await page.evaluate(() => document.body.innerText));
    const index = await (await fetch(shared.server.url)).text();
    const apple = index.match(/<link rel="apple-touch-icon" sizes="(\d+)x\1" href="([^"]+)">/);
    assert.ok(apple, "index.html names no apple-touch-icon with its size");
    const declared = [
      ...manifest.icons.map((icon) => ({ ...icon, side: Number(icon.sizes.split("x")[0]) })),
      { src: apple[2], side: Number(apple[1]), purpose: "maskable" },
    ];
    assert.ok(declared.some((icon) => icon.purpose === "maskable" && icon.side >= 512), "no large maskable icon");
    assert.ok(declared.some((icon) => icon.purpose === "any" && icon.side >= 192), "no icon for any use");

    const cells = 8;
    const drawn = await drawnSmall(page, ["icon.svg", ...declared.map((icon) => icon.src)], cells);
    const source = drawn["icon.svg"].cells;
    const any = declared.filter((icon) => icon.purpose === "any").map((icon) => drawn[icon.src]);
    for (const icon of declared) {
      const image = drawn[icon.src];
      assert.deepEqual([image.width, image.height], [icon.side, icon.side], `${icon.src} is not the size it declares`);
      if (icon.purpose === "maskable") {
        assert.ok(image.cells.every((cell) => cell[3] === 255), `${icon.src} has see-through parts; a mask would show them`);
        assert.ok(largestDifference(image.cells, source) <= 24, `${icon.src} is not the source picture`);
      } else {
        // A tile with rounded corners, the same picture at every size.
        const corners = [0, cells - 1, cells * (cells - 1), cells * cells - 1];
        assert.ok(corners.every((i) => image.cells[i][3] < 128), `${icon.src} has no rounded corners`);
        assert.ok(largestDifference(image.cells, any[0].cells) <= 24, `${icon.src} differs from ${declared.find((i) => i.purpose === "any").src}`);
      }
    }
  }));

  test("Chromium reads the manifest without errors and finds nothing that stops installing", async () => {
    const profile = mkdtempSync(join(tmpdir(), "flasksort-profile-"));
    // A profile of its own: Chromium never offers to install from an incognito-like context.
    const context = await launchPersistentChromium(profile, phone);
    try {
      const page = await context.newPage();
      await page.goto(shared.server.url);
      const cdp = await context.newCDPSession(page);
      const manifest = await cdp.send("Page.getAppManifest");
      assert.deepEqual(manifest.errors, []);
      assert.equal(JSON.parse(manifest.data).id, "/flasksort");
      assert.deepEqual((await cdp.send("Page.getInstallabilityErrors")).installabilityErrors, []);
    } finally {
      await context.close();
      rmSync(profile, { recursive: true, force: true });
    }
  });
});

describe("offline", () => {
  test("after a first visit, a reload with the network gone plays the game", () => inContext(shared.browser, async (context) => {
    const { page, errors } = await openGame(context, shared.server.url);
    await waitForGame(page);
    await waitForOfflineCopy(page, site);
    const { files } = offlineCopyOf(site);
    for (const file of ["index.html", "page.js", "flasksort.js", "flasksort.wasm", "flasksort.data", "manifest.webmanifest"]) {
      assert.ok(files.includes(file), `${file} is not kept offline`);
    }

    shared.server.setOffline(true);
    await context.setOffline(true);
    try {
      await page.reload();
      await waitForFirstFrame(page);
      await waitForGame(page);
      await tapFlask(page, 0);
      await waitForState(page, () => window.flasksort.state().selected === 0, "the offline game did not take a tap");
    } finally {
      await context.setOffline(false);
      shared.server.setOffline(false);
    }
    assert.deepEqual(errors, []);
  }));

  test("without the service worker the same reload fails, so the test above is really offline", () => inContext(shared.browser, async (context) => {
    const { page } = await openGame(context, shared.server.url);
    shared.server.setOffline(true);
    await context.setOffline(true);
    try {
      await assert.rejects(page.reload(), /ERR_INTERNET_DISCONNECTED|ERR_FAILED|ERR_CONNECTION/);
    } finally {
      await context.setOffline(false);
      shared.server.setOffline(false);
    }
  }, { ...phone, serviceWorkers: "block" }));

  test("a new build on the server is installed beside the old one and plays from the next load on", () => inContext(shared.browser, async (context) => {
    const next = mkdtempSync(join(tmpdir(), "flasksort-next-build-"));
    try {
      // The same game with a changed page: another build, with another hash.
      const index = readFileSync(join(root, "web", "index.html"), "utf8").replace("<head>", '<head>\n<meta name="build" content="next">');
      buildSite(site, next, { replace: { "index.html": index } });
      assert.notEqual(offlineCopyOf(next).cacheName, offlineCopyOf(site).cacheName);

      const { page, errors } = await openGame(context, shared.server.url);
      await waitForOfflineCopy(page, site);
      shared.server.setRoot(next);
      await page.reload();
      await waitForFirstFrame(page);
      // This load still came from the old build's copy, while the new build was fetched.
      assert.equal(await page.evaluate(() => document.querySelector('meta[name="build"]')), null);
      await waitForOfflineCopy(page, next);

      await page.reload();
      await waitForFirstFrame(page);
      await waitForGame(page);
      assert.equal(await page.evaluate(() => document.querySelector('meta[name="build"]')?.content), "next");
      assert.deepEqual(errors, []);
    } finally {
      shared.server.setRoot(site);
      rmSync(next, { recursive: true, force: true });
    }
  }));
});
