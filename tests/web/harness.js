'use strict';
// What the browser tests and the benchmark share: the site served on
// loopback, Debian's chromium started headless with a profile of its own,
// and PNG pictures read and compared.

const childProcess = require('child_process');
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const puppeteer = require('puppeteer-core');

const TYPES = {
  '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.wasm': 'application/wasm',
  '.svg': 'image/svg+xml', '.webmanifest': 'application/manifest+json', '.data': 'application/octet-stream',
};

// A static server of one folder, gzip where the browser asks for it, as a
// school's web server would be set up; counts the bytes it sends. The
// names in its refused set it answers with 404, as a site copied without
// them would.
function serve(folder, { gzip = true } = {}) {
  const sent = { bytes: 0, files: {} };
  const refused = new Set();
  const compressed = new Map(); // compressed once, as a server keeps .gz files beside the others
  const server = http.createServer((request, response) => {
    let name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    if (name.endsWith('/'))
      name += 'index.html';
    const file = path.join(folder, path.normalize(name));
    if (!file.startsWith(folder) || !fs.existsSync(file) || !fs.statSync(file).isFile() || refused.has(name)) {
      response.writeHead(404);
      response.end();
      return;
    }
    const status = fs.statSync(file);
    const tag = `"${status.size}-${Math.floor(status.mtimeMs)}"`;
    const headers = { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-cache',
      ETag: tag };
    if (request.headers['if-none-match'] === tag) {
      response.writeHead(304, headers);
      response.end();
      return;
    }
    let body = fs.readFileSync(file);
    if (gzip && /\bgzip\b/.test(request.headers['accept-encoding'] || '')) {
      const key = `${file} ${tag}`;
      if (!compressed.has(key))
        compressed.set(key, zlib.gzipSync(body, { level: 9 }));
      body = compressed.get(key);
      headers['Content-Encoding'] = 'gzip';
    }
    sent.bytes += body.length;
    sent.files[name] = body.length;
    response.writeHead(200, headers);
    response.end(body);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => {
    const port = server.address().port;
    resolve({ url: `http://127.0.0.1:${port}/`, port, sent, refused,
      close: () => { server.closeAllConnections(); server.close(); } });
  }));
}

// The folder served by scripts/web.sh's own server (web/serve.py), with the
// compressed copies the build writes; it ends with close().
function serveAsWebSh(folder) {
  const server = childProcess.spawn('python3', [path.join(__dirname, '../../web/serve.py'), folder, '0'],
    { env: { ...process.env, NUMBRIO_SERVE_QUIET: '1' }, stdio: ['ignore', 'pipe', 'inherit'] });
  return new Promise((resolve, reject) => {
    server.stdout.on('data', (text) => {
      const found = /:(\d+)\/$/m.exec(String(text));
      if (found)
        resolve({ url: `http://127.0.0.1:${found[1]}/`, port: +found[1], close: () => server.kill() });
    });
    server.on('exit', () => reject(new Error(`web/serve.py ended before it served ${folder}`)));
  });
}

// A school's slow link, as the browser's network emulation takes it:
// 1.6 Mbit/s and 150 ms until a response begins.
const SCHOOL_LINK = { offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 1.6e6 / 8 };

function chromiumPath() {
  for (const candidate of ['/usr/bin/chromium', '/usr/bin/chromium-browser'])
    if (fs.existsSync(candidate))
      return candidate;
  return null;
}

// A fresh profile each time, so that no stored file or cached site of an
// earlier run is seen.
async function launch({ env, extra = [] } = {}) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'numbrio-chromium-'));
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', `--user-data-dir=${profile}`, '--hide-scrollbars', ...extra];
  if (process.getuid && process.getuid() === 0)
    args.push('--no-sandbox');
  // These flags alone, not puppeteer's own: it adds only its pipe to the browser.
  const browser = await puppeteer.launch({
    executablePath: chromiumPath(), headless: true, args, ignoreDefaultArgs: true, pipe: true,
    env: { ...process.env, ...(env || {}) },
  });
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    fs.rmSync(profile, { recursive: true, force: true });
  };
  return browser;
}

// RGBA rows of a PNG of 8-bit RGB or RGBA, as the screenshots and the golden pictures are.
function readPng(bytes) {
  let at = 8;
  let width = 0, height = 0, colourType = 0;
  const data = [];
  while (at < bytes.length) {
    const length = bytes.readUInt32BE(at);
    const kind = bytes.toString('latin1', at + 4, at + 8);
    const chunk = bytes.subarray(at + 8, at + 8 + length);
    if (kind === 'IHDR') {
      width = chunk.readUInt32BE(0);
      height = chunk.readUInt32BE(4);
      colourType = chunk[9];
      if (chunk[8] !== 8 || (colourType !== 2 && colourType !== 6) || chunk[12] !== 0)
        throw new Error('a PNG of a kind not read here');
    } else if (kind === 'IDAT') {
      data.push(chunk);
    }
    at += 12 + length;
  }
  const channels = colourType === 6 ? 4 : 3;
  const raw = zlib.inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const pixels = Buffer.alloc(width * height * 4);
  let previous = Buffer.alloc(stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let x = 0; x < stride; ++x) {
      const left = x >= channels ? line[x - channels] : 0;
      const up = previous[x];
      const corner = x >= channels ? previous[x - channels] : 0;
      let add = 0;
      if (filter === 1) add = left;
      else if (filter === 2) add = up;
      else if (filter === 3) add = (left + up) >> 1;
      else if (filter === 4) {
        const p = left + up - corner;
        const pa = Math.abs(p - left), pb = Math.abs(p - up), pc = Math.abs(p - corner);
        add = pa <= pb && pa <= pc ? left : pb <= pc ? up : corner;
      }
      line[x] = (line[x] + add) & 0xFF;
    }
    for (let x = 0; x < width; ++x) {
      pixels[(y * width + x) * 4] = line[x * channels];
      pixels[(y * width + x) * 4 + 1] = line[x * channels + 1];
      pixels[(y * width + x) * 4 + 2] = line[x * channels + 2];
      pixels[(y * width + x) * 4 + 3] = 255;
    }
    previous = line;
  }
  return { width, height, pixels };
}

// How many pixels differ in colour; a picture of another size differs in all.
function differingPixels(a, b) {
  if (a.width !== b.width || a.height !== b.height)
    return Math.max(a.width * a.height, b.width * b.height);
  let differing = 0;
  for (let i = 0; i < a.pixels.length; i += 4)
    if (a.pixels[i] !== b.pixels[i] || a.pixels[i + 1] !== b.pixels[i + 1] || a.pixels[i + 2] !== b.pixels[i + 2])
      ++differing;
  return differing;
}

function crop(picture, x, y, width, height) {
  const part = { width, height, pixels: Buffer.alloc(width * height * 4) };
  for (let row = 0; row < height; ++row) {
    const from = ((y + row) * picture.width + x) * 4;
    picture.pixels.copy(part.pixels, row * width * 4, from, from + width * 4);
  }
  return part;
}

module.exports = { serve, serveAsWebSh, SCHOOL_LINK, launch, chromiumPath, readPng, differingPixels, crop };
