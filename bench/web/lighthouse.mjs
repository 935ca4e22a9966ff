// Lighthouse's mobile audit of the browser build (its default throttling: a slow 4G link and a 4x
// slower CPU), in Debian's chromium on SwiftShader, the site served as scripts/serve-web serves
// it. Prints each run's four category scores and the performance metrics behind them, then the
// median of the runs beside the goals: performance at least 90, accessibility at least 95 (82
// while the viewport forbade zooming; the page now keeps its touches with touch-action instead),
// and the other categories no lower than they were (best practices 100; SEO 90, before the page
// had a description).
//
//   scripts/build-web && scripts/web-test-deps && node bench/web/lighthouse.mjs [RUNS]
import { existsSync } from "node:fs";
import { join } from "node:path";

import { serve } from "../../web/server.mjs";
import { importTestModule, site } from "../../web/tests/browser.js";

const runs = Number(process.argv[2] ?? 3);

let lighthouse;
let launch;
try {
  lighthouse = (await importTestModule("lighthouse")).default;
  ({ launch } = await importTestModule("chrome-launcher"));
} catch {
  console.log("lighthouse: not installed (scripts/web-test-deps installs it): skipped");
  process.exit(0);
}
function chromium() {
  for (const path of [process.env.CHROMIUM, "/usr/bin/chromium", "/usr/bin/chromium-browser"]) {
    if (path && existsSync(path)) {
      return path;
    }
  }
  return null;
}
const chromePath = chromium();
if (!chromePath) {
  console.log("lighthouse: no chromium (scripts/web-test-deps installs Debian's): skipped");
  process.exit(0);
}
if (!existsSync(join(site, "index.html"))) {
  console.log("lighthouse: build-web/ is empty (run scripts/build-web): skipped");
  process.exit(0);
}

const categories = ["performance", "accessibility", "best-practices", "seo"];
const goals = { performance: 90, accessibility: 95, "best-practices": 100, seo: 90 };
const metrics = [
  ["first-contentful-paint", "FCP"],
  ["largest-contentful-paint", "LCP"],
  ["total-blocking-time", "TBT"],
  ["speed-index", "SI"],
  ["cumulative-layout-shift", "CLS"],
];
const flags = ["--headless=new", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist"];
// Chromium's sandbox cannot start as root (CI runs as root); anyone else keeps it.
if (process.getuid && process.getuid() === 0) {
  flags.push("--no-sandbox");
}

const server = await serve(site);
const scores = Object.fromEntries(categories.map((c) => [c, []]));
try {
  for (let run = 1; run <= runs; ++run) {
    // A new browser with an empty profile each time: a first visit.
    const chrome = await launch({ chromePath, chromeFlags: flags });
    try {
      const result = await lighthouse(server.url, { port: chrome.port, output: "json", logLevel: "error", onlyCategories: categories });
      const { lhr } = result;
      const line = categories.map((c) => {
        const score = Math.round(100 * (lhr.categories[c].score ?? 0));
        scores[c].push(score);
        return `${c} ${score}`;
      });
      const numbers = metrics.map(([id, label]) => `${label} ${lhr.audits[id].displayValue ?? "?"}`);
      console.log(`run ${run}: ${line.join(", ")}`);
      console.log(`       ${numbers.join(", ")}`);
      for (const id of ["render-blocking-resources", "unused-javascript", "bootup-time", "largest-contentful-paint-element"]) {
        const audit = lhr.audits[id];
        if (audit && audit.score !== null && audit.score < 0.9) {
          console.log(`       ${audit.title}${audit.displayValue ? ": " + audit.displayValue : ""}`);
        }
      }
      for (const c of categories.slice(1)) {
        for (const ref of lhr.categories[c].auditRefs) {
          const audit = lhr.audits[ref.id];
          if (ref.weight > 0 && audit.score !== null && audit.score < 1) {
            console.log(`       ${c}: ${audit.title}`);
          }
        }
      }
    } finally {
      await chrome.kill();
    }
  }
} finally {
  await server.close();
}

console.log();
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
for (const c of categories) {
  const measured = median(scores[c]);
  const figure = `lighthouse: ${c} (median of ${runs})`;
  // A score meets its goal at or above it.
  console.log(`${figure.padEnd(44)} ${measured.toFixed(3).padStart(12)} ${goals[c].toFixed(3).padStart(12)} ` +
    `${(measured / goals[c]).toFixed(2).padStart(8)}  ${measured >= goals[c] ? "met" : "NOT MET"}`);
}
