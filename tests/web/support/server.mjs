// A static file server on 127.0.0.1 for the web build, as a web host serves it: gzip (level 9)
// for clients that take it, compressed once per file content as a host's precompressed copies
// are (compressing the .wasm on each request would hold up every other response), ETags so a
// revalidation costs no body, and a count of the bytes each response sent, for the size benchmark.
import { createHash } from "node:crypto";
import { createServer } from "node:http";
import { readFile, stat } from "node:fs/promises";
import { extname, join, normalize, sep } from "node:path";
import { gzipSync } from "node:zlib";

const TYPES = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".mjs": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".webmanifest": "application/manifest+json",
  ".json": "application/json",
  ".png": "image/png",
  ".css": "text/css; charset=utf-8",
};

/// Serves ROOT on PORT (0: any free one) until close(); `sent` maps each path to the body bytes
/// sent for it. TYPES overrides the content type of file extensions (as a host set up wrong does).
export async function serve(root, port = 0, types = {}) {
  const sent = new Map();
  const packedByTag = new Map();
  const sockets = new Set();
  const server = createServer(async (request, response) => {
    try {
      const path = decodeURIComponent(new URL(request.url, "http://host").pathname);
      let file = normalize(join(root, path));
      if (file !== normalize(root) && !file.startsWith(normalize(root) + sep)) throw new Error("outside");
      if ((await stat(file)).isDirectory()) file = join(file, "index.html");
      const body = await readFile(file);
      const tag = `"${createHash("sha1").update(body).digest("hex")}"`;
      const headers = {
        "Content-Type": types[extname(file)] || TYPES[extname(file)] || "application/octet-stream",
        "Cache-Control": "no-cache",
        ETag: tag,
        Vary: "Accept-Encoding",
      };
      if (request.headers["if-none-match"] === tag) {
        response.writeHead(304, headers).end();
        return;
      }
      let out = body;
      if (/\bgzip\b/.test(request.headers["accept-encoding"] || "")) {
        if (!packedByTag.has(tag)) packedByTag.set(tag, gzipSync(body, { level: 9 }));
        const packed = packedByTag.get(tag);
        if (packed.length < body.length) {
          out = packed;
          headers["Content-Encoding"] = "gzip";
        }
      }
      headers["Content-Length"] = out.length;
      sent.set(path, (sent.get(path) || 0) + out.length);
      response.writeHead(200, headers).end(request.method === "HEAD" ? undefined : out);
    } catch {
      response.writeHead(404, { "Content-Type": "text/plain" }).end("not found");
    }
  });
  server.on("connection", (socket) => {
    sockets.add(socket);
    socket.on("close", () => sockets.delete(socket));
  });
  await new Promise((resolve) => server.listen(port, "127.0.0.1", resolve));
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    sent,
    /// Stops serving at once: open connections are cut, as when the network goes away.
    close() {
      for (const socket of sockets) socket.destroy();
      return new Promise((resolve) => server.close(resolve));
    },
  };
}
