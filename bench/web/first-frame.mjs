// How long a phone waits for the browser build's first frame, from the start of the page's load
// until the frame is on screen (window.flasksort.firstFrameMs), in Debian's chromium on
// SwiftShader: the first visit over a slow and a fast link, served as scripts/serve-web serves
// it (brotli) and as a plain static server would (no compression), and a reload from the
// offline copy. Prints the median and range of several runs of each; compare the rows of one
// run, since the machine's load moves them all.
//
//   scripts/build-web && scripts/web-test-deps && node bench/web/first-frame.mjs [RUNS]
import { cpSync, mkdtempSync, readdirSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

import { serve } from "../../web/server.mjs";
import { inContext, launchChromium, phone, site, waitForFirstFrame } from "../../web/tests/browser.js";

const runs = Number(process.argv[2] ?? 5);
// Download bytes a second and round-trip latency in ms, as DevTools' presets have them.
const links = {
  "slow 4G (1.6 Mbit/s, 150 ms)": { downloadThroughput: 200_000, latency: 150 },
  "fast 4G (9 Mbit/s, 60 ms)": { downloadThroughput: 1_125_000, latency: 60 },
  "loopback": null,
};

// The same site without its .br and .gz copies, as `python3 -m http.server` serves it.
const plain = mkdtempSync(join(tmpdir(), "flasksort-plain-site-"));
cpSync(site, plain, { recursive: true });
for (const name of readdirSync(plain).filter((n) => /\.(br|gz)$/.test(n))) {
  rmSync(join(plain, name));
}

const servers = { brotli: await serve(site), uncompressed: await serve(plain) };
const browser = await launchChromium();

async function firstFrame(server, link, pixelRatio, reload) {
  // A new context is a new phone: nothing in its caches, no service worker.
  return inContext(browser, async (context) => {
    const page = await context.newPage();
    const cdp = await context.newCDPSession(page);
    if (reload) {
      await page.goto(server.url);
      // Controlled means the offline copy is complete.
      await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 60_000 });
    }
    if (link) {
      await cdp.send("Network.emulateNetworkConditions", { offline: false, uploadThroughput: 100_000, ...link });
    }
    await (reload ? page.reload() : page.goto(server.url));
    await waitForFirstFrame(page);
    return page.evaluate(() => window.flasksort.firstFrameMs);
  }, { ...phone, deviceScaleFactor: pixelRatio });
}

function summary(times) {
  const sorted = [...times].sort((a, b) => a - b);
  const median = sorted[Math.floor(sorted.length / 2)];
  return `${String(Math.round(median)).padStart(6)} ms  (${Math.round(sorted[0])}-${Math.round(sorted[sorted.length - 1])})`;
}

const rows = [];
for (const [linkName, link] of Object.entries(links)) {
  for (const [encoding, server] of Object.entries(servers)) {
    rows.push([`first visit, ${linkName}, ${encoding}`, server, link, 1.5, false]);
  }
}
rows.push(["first visit, loopback, brotli, 3 px a point", servers.brotli, null, 3, false]);
rows.push(["reload from the offline copy, slow 4G", servers.brotli, links["slow 4G (1.6 Mbit/s, 150 ms)"], 1.5, true]);

// The first visits the game's budget holds, in ms: what they took before the page was made to
// start faster, which they must not exceed since.
const goals = {
  "first visit, slow 4G (1.6 Mbit/s, 150 ms), brotli": ["web: first frame, slow 4G, brotli (ms)", 2800],
  "first visit, loopback, brotli": ["web: first frame, loopback, brotli (ms)", 500],
};
const figures = [];

console.log(`first frame on screen, median (range) of ${runs} runs`);
try {
  for (const [label, server, link, pixelRatio, reload] of rows) {
    const times = [];
    for (let i = 0; i < runs; ++i) {
      times.push(await firstFrame(server, link, pixelRatio, reload));
    }
    console.log(`${label.padEnd(58)}${summary(times)}`);
    if (goals[label]) {
      const [figure, goal] = goals[label];
      const median = [...times].sort((a, b) => a - b)[Math.floor(times.length / 2)];
      figures.push(`${figure.padEnd(44)} ${median.toFixed(3).padStart(12)} ${goal.toFixed(3).padStart(12)} ` +
        `${(median / goal).toFixed(2).padStart(8)}  ${median < goal ? "met" : "NOT MET"}`);
    }
  }
  console.log();
  console.log(figures.join("\n"));
} finally {
  await browser.close();
  await servers.brotli.close();
  await servers.uncompressed.close();
  rmSync(plain, { recursive: true, force: true });
}
