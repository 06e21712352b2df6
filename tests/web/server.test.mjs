// The static server: types a browser needs for streaming compilation and the content packages, gzip only
// where the browser accepts it and it makes the file smaller, and nothing served from outside the site.
// Run: node --test tests/web/
import assert from 'node:assert/strict';
import crypto from 'node:crypto';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { after, before, describe, it } from 'node:test';
import zlib from 'node:zlib';

import { serve } from './server.mjs';

const site = fs.mkdtempSync(path.join(os.tmpdir(), 'pencilbox-server-test-'));
const files = {
  'index.html': Buffer.from('<!doctype html><title>page</title>' + ' '.repeat(2000)),
  'pencilbox.wasm': Buffer.alloc(50000, 7),
  'first.data': crypto.randomBytes(50000),  // does not compress: sent as it is
  'small.js': Buffer.from('var x = 1;'),
};
fs.writeFileSync(path.join(os.tmpdir(), 'pencilbox-server-test-outside.txt'), 'outside');

let server;
let port;

function get(requestPath, headers = {}) {
  return new Promise((resolve, reject) => {
    http.get({ host: '127.0.0.1', port, path: requestPath, headers }, (res) => {
      const chunks = [];
      res.on('data', (chunk) => chunks.push(chunk));
      res.on('end', () => resolve({ status: res.statusCode, headers: res.headers, body: Buffer.concat(chunks) }));
    }).on('error', reject);
  });
}

const decoded = (response) =>
  response.headers['content-encoding'] === 'gzip' ? zlib.gunzipSync(response.body) : response.body;

before(async () => {
  for (const [name, body] of Object.entries(files)) fs.writeFileSync(path.join(site, name), body);
  server = await serve(site, 0);
  port = server.address().port;
});
after(() => {
  server.close();
  fs.rmSync(site, { recursive: true, force: true });
  fs.rmSync(path.join(os.tmpdir(), 'pencilbox-server-test-outside.txt'), { force: true });
});

describe('serving the site', () => {
  const cases = [
    { path: '/', file: 'index.html', type: 'text/html; charset=utf-8', gzip: true },
    { path: '/pencilbox.wasm', file: 'pencilbox.wasm', type: 'application/wasm', gzip: true },
    { path: '/first.data', file: 'first.data', type: 'application/octet-stream', gzip: false },
    { path: '/small.js?v=2', file: 'small.js', type: 'text/javascript; charset=utf-8', gzip: false },
  ];
  for (const c of cases) {
    it(`${c.path}: ${c.type}, ${c.gzip ? 'gzip' : 'as it is'}, the file's bytes`, async () => {
      const response = await get(c.path, { 'Accept-Encoding': 'gzip, deflate' });
      assert.equal(response.status, 200);
      assert.equal(response.headers['content-type'], c.type);
      assert.equal(response.headers['content-encoding'], c.gzip ? 'gzip' : undefined);
      assert.equal(Number(response.headers['content-length']), response.body.length);
      assert.deepEqual(decoded(response), files[c.file]);
    });
  }

  it('sends a browser that does not accept gzip the file as it is', async () => {
    const response = await get('/pencilbox.wasm');
    assert.equal(response.headers['content-encoding'], undefined);
    assert.deepEqual(response.body, files['pencilbox.wasm']);
  });

  it('sends a changed file, not the compressed copy of the old one', async () => {
    const wasm = path.join(site, 'pencilbox.wasm');
    await get('/pencilbox.wasm', { 'Accept-Encoding': 'gzip' });
    const changed = Buffer.alloc(60000, 9);
    fs.writeFileSync(wasm, changed);
    fs.utimesSync(wasm, new Date(), new Date(Date.now() + 5000));
    assert.deepEqual(decoded(await get('/pencilbox.wasm', { 'Accept-Encoding': 'gzip' })), changed);
    fs.writeFileSync(wasm, files['pencilbox.wasm']);
  });
});

describe('refusing what is not in the site', () => {
  const cases = [
    { path: '/missing.data', status: 404 },
    { path: '/..%2fpencilbox-server-test-outside.txt', status: 404 },  // .. stops at the site's root
    { path: '/%2e%2e%2f%2e%2e%2fetc%2fpasswd', status: 404 },
    { path: '/%E0%A4%A', status: 400 },
  ];
  for (const c of cases) {
    it(`${c.path} -> ${c.status}`, async () => {
      const response = await get(c.path);
      assert.equal(response.status, c.status);
      assert.doesNotMatch(response.body.toString(), /outside|root:/);
    });
  }
});
