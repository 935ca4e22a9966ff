// A static server for the site build-web/ holds: each file with its type, the .br or .gz copy
// beside it when the browser takes that encoding, and cache headers that let a browser keep
// files but ask again before using them (the names carry no build hash; the service worker
// keeps the copy that plays offline).
//
//   node web/server.mjs [DIR] [--host ADDRESS] [--port N]
import { createServer } from "node:http";
import { createReadStream } from "node:fs";
import { stat } from "node:fs/promises";
import { extname, resolve, sep } from "node:path";
import { fileURLToPath } from "node:url";

const types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".mjs": "text/javascript; charset=utf-8",
  ".json": "application/json",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".webmanifest": "application/manifest+json",
  ".svg": "image/svg+xml",
  ".png": "image/png",
  ".ogg": "audio/ogg",
  ".ttf": "font/ttf",
  ".txt": "text/plain; charset=utf-8",
};

// Preferred first: brotli is the smaller of the two.
const encodings = [
  { name: "br", suffix: ".br" },
  { name: "gzip", suffix: ".gz" },
];

// The encodings the request accepts, from Accept-Encoding ("gzip, br;q=0.5, *;q=0").
export function acceptedEncodings(header) {
  const accepted = new Set();
  let wildcard = false;
  for (const part of (header ?? "").split(",")) {
    const [token, ...params] = part.trim().toLowerCase().split(";");
    if (!token) {
      continue;
    }
    const q = params.map((p) => p.trim()).find((p) => p.startsWith("q="));
    const weight = q ? Number(q.slice(2)) : 1;
    const refused = !(weight > 0);
    if (token === "*") {
      wildcard = !refused;
    } else if (!refused) {
      accepted.add(token);
    } else {
      accepted.add(`-${token}`);
    }
  }
  return (name) => accepted.has(name) || (wildcard && !accepted.has(`-${name}`));
}

// The file under `root` that `pathname` names, or null when it names something outside it. A
// folder's address serves its index.html.
export function fileFor(root, pathname) {
  let path;
  try {
    path = decodeURIComponent(pathname);
  } catch {
    return null;
  }
  if (path.includes("\0") || path.includes("\\")) {
    return null;
  }
  const file = resolve(root, `.${path.endsWith("/") ? `${path}index.html` : path}`);
  return file.startsWith(root + sep) ? file : null;
}

async function regularFile(path) {
  try {
    const info = await stat(path);
    return info.isFile() ? info : null;
  } catch {
    return null;
  }
}

// Resolves to { url, close, setRoot, setOffline } once listening. While offline, every
// connection is dropped unanswered, as when the network is gone.
export function serve(root, { host = "127.0.0.1", port = 0 } = {}) {
  let base = resolve(root);
  let offline = false;
  const server = createServer(async (request, response) => {
    if (offline) {
      request.socket.destroy();
      return;
    }
    const headers = { "X-Content-Type-Options": "nosniff" };
    if (request.method !== "GET" && request.method !== "HEAD") {
      response.writeHead(405, { ...headers, Allow: "GET, HEAD" }).end();
      return;
    }
    const file = fileFor(base, new URL(request.url, "http://host").pathname);
    const info = file && (await regularFile(file));
    if (!info) {
      response.writeHead(file ? 404 : 403, headers).end();
      return;
    }
    const accepts = acceptedEncodings(request.headers["accept-encoding"]);
    let sent = { path: file, info, encoding: null };
    let variants = false;
    for (const { name, suffix } of encodings) {
      const copy = await regularFile(file + suffix);
      if (copy) {
        variants = true;
        if (!sent.encoding && accepts(name)) {
          sent = { path: file + suffix, info: copy, encoding: name };
        }
      }
    }
    Object.assign(headers, {
      "Content-Type": types[extname(file)] ?? "application/octet-stream",
      "Content-Length": String(sent.info.size),
      "Cache-Control": "no-cache",
      ETag: `"${sent.info.size.toString(16)}-${Math.trunc(sent.info.mtimeMs).toString(16)}-${sent.encoding ?? "identity"}"`,
      "Last-Modified": sent.info.mtime.toUTCString(),
    });
    if (sent.encoding) {
      headers["Content-Encoding"] = sent.encoding;
    }
    if (variants) {
      headers.Vary = "Accept-Encoding";
    }
    if (request.headers["if-none-match"] === headers.ETag) {
      delete headers["Content-Length"];
      response.writeHead(304, headers).end();
      return;
    }
    response.writeHead(200, headers);
    if (request.method === "HEAD") {
      response.end();
      return;
    }
    createReadStream(sent.path)
      .on("error", () => response.destroy())
      .pipe(response);
  });
  return new Promise((done, fail) => {
    server.once("error", fail);
    server.listen(port, host, () => {
      const address = server.address();
      const shown = address.family === "IPv6" ? `[${address.address}]` : address.address;
      done({
        url: `http://${shown}:${address.port}/`,
        setRoot(dir) {
          base = resolve(dir);
        },
        setOffline(value) {
          offline = value;
        },
        close() {
          server.closeAllConnections();
          return new Promise((closed) => server.close(closed));
        },
      });
    });
  });
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const args = process.argv.slice(2);
  const usage = "usage: node server.mjs [DIR] [--host ADDRESS] [--port N]";
  const option = (name, fallback) => {
    const at = args.indexOf(name);
    if (at < 0) {
      return fallback;
    }
    const [, value] = args.splice(at, 2);
    if (value === undefined) {
      console.error(usage);
      process.exit(2);
    }
    return value;
  };
  const host = option("--host", "127.0.0.1");
  const port = Number(option("--port", "8000"));
  if (!Number.isInteger(port) || port < 0 || port > 65535 || args.length > 1 || args.some((a) => a.startsWith("-"))) {
    console.error(usage);
    process.exit(2);
  }
  const dir = args[0] ?? "build-web";
  const { url } = await serve(dir, { host, port });
  console.log(`serving ${resolve(dir)} at ${url} (Ctrl+C stops)`);
}
