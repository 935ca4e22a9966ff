// Assembles the served site from the page's files (web/) and the game's build output
// (flasksort.js, .wasm, .data, and the assets the page fetches on their own, under assets/): a folder that holds the site and nothing else, with a .br and a
// .gz copy beside every file that compresses, ready for any static server. The service worker
// (sw.js) is given the build's content hash, which names its cache, and the files to keep.
//
//   node web/site.mjs GAME-DIR OUT-DIR
import { createHash } from "node:crypto";
import { existsSync, mkdirSync, readdirSync, readFileSync, renameSync, rmSync, writeFileSync } from "node:fs";
import { basename, dirname, join, relative, resolve, sep } from "node:path";
import { fileURLToPath } from "node:url";
import { brotliCompressSync, constants, gzipSync } from "node:zlib";

const pageDir = dirname(fileURLToPath(import.meta.url));

export const pageFiles = [
  "index.html",
  "page.js",
  "manifest.webmanifest",
  "icon.svg",
  "icon-192.png",
  "icon-512.png",
  "icon-maskable-192.png",
  "icon-maskable-512.png",
  "apple-touch-icon.png",
];
export const gameFiles = ["flasksort.js", "flasksort.wasm", "flasksort.data"];
const serviceWorker = "sw.js";
// The assets left out of flasksort.data, which the page fetches one by one (the player's own
// language with the game, the rest once it runs): every file under GAME-DIR/assets, served at
// the same path.
const lateFolder = "assets";

function lateFilesOf(gameDir) {
  const root = join(gameDir, lateFolder);
  if (!existsSync(root)) {
    return [];
  }
  return readdirSync(root, { recursive: true, withFileTypes: true })
    .filter((entry) => entry.isFile())
    .map((entry) => relative(gameDir, join(entry.parentPath ?? entry.path, entry.name)).split(sep).join("/"))
    .sort();
}

// `text` with `placeholder` replaced by `value`; a template without it is a build error.
function fill(text, placeholder, value) {
  if (!text.includes(placeholder)) {
    throw new Error(`site.mjs: ${placeholder} is missing from a page template`);
  }
  return text.replace(placeholder, () => value);
}

// 16 hex digits of SHA-256 over every file's name and bytes, in name order: any change to the
// site gives another hash.
function contentHash(bodies) {
  const hash = createHash("sha256");
  for (const name of [...bodies.keys()].sort()) {
    hash.update(name).update("\0").update(String(bodies.get(name).length)).update("\0");
    hash.update(bodies.get(name));
  }
  return hash.digest("hex").slice(0, 16);
}

// PNGs and Ogg are compressed already; everything else is text, code or a font that shrinks.
const compressible = /\.(html|js|mjs|wasm|data|webmanifest|json|svg|ttf)$/;

function compressed(body) {
  return {
    gzip: gzipSync(body, { level: 9 }),
    brotli: brotliCompressSync(body, {
      params: {
        [constants.BROTLI_PARAM_QUALITY]: constants.BROTLI_MAX_QUALITY,
        [constants.BROTLI_PARAM_SIZE_HINT]: body.length,
      },
    }),
  };
}

// Writes the site into `outDir` (replaced whole, so nothing of an older build stays behind) and
// answers what it wrote: { name: { raw, gzip, brotli } } in bytes, the compressed sizes being
// those a client that asks for them receives.
export function buildSite(gameDir, outDir, { replace = {} } = {}) {
  const bodies = new Map();
  for (const name of pageFiles) {
    bodies.set(name, readFileSync(join(pageDir, name)));
  }
  const lateFiles = lateFilesOf(gameDir);
  for (const name of [...gameFiles, ...lateFiles]) {
    bodies.set(name, readFileSync(join(gameDir, name)));
  }
  for (const [name, body] of Object.entries(replace)) {
    bodies.set(name, Buffer.from(body));
  }
  // The page shows the download's progress against the files' sizes, and knows which assets it
  // fetches on their own.
  const sizesOf = (names) => JSON.stringify(Object.fromEntries(names.map((name) => [name, bodies.get(name).length])));
  let page = fill(bodies.get("page.js").toString("utf8"), '{ "@DOWNLOAD_SIZES@": 0 }', sizesOf(gameFiles));
  page = fill(page, '{ "@LATE_SIZES@": 0 }', sizesOf(lateFiles));
  bodies.set("page.js", Buffer.from(page));
  let worker = readFileSync(join(pageDir, serviceWorker), "utf8");
  worker = fill(worker, "@BUILD_HASH@", contentHash(bodies));
  worker = fill(worker, "@BUILD_FILES@", [...bodies.keys()].join(" "));
  bodies.set(serviceWorker, Buffer.from(worker));

  const staging = `${resolve(outDir)}.staging`;
  rmSync(staging, { recursive: true, force: true });
  mkdirSync(staging, { recursive: true });
  const sizes = {};
  for (const [name, body] of bodies) {
    mkdirSync(dirname(join(staging, name)), { recursive: true });
    writeFileSync(join(staging, name), body);
    const entry = { raw: body.length, gzip: body.length, brotli: body.length };
    if (compressible.test(name)) {
      const { gzip, brotli } = compressed(body);
      // A copy that is not smaller would only cost the server a lookup.
      if (gzip.length < body.length) {
        writeFileSync(join(staging, `${name}.gz`), gzip);
        entry.gzip = gzip.length;
      }
      if (brotli.length < body.length) {
        writeFileSync(join(staging, `${name}.br`), brotli);
        entry.brotli = brotli.length;
      }
    }
    sizes[name] = entry;
  }
  rmSync(outDir, { recursive: true, force: true });
  renameSync(staging, outDir);
  return sizes;
}

// The table build-web prints: every file, then the code (flasksort.js and .wasm), the data, the
// assets fetched on their own, what an English-speaking first visit downloads before its first
// frame (the page, its script, the code and the data), and the whole download.
export function sizeTable(sizes) {
  const row = (label, { raw, gzip, brotli }) =>
    `${label.padEnd(36)}${String(raw).padStart(10)}${String(gzip).padStart(10)}${String(brotli).padStart(10)}`;
  const sum = (names) =>
    names.reduce(
      (total, name) => ({
        raw: total.raw + sizes[name].raw,
        gzip: total.gzip + sizes[name].gzip,
        brotli: total.brotli + sizes[name].brotli,
      }),
      { raw: 0, gzip: 0, brotli: 0 },
    );
  const names = Object.keys(sizes);
  return [
    `${"bytes".padEnd(36)}${"raw".padStart(10)}${"gzip".padStart(10)}${"brotli".padStart(10)}`,
    ...names.map((name) => row(name, sizes[name])),
    row("code (js + wasm)", sum(["flasksort.js", "flasksort.wasm"])),
    row("data", sum(["flasksort.data"])),
    row("assets on their own", sum(names.filter((name) => name.startsWith(`${lateFolder}/`)))),
    row("before the first frame", sum(["index.html", "page.js", ...gameFiles])),
    row("all", sum(names)),
  ].join("\n");
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const [gameDir, outDir] = process.argv.slice(2);
  if (!gameDir || !outDir) {
    console.error(`usage: node ${basename(process.argv[1])} GAME-DIR OUT-DIR`);
    process.exit(2);
  }
  console.log(sizeTable(buildSite(gameDir, outDir)));
}
