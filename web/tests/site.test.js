// The site build-web/ holds and the server that serves it, without a browser: what is served to
// whom, what stays out of reach, and what the site assembly writes.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { brotliDecompressSync, gunzipSync } from "node:zlib";
import { request } from "node:http";

import { acceptedEncodings, fileFor, serve } from "../server.mjs";
import { buildSite, gameFiles, pageFiles } from "../site.mjs";

const scratch = mkdtempSync(join(tmpdir(), "flasksort-site-test-"));
after(() => rmSync(scratch, { recursive: true, force: true }));

describe("the server", () => {
  test("paths that leave the served folder name no file", () => {
    const root = "/srv/site";
    const cases = [
      ["/", "/srv/site/index.html"],
      ["/index.html", "/srv/site/index.html"],
      ["/sub/", "/srv/site/sub/index.html"],
      ["/a%20b.js", "/srv/site/a b.js"],
      ["/../etc/passwd", null],
      ["/..%2f..%2fetc%2fpasswd", null],
      ["/%2e%2e/site-other/secret", null],
      ["/..", null],
      ["/a%00.js", null],
      ["/a%5c..%5c..%5cb", null],
      ["/%E0%A4%A", null],
    ];
    for (const [path, expected] of cases) {
      assert.equal(fileFor(root, path), expected, path);
    }
  });

  test("Accept-Encoding decides which copies a browser takes", () => {
    const cases = [
      [undefined, []],
      ["", []],
      ["identity", []],
      ["gzip, deflate, br", ["br", "gzip"]],
      ["GZIP, BR", ["br", "gzip"]],
      ["br;q=0, gzip", ["gzip"]],
      ["gzip;q=0.5, br;q=0.0", ["gzip"]],
      ["*", ["br", "gzip"]],
      ["*;q=0", []],
      ["gzip;q=0, *", ["br"]],
    ];
    for (const [header, expected] of cases) {
      const accepts = acceptedEncodings(header);
      assert.deepEqual(["br", "gzip"].filter(accepts), expected, String(header));
    }
  });

  describe("over HTTP", () => {
    const dir = join(scratch, "served");
    let server;
    before(async () => {
      mkdirSync(join(dir, "sub"), { recursive: true });
      mkdirSync(join(scratch, "served-other"), { recursive: true });
      writeFileSync(join(scratch, "served-other", "secret.txt"), "not yours");
      writeFileSync(join(dir, "game.js"), "plain");
      writeFileSync(join(dir, "game.js.gz"), "gzipped");
      writeFileSync(join(dir, "game.js.br"), "brotli");
      writeFileSync(join(dir, "only-gzip.wasm"), "plain wasm");
      writeFileSync(join(dir, "only-gzip.wasm.gz"), "gzipped wasm");
      writeFileSync(join(dir, "icon.png"), "png");
      writeFileSync(join(dir, "sub", "index.html"), "<p>sub</p>");
      server = await serve(dir);
    });
    after(() => server.close());

    // { status, headers, body } of one request with `headers`.
    function get(path, { method = "GET", headers = {} } = {}) {
      return new Promise((done, fail) => {
        const url = new URL(server.url);
        const sent = request({ host: url.hostname, port: url.port, path, method, headers }, (response) => {
          const chunks = [];
          response.on("data", (chunk) => chunks.push(chunk));
          response.on("end", () => done({ status: response.statusCode, headers: response.headers, body: Buffer.concat(chunks).toString() }));
        });
        sent.on("error", fail);
        sent.end();
      });
    }

    test("each browser gets the smallest copy it takes, labelled as such", async () => {
      const cases = [
        ["/game.js", "gzip, deflate, br", "br", "brotli"],
        ["/game.js", "gzip", "gzip", "gzipped"],
        ["/game.js", "br;q=0, gzip", "gzip", "gzipped"],
        ["/game.js", undefined, undefined, "plain"],
        ["/only-gzip.wasm", "br, gzip", "gzip", "gzipped wasm"],
        ["/only-gzip.wasm", "br", undefined, "plain wasm"],
        ["/icon.png", "br, gzip", undefined, "png"],
      ];
      for (const [path, accept, encoding, body] of cases) {
        const response = await get(path, { headers: accept ? { "Accept-Encoding": accept } : {} });
        const label = `${path} with ${accept}`;
        assert.equal(response.status, 200, label);
        assert.equal(response.headers["content-encoding"], encoding, label);
        assert.equal(response.body, body, label);
        assert.equal(response.headers["content-length"], String(Buffer.byteLength(body)), label);
        // Caches must keep the copies apart, and check back before using them.
        assert.equal(response.headers.vary, path === "/icon.png" ? undefined : "Accept-Encoding", label);
        assert.equal(response.headers["cache-control"], "no-cache", label);
      }
    });

    test("types, folders, revalidation and refusals", async () => {
      assert.equal((await get("/game.js")).headers["content-type"], "text/javascript; charset=utf-8");
      assert.equal((await get("/only-gzip.wasm")).headers["content-type"], "application/wasm");
      assert.equal((await get("/sub/")).body, "<p>sub</p>");

      const first = await get("/game.js", { headers: { "Accept-Encoding": "br" } });
      const again = await get("/game.js", { headers: { "Accept-Encoding": "br", "If-None-Match": first.headers.etag } });
      assert.equal(again.status, 304);
      assert.equal(again.body, "");
      // Another encoding is another copy: the browser's copy of one is no answer for the other.
      const gzip = await get("/game.js", { headers: { "Accept-Encoding": "gzip", "If-None-Match": first.headers.etag } });
      assert.equal(gzip.status, 200);

      const head = await get("/game.js", { method: "HEAD" });
      assert.equal(head.status, 200);
      assert.equal(head.body, "");
      assert.equal(head.headers["content-length"], "5");

      const refusals = [
        ["/missing.js", "GET", 404],
        ["/sub", "GET", 404],
        ["/..%2fserved-other%2fsecret.txt", "GET", 403],
        ["/game.js", "POST", 405],
        ["/game.js", "DELETE", 405],
      ];
      for (const [path, method, status] of refusals) {
        const response = await get(path, { method });
        assert.equal(response.status, status, `${method} ${path}`);
        assert.ok(!response.body.includes("not yours"), `${method} ${path}`);
      }
    });

    test("offline, connections are dropped unanswered", async () => {
      server.setOffline(true);
      try {
        await assert.rejects(get("/game.js"), /socket hang up|ECONNRESET/);
      } finally {
        server.setOffline(false);
      }
      assert.equal((await get("/game.js")).status, 200);
    });
  });
});

describe("the site", () => {
  const game = join(scratch, "game");
  before(() => {
    mkdirSync(game, { recursive: true });
    writeFileSync(join(game, "flasksort.js"), "var Module;".repeat(200));
    writeFileSync(join(game, "flasksort.wasm"), Buffer.alloc(4096, 7));
    writeFileSync(join(game, "flasksort.data"), "level data ".repeat(300));
  });

  function workerOf(dir) {
    const worker = readFileSync(join(dir, "sw.js"), "utf8");
    return { hash: worker.match(/prefix \+ "([0-9a-f]{16})"/)[1], files: worker.match(/const files = "([^"]+)"/)[1].split(" ") };
  }

  test("holds the site and nothing else, each compressed copy decoding to its file", () => {
    const out = join(scratch, "site");
    mkdirSync(out, { recursive: true });
    writeFileSync(join(out, "CMakeCache.txt"), "left from an older build");
    const sizes = buildSite(game, out);

    const names = readdirSync(out).sort();
    const plain = names.filter((name) => !/\.(br|gz)$/.test(name));
    assert.deepEqual(plain, [...pageFiles, ...gameFiles, "sw.js"].sort());
    for (const name of names.filter((n) => /\.(br|gz)$/.test(n))) {
      const original = readFileSync(join(out, name.replace(/\.(br|gz)$/, "")));
      const copy = readFileSync(join(out, name));
      assert.deepEqual(name.endsWith(".br") ? brotliDecompressSync(copy) : gunzipSync(copy), original, name);
    }
    for (const name of [...gameFiles, "index.html", "page.js", "sw.js"]) {
      assert.ok(names.includes(`${name}.br`) && names.includes(`${name}.gz`), `${name} has no compressed copies`);
    }
    assert.ok(!names.some((name) => name.startsWith("icon-") && /\.(br|gz)$/.test(name)), "PNGs are compressed already");
    assert.equal(sizes["flasksort.wasm"].raw, 4096);
    assert.ok(sizes["flasksort.wasm"].brotli < 100);

    // The offline copy is every file of the site (the browser asks for the icons offline too),
    // and the page knows how much it downloads.
    assert.deepEqual(workerOf(out).files.sort(), plain.filter((name) => name !== "sw.js").sort());
    const page = readFileSync(join(out, "page.js"), "utf8");
    assert.match(page, /"flasksort\.js":2200,"flasksort\.wasm":4096,"flasksort\.data":3300/);
  });

  test("the build hash follows every file and nothing else", () => {
    const hashOf = (name, replace) => {
      const out = join(scratch, name);
      buildSite(game, out, { replace });
      return workerOf(out).hash;
    };
    const original = hashOf("same-1");
    assert.equal(hashOf("same-2"), original);
    assert.notEqual(hashOf("page", { "index.html": "<!doctype html>changed" }), original);
    assert.notEqual(hashOf("icon", { "icon-192.png": "another picture" }), original);
    assert.notEqual(hashOf("data", { "flasksort.data": "other levels" }), original);
  });
});
