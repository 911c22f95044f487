'use strict';
// The page's start: only what the first frame needs is fetched before it;
// a bar shows what has come while the files cross a school's slow link; a
// file that can't be had, or a browser without WebAssembly, brings a
// message with "Try again"; scripts/web.sh's server sends the compressed
// copies the build writes.

const fs = require('fs');
const http = require('http');
const path = require('path');
const zlib = require('zlib');
const harness = require('./harness');
const { shots, check, browserLanguages, viewport, shown } = require('./drive');

const SCREEN = { width: 1024, height: 804 };
const SCHOOL_LINK = harness.SCHOOL_LINK;

async function newPage(browser, languages) {
  const page = await browser.newPage();
  page.on('pageerror', (error) => console.log('page error:', error.message));
  if (languages) {
    await page.evaluateOnNewDocument(browserLanguages, languages);
    await page.setExtraHTTPHeaders({ 'Accept-Language': languages.join(',') });
  }
  await page.setViewport(viewport(SCREEN));
  return page;
}

async function failure(page) {
  await page.waitForSelector('#failed:not([hidden])', { timeout: 10000 });
  return page.evaluate(() => ({
    words: document.getElementById('failed-words').textContent,
    why: document.getElementById('failed-why').textContent,
    again: document.getElementById('try-again').textContent,
    screen: !document.getElementById('screen').hidden,
  }));
}

// numbrio.wasm answered with 404: the message in the browser's language,
// the file and its status beneath it, and Try again, which starts the
// program once the file is there.
async function aFileThatFails(browser, siteFolder) {
  const site = await harness.serve(siteFolder);
  site.refused.add('/numbrio.wasm');
  const page = await newPage(browser, ['de']);
  await page.goto(site.url);
  const seen = await failure(page);
  check('numbrio.wasm answered 404: the page says, in the browser\'s language, that Numbrio could not be loaded',
    seen.words === 'Numbrio konnte nicht geladen werden.' && seen.again === 'Erneut versuchen' && !seen.screen
      && seen.why.includes('numbrio.wasm') && seen.why.includes('404'), JSON.stringify(seen));
  await page.screenshot({ path: path.join(shots.folder, 'web-failed.png'), captureBeyondViewport: false });
  site.refused.clear();
  await Promise.all([page.waitForNavigation(), page.click('#try-again')]);
  await shown(page);
  check('and Try again starts the program once the file is there', true);
  await page.close();

  const bare = await newPage(browser);
  await bare.evaluateOnNewDocument(() => { delete window.WebAssembly; });
  await bare.goto(site.url);
  const without = await failure(bare);
  check('a browser without WebAssembly gets the same message, with the reason',
    without.words === 'Numbrio could not be loaded.' && without.why.includes('WebAssembly'), JSON.stringify(without));
  await bare.close();
  site.close();
}

// Over a school's slow link the bar shows what has come; it goes once the
// program's first window is there. Before that frame the page fetches one
// catalogue, the browser's language's, and nothing of numbrio-report; the
// offline copy, made once the browser is idle after it, holds them all.
async function aSlowLink(browser, siteFolder) {
  const site = await harness.serve(siteFolder);
  const page = await newPage(browser, ['pl']);
  const fetched = [];
  page.on('request', (request) => fetched.push(new URL(request.url()).pathname));
  const session = await page.createCDPSession();
  await session.send('Network.enable');
  await session.send('Network.emulateNetworkConditions', SCHOOL_LINK);
  await page.goto(site.url, { waitUntil: 'domcontentloaded' });
  await page.waitForSelector('#loading:not([hidden])', { timeout: 10000 });
  await page.waitForFunction(() => +document.getElementById('loading').getAttribute('aria-valuenow') >= 20,
    { polling: 20, timeout: 20000 });
  const bar = await page.evaluate(() => ({
    words: document.getElementById('loading-words').textContent,
    share: +document.getElementById('loading').getAttribute('aria-valuenow'),
    width: document.getElementById('loading-done').getBoundingClientRect().width,
    whole: document.getElementById('loading-bar').getBoundingClientRect().width,
  }));
  await page.screenshot({ path: path.join(shots.folder, 'web-loading.png'), captureBeyondViewport: false });
  check('over 1.6 Mbit/s and 150 ms the page shows a bar of what has come, in the browser\'s language',
    bar.words === 'Wczytywanie Numbrio…' && bar.share > 0 && bar.share < 100 && bar.width > 0 && bar.width < bar.whole,
    JSON.stringify(bar));
  await shown(page);
  const before = [...fetched];
  check('once the program shows its window the bar is gone',
    await page.evaluate(() => document.getElementById('loading').hidden));
  const catalogues = before.filter((name) => name.endsWith('.mo'));
  check('before the first frame the page fetched one catalogue, its language\'s, and nothing of numbrio-report',
    JSON.stringify(catalogues) === '["/locale/pl.mo"]' && !before.some((name) => name.includes('numbrio-report')),
    JSON.stringify(before));
  await session.send('Network.emulateNetworkConditions', { ...SCHOOL_LINK, latency: 0, downloadThroughput: -1,
    uploadThroughput: -1 });
  const kept = await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    const names = await caches.keys();
    const cache = await caches.open(names[0]);
    return (await cache.keys()).map((request) => new URL(request.url).pathname);
  });
  check('the offline copy made after it holds numbrio-report and every catalogue',
    kept.includes('/numbrio-report.wasm') && kept.filter((name) => name.endsWith('.mo')).length === 10,
    JSON.stringify(kept));
  await page.close();
  site.close();
}

function get(port, name, encoding) {
  return new Promise((resolve, reject) => {
    http.get({ host: '127.0.0.1', port, path: name, headers: encoding ? { 'Accept-Encoding': encoding } : {} },
      (response) => {
        const parts = [];
        response.on('data', (part) => parts.push(part));
        response.on('end', () => resolve({ status: response.statusCode, headers: response.headers,
          body: Buffer.concat(parts) }));
      }).on('error', reject);
  });
}

// scripts/web.sh's server: each file's brotli or gzip copy, as the
// browser accepts, with the file's own type; the file itself otherwise;
// the page starts from it.
async function webShServer(browser, siteFolder) {
  const server = await harness.serveAsWebSh(siteFolder);
  try {
    const port = server.port;
    const file = fs.readFileSync(path.join(siteFolder, 'numbrio.wasm'));
    const [br, gzip, plain, missing] = await Promise.all([get(port, '/numbrio.wasm', 'gzip, br'),
      get(port, '/numbrio.wasm', 'gzip'), get(port, '/numbrio.wasm', 'br;q=0'), get(port, '/nothing.js', 'gzip')]);
    check('scripts/web.sh\'s server sends numbrio.wasm\'s brotli copy, its gzip copy or the file, as asked',
      br.headers['content-encoding'] === 'br' && zlib.brotliDecompressSync(br.body).equals(file)
        && gzip.headers['content-encoding'] === 'gzip' && zlib.gunzipSync(gzip.body).equals(file)
        && !plain.headers['content-encoding'] && plain.body.equals(file)
        && [br, gzip, plain].every((answer) => answer.headers['content-type'] === 'application/wasm'
          && answer.headers.vary === 'Accept-Encoding')
        && missing.status === 404, JSON.stringify([br, gzip, plain, missing].map((a) => [a.status, a.headers])));
    const page = await newPage(browser);
    const encodings = new Map();
    page.on('response', (response) => encodings.set(new URL(response.url()).pathname,
      response.headers()['content-encoding']));
    await page.goto(server.url);
    await shown(page);
    check('the page starts from it, its program and data compressed',
      ['br', 'gzip'].includes(encodings.get('/numbrio.wasm')) && ['br', 'gzip'].includes(encodings.get('/numbrio.data')),
      JSON.stringify([...encodings]));
    await page.close();
  } finally {
    server.close();
  }
}

module.exports = { flows: [aFileThatFails, aSlowLink, webShServer] };
