// Draws the page's icons at build time: `node web/tools/icons.js OUT_DIR` writes icon-192.png,
// icon-512.png (both full-bleed, so they serve as maskable: the duck keeps inside the middle
// 80 % a launcher may cut to) and favicon.png (32 px). A duck on the lake at dusk, from a few
// shapes, each pixel the average of 4x4 samples.
'use strict';
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');

const SKY = [16, 36, 46], SUN = [244, 167, 42], WATER = [28, 74, 96], DUCK = [46, 62, 44],
      HEAD = [34, 110, 60], BEAK = [196, 84, 20];

// Shapes in a 1x1 square, y down; the first that holds a point colours it, else the sky.
const inEllipse = (x, y, cx, cy, rx, ry) => ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1;
function colourAt(x, y) {
  if (inEllipse(x, y, 0.655, 0.435, 0.055, 0.03) && x > 0.64) return BEAK;
  if (inEllipse(x, y, 0.6, 0.42, 0.075, 0.075)) return HEAD;
  if (inEllipse(x, y, 0.46, 0.58, 0.2, 0.1) && y < 0.64) return DUCK;
  if (inEllipse(x, y, 0.555, 0.5, 0.045, 0.09)) return DUCK;  // the neck
  if (y > 0.62) return WATER;
  if (inEllipse(x, y, 0.5, 0.62, 0.3, 0.3)) return SUN;
  return SKY;
}

function crcTable() {
  const t = new Uint32Array(256);
  for (let n = 0; n < 256; n++) {
    let c = n;
    for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    t[n] = c >>> 0;
  }
  return t;
}
const CRC = crcTable();
function crc32(buf) {
  let c = 0xffffffff;
  for (const b of buf) c = CRC[(c ^ b) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}
function chunk(type, data) {
  const len = Buffer.alloc(4);
  len.writeUInt32BE(data.length);
  const body = Buffer.concat([Buffer.from(type, 'ascii'), data]);
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(body));
  return Buffer.concat([len, body, crc]);
}

function png(size) {
  const n = 4;  // samples per side of a pixel
  const rows = Buffer.alloc(size * (size * 3 + 1));
  for (let py = 0; py < size; py++) {
    rows[py * (size * 3 + 1)] = 0;  // no filter
    for (let px = 0; px < size; px++) {
      const sum = [0, 0, 0];
      for (let sy = 0; sy < n; sy++)
        for (let sx = 0; sx < n; sx++) {
          const c = colourAt((px + (sx + 0.5) / n) / size, (py + (sy + 0.5) / n) / size);
          sum[0] += c[0]; sum[1] += c[1]; sum[2] += c[2];
        }
      const o = py * (size * 3 + 1) + 1 + px * 3;
      for (let k = 0; k < 3; k++) rows[o + k] = Math.round(sum[k] / (n * n));
    }
  }
  const header = Buffer.alloc(13);
  header.writeUInt32BE(size, 0);
  header.writeUInt32BE(size, 4);
  header[8] = 8;  // bits per channel
  header[9] = 2;  // RGB
  return Buffer.concat([Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
                        chunk('IHDR', header), chunk('IDAT', zlib.deflateSync(rows, { level: 9 })),
                        chunk('IEND', Buffer.alloc(0))]);
}

const out = process.argv[2] || '.';
fs.mkdirSync(out, { recursive: true });
for (const [name, size] of [['icon-192.png', 192], ['icon-512.png', 512], ['favicon.png', 32]])
  fs.writeFileSync(path.join(out, name), png(size));
