// The browser's picture of level 1 on a phone, for docs/screenshots (scripts/make-screenshots):
// a fresh page on an iPhone-sized screen at its full pixel density, once the tutorial's hand
// has had a second of game time to appear.
//
//   node screenshot.js OUT.png
import { serve } from "../server.mjs";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";

import { inContext, launchChromium, openGame, phone, waitForGame, waitGameSeconds } from "./browser.js";

const out = process.argv[2];
if (!out) {
  console.error("usage: node screenshot.js OUT.png");
  process.exit(2);
}
const site = join(resolve(dirname(fileURLToPath(import.meta.url)), "../.."), "build-web");
const server = await serve(site);
const browser = await launchChromium();
try {
  await inContext(browser, async (context) => {
    const { page, errors } = await openGame(context, server.url);
    await waitForGame(page);
    await waitGameSeconds(page, 1);
    await page.screenshot({ path: out });
    if (errors.length > 0) {
      throw new Error(`the page reported errors: ${errors.join("; ")}`);
    }
  }, { ...phone, deviceScaleFactor: 3 });
} finally {
  await browser.close();
  await server.close();
}
