// A small static server for the web build, on the loopback address only.
// Usage: node server.mjs [SITE_DIR] [PORT]; as a module: serve(root, port) -> a listening http.Server.
// The game code and the content packages are sent gzip-compressed to a browser that accepts it, each
// compressed once and kept until its file changes.
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import zlib from 'node:zlib';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.json': 'application/json; charset=utf-8',
  '.txt': 'text/plain; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
  '.wav': 'audio/wav',
  '.ogg': 'audio/ogg',
  '.ico': 'image/x-icon',
};
// Already compressed formats gain nothing from gzip; very small files gain too little.
const COMPRESSIBLE = new Set(['.html', '.js', '.mjs', '.wasm', '.data', '.json', '.txt', '.css', '.svg', '.wav']);
const MIN_COMPRESSED_SIZE = 1024;

export function contentType(file) {
  return TYPES[path.extname(file).toLowerCase()] || 'application/octet-stream';
}

// The file a request path names inside root, or null when it would leave root.
export function resolveInside(root, requestPath) {
  const rel = requestPath.endsWith('/') ? requestPath + 'index.html' : requestPath;
  const file = path.resolve(root, '.' + path.posix.normalize(rel));
  return file === root || file.startsWith(root + path.sep) ? file : null;
}

export function serve(siteDir, port = 0, host = '127.0.0.1') {
  const root = path.resolve(siteDir);
  const gzipped = new Map();  // file -> {mtimeMs, size, body: the compressed body, or null when no smaller}

  function compressed(file, stat, body) {
    const kept = gzipped.get(file);
    if (kept && kept.mtimeMs === stat.mtimeMs && kept.size === stat.size) return kept.body;
    const packed = zlib.gzipSync(body, { level: 9 });
    const worth = packed.length < body.length ? packed : null;
    gzipped.set(file, { mtimeMs: stat.mtimeMs, size: stat.size, body: worth });
    return worth;
  }

  const server = http.createServer((req, res) => {
    let requestPath;
    try {
      requestPath = decodeURIComponent(new URL(req.url, 'http://localhost').pathname);
    } catch {
      res.writeHead(400).end('bad request');
      return;
    }
    if (req.method !== 'GET' && req.method !== 'HEAD') {
      res.writeHead(405, { Allow: 'GET, HEAD' }).end();
      return;
    }
    const file = resolveInside(root, requestPath);
    if (!file) {
      res.writeHead(403).end('forbidden');
      return;
    }
    fs.stat(file, (statError, stat) => {
      if (statError || !stat.isFile()) {
        res.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found');
        return;
      }
      fs.readFile(file, (readError, body) => {
        if (readError) {
          res.writeHead(500, { 'Content-Type': 'text/plain' }).end('cannot read the file');
          return;
        }
        const headers = {
          'Content-Type': contentType(file), 'Cache-Control': 'no-cache', Vary: 'Accept-Encoding',
        };
        const extension = path.extname(file).toLowerCase();
        const acceptsGzip = /\bgzip\b/.test(req.headers['accept-encoding'] || '');
        const packed = acceptsGzip && COMPRESSIBLE.has(extension) && body.length >= MIN_COMPRESSED_SIZE
            ? compressed(file, stat, body) : null;
        if (packed) {
          body = packed;
          headers['Content-Encoding'] = 'gzip';
        }
        headers['Content-Length'] = body.length;
        res.writeHead(200, headers);
        res.end(req.method === 'HEAD' ? undefined : body);
      });
    });
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, host, () => resolve(server));
  });
}

if (process.argv[1] && path.resolve(process.argv[1]) === new URL(import.meta.url).pathname) {
  const siteDir = path.resolve(process.argv[2] || 'build/web/site');
  if (!fs.existsSync(path.join(siteDir, 'index.html'))) {
    console.error(`server: no index.html in ${siteDir}; build the site first (tools/build-web.sh)`);
    process.exit(1);
  }
  const port = Number(process.argv[3] ?? 8080);
  try {
    const server = await serve(siteDir, port);
    console.log(`Serving ${siteDir}`);
    console.log(`Open http://127.0.0.1:${server.address().port}/ in a phone-sized browser window (Ctrl+C stops)`);
  } catch (error) {
    console.error(`server: cannot listen on 127.0.0.1:${port}: ${error.message}`);
    process.exit(1);
  }
}
