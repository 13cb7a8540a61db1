// A plain static server for the page, on the loopback address only: `node web/serve.js DIR
// [PORT]`. Does what an ordinary web server does: brotli or gzip to browsers that take them,
// validators (ETag, Last-Modified) so a browser asks "changed?" and gets 304, a long life for
// files whose names carry a build's hash, and "check back" for the rest. Prints the address
// when it listens. `serve()` also keeps the list of what was asked, for the tests.
'use strict';
const http = require('http');
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream',
  '.webmanifest': 'application/manifest+json', '.png': 'image/png', '.json': 'application/json',
};
const packed = new Map();  // path + encoding -> {mtime, body}
// A name like wildfowl.3f2a9c01b4de.wasm never changes its content.
const HASHED = /\.[0-9a-f]{8,}\.[a-z]+$/;

function encodingFor(req, type) {
  if (type === 'image/png') return '';
  const accepted = req.headers['accept-encoding'] || '';
  if (/\bbr\b/.test(accepted)) return 'br';
  if (/\bgzip\b/.test(accepted)) return 'gzip';
  return '';
}

function packedBody(file, st, encoding) {
  const key = file + ' ' + encoding;
  const known = packed.get(key);
  if (known && known.mtime === st.mtimeMs) return known.body;
  const raw = fs.readFileSync(file);
  const body = encoding === 'br'
    ? zlib.brotliCompressSync(raw, { params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11,
                                               [zlib.constants.BROTLI_PARAM_SIZE_HINT]: raw.length } })
    : zlib.gzipSync(raw, { level: 9 });
  packed.set(key, { mtime: st.mtimeMs, body });
  return body;
}

function handler(root, log) {
  return function send(req, res) {
    let name = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    if (name.endsWith('/')) name += 'index.html';
    const file = path.join(root, path.normalize(name));
    if (!file.startsWith(root + path.sep)) { res.writeHead(403); return res.end(); }
    fs.stat(file, (err, st) => {
      if (err || !st.isFile()) { res.writeHead(404); return res.end('not found'); }
      const type = types[path.extname(file)] || 'application/octet-stream';
      const encoding = encodingFor(req, type);
      // One tag per file version and encoding: a cached gzip body is not a brotli one.
      const etag = `"${st.size.toString(16)}-${Math.floor(st.mtimeMs).toString(16)}${encoding ? '-' + encoding : ''}"`;
      const headers = {
        'Content-Type': type, 'ETag': etag, 'Last-Modified': st.mtime.toUTCString(), 'Vary': 'Accept-Encoding',
        'Cache-Control': HASHED.test(file) ? 'public, max-age=31536000, immutable' : 'no-cache',
      };
      const fresh = req.headers['if-none-match'] === etag ||
        (!req.headers['if-none-match'] && req.headers['if-modified-since'] &&
         Date.parse(req.headers['if-modified-since']) >= Math.floor(st.mtimeMs / 1000) * 1000);
      const entry = { path: name, status: fresh ? 304 : 200, encoding, bytes: 0 };
      if (log) log.push(entry);
      if (fresh) { res.writeHead(304, headers); return res.end(); }
      if (!encoding) {
        entry.bytes = st.size;
        headers['Content-Length'] = st.size;
        res.writeHead(200, headers);
        return req.method === 'HEAD' ? res.end() : fs.createReadStream(file).pipe(res);
      }
      const body = packedBody(file, st, encoding);
      entry.bytes = body.length;
      headers['Content-Encoding'] = encoding;
      headers['Content-Length'] = body.length;
      res.writeHead(200, headers);
      res.end(req.method === 'HEAD' ? undefined : body);
    });
  };
}

// Packs every file of `dir` ahead, as a server with precompressed files would (brotli's best
// setting takes seconds over the wasm, which no first visit should wait for).
function warm(dir) {
  for (const name of fs.readdirSync(dir)) {
    const file = path.join(dir, name);
    const st = fs.statSync(file);
    const type = types[path.extname(file)];
    if (!st.isFile() || !type || type === 'image/png') continue;
    for (const encoding of ['br', 'gzip']) packedBody(file, st, encoding);
  }
}

// Serves `dir` on 127.0.0.1:`port` (0: any free port), its files packed ahead; resolves to the
// server once it listens. `server.requests` lists every request answered: {path, status, encoding, bytes}.
function serve(dir, port) {
  warm(path.resolve(dir));
  const requests = [];
  const server = http.createServer(handler(path.resolve(dir), requests));
  server.requests = requests;
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => resolve(server));
  });
}
module.exports = { serve };

if (require.main === module) {
  serve(process.argv[2] || '.', Number(process.argv[3] || process.env.PORT || 8080)).then(server => {
    console.log(`Wildfowl is served at http://127.0.0.1:${server.address().port}/ (Ctrl-C stops)`);
  });
}
