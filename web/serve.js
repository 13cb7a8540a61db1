// A plain static server for the page, on the loopback address only: `node web/serve.js DIR
// [PORT]`. Sends gzip to browsers that take it (as any ordinary web server would) and tells them
// to check back for new files on each load. Prints the address when it listens.
'use strict';
const http = require('http');
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');

let root = path.resolve('.');
const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream',
  '.webmanifest': 'application/manifest+json', '.png': 'image/png', '.json': 'application/json',
};
const gzipped = new Map();  // path -> {mtime, body}

function send(req, res) {
  let name = decodeURIComponent(new URL(req.url, 'http://x').pathname);
  if (name.endsWith('/')) name += 'index.html';
  const file = path.join(root, path.normalize(name));
  if (!file.startsWith(root + path.sep)) { res.writeHead(403); return res.end(); }
  fs.stat(file, (err, st) => {
    if (err || !st.isFile()) { res.writeHead(404); return res.end('not found'); }
    const type = types[path.extname(file)] || 'application/octet-stream';
    const headers = { 'Content-Type': type, 'Cache-Control': 'no-cache' };
    const gz = /\bgzip\b/.test(req.headers['accept-encoding'] || '') && type !== 'image/png';
    if (!gz) {
      headers['Content-Length'] = st.size;
      res.writeHead(200, headers);
      return req.method === 'HEAD' ? res.end() : fs.createReadStream(file).pipe(res);
    }
    let hit = gzippedBody(file, st);
    headers['Content-Encoding'] = 'gzip';
    headers['Content-Length'] = hit.length;
    res.writeHead(200, headers);
    res.end(req.method === 'HEAD' ? undefined : hit);
  });
}

function gzippedBody(file, st) {
  const known = gzipped.get(file);
  if (known && known.mtime === st.mtimeMs) return known.body;
  const body = zlib.gzipSync(fs.readFileSync(file), { level: 9 });
  gzipped.set(file, { mtime: st.mtimeMs, body });
  return body;
}

// Serves `dir` on 127.0.0.1:`port` (0: any free port); resolves to the server once it listens.
function serve(dir, port) {
  root = path.resolve(dir);
  const server = http.createServer(send);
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
