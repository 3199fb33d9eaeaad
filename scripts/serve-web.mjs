// SPDX-License-Identifier: MIT
// A small static file server for the site, on this machine only (127.0.0.1): to try the page
// (scripts/web.sh --serve) and for its browser tests. Compresses as a static host would (brotli
// or gzip, as the browser accepts), so what a visit transfers can be measured.
//
// Usage: node scripts/serve-web.mjs [DIR] [PORT]   (defaults: build/web, 8080; PORT 0 picks one)
// As a module: const server = await serve(dir, port); server.url; server.sent (bytes of the
// responses' bodies so far); await server.compressAll() (compress every file now, as a host
// that keeps compressed copies would have them ready); await server.close();
// Files are revalidated on every use (Cache-Control: no-cache, with an ETag), as many static
// hosts do; an unchanged file is answered 304 with no body.
import { createServer } from 'node:http';
import { readdir, readFile, stat } from 'node:fs/promises';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { pathToFileURL } from 'node:url';
import { brotliCompressSync, gzipSync, constants } from 'node:zlib';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.wasm': 'application/wasm',
  '.svg': 'image/svg+xml',
  '.png': 'image/png',
  '.csv': 'text/csv; charset=utf-8',
  '.txt': 'text/plain; charset=utf-8',
};
const COMPRESSIBLE = new Set(['.html', '.js', '.mjs', '.css', '.json', '.webmanifest', '.wasm', '.svg', '.csv', '.txt']);

export async function serve(dir = 'build/web', port = 0) {
  const root = resolve(dir);
  const compressed = new Map();  // path and encoding -> bytes
  let sent = 0;
  const compress = (file, body, encoding) => {
    const key = file + ' ' + encoding;
    if (!compressed.has(key)) {
      compressed.set(key, encoding === 'br'
        ? brotliCompressSync(body, { params: { [constants.BROTLI_PARAM_QUALITY]: 11 } })
        : gzipSync(body, { level: 9 }));
    }
    return compressed.get(key);
  };
  const server = createServer(async (request, response) => {
    try {
      const path = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
      let file = normalize(join(root, path));
      if (file !== root && !file.startsWith(root + sep)) throw Object.assign(new Error(), { code: 'ENOENT' });
      let info = await stat(file);
      if (info.isDirectory()) {
        file = join(file, 'index.html');
        info = await stat(file);
      }
      const etag = `"${info.size.toString(16)}-${Math.floor(info.mtimeMs).toString(16)}"`;
      if (request.headers['if-none-match'] === etag) {
        response.writeHead(304, { ETag: etag, 'Cache-Control': 'no-cache' });
        response.end();
        return;
      }
      let body = await readFile(file);
      const type = TYPES[extname(file)] || 'application/octet-stream';
      const headers = { 'Content-Type': type, 'Cache-Control': 'no-cache', ETag: etag };
      const accepted = String(request.headers['accept-encoding'] || '');
      const encoding = !COMPRESSIBLE.has(extname(file)) ? null
        : /\bbr\b/.test(accepted) ? 'br' : /\bgzip\b/.test(accepted) ? 'gzip' : null;
      if (encoding) {
        body = compress(file, body, encoding);
        headers['Content-Encoding'] = encoding;
        headers['Vary'] = 'Accept-Encoding';
      }
      headers['Content-Length'] = body.length;
      response.writeHead(200, headers);
      if (request.method !== 'HEAD') sent += body.length;
      response.end(request.method === 'HEAD' ? undefined : body);
    } catch (error) {
      response.writeHead(error.code === 'ENOENT' || error.code === 'ENOTDIR' ? 404 : 500,
        { 'Content-Type': 'text/plain; charset=utf-8' });
      response.end('not found\n');
    }
  });
  await new Promise((done, fail) => {
    server.once('error', fail);
    server.listen(port, '127.0.0.1', done);
  });
  return {
    port: server.address().port,
    url: `http://127.0.0.1:${server.address().port}/`,
    get sent() { return sent; },
    async compressAll() {
      for (const entry of await readdir(root, { recursive: true, withFileTypes: true })) {
        const file = join(entry.parentPath || entry.path, entry.name);
        if (!entry.isFile() || !COMPRESSIBLE.has(extname(file))) continue;
        const body = await readFile(file);
        for (const encoding of ['br', 'gzip']) compress(file, body, encoding);
      }
    },
    close: () => new Promise((done) => {
      server.closeAllConnections();
      server.close(done);
    }),
  };
}

if (process.argv[1] && import.meta.url === pathToFileURL(process.argv[1]).href) {
  const server = await serve(process.argv[2] || 'build/web', Number(process.argv[3] || 8080));
  console.log(`Зеновар: ${server.url} (Ctrl+C stops)`);
}
