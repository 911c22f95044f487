'use strict';
// Numbrio in headless chromium on loopback, beside its floor page (the same
// toolchain, the same font data, one picture of the main window's size):
// navigation to the first frame, bytes transferred (gzip) before it and
// over the first visit, the first visit over a school's link (1.6 Mbit/s,
// 150 ms) from scripts/web.sh's own server, wake-ups and processor use over
// an idle spell, and a click to the alert's pixels. The program is shown at
// scale 1, as the floor's picture is, unless a row says otherwise.
//
// Usage: node bench/web/bench.js [runs] [idle seconds] [slow-link runs]
//   after ./scripts/web.sh --no-serve and npm ci in tests/web.

const fs = require('fs');
const path = require('path');
const harness = require('../../tests/web/harness');

const runs = +(process.argv[2] || 9);
const idleSeconds = +(process.argv[3] || 20);
const slowRuns = +(process.argv[4] || 3);
const SCHOOL_LINK = harness.SCHOOL_LINK;
const top = path.resolve(__dirname, '../..');
const build = path.join(top, 'build-web');

// Before anything of the page runs: when a canvas first shows, and the frame
// that follows; when a pointer is let go; and every timer and animation
// frame callback the page runs, to count wake-ups.
function watch() {
  const seen = window.__bench = { shown: [], released: [], callbacks: 0 };
  new MutationObserver((changes) => {
    for (const change of changes) {
      const canvas = change.target;
      if (canvas.tagName !== 'CANVAS' || canvas.style.display !== 'block' || canvas.__benchShown)
        continue;
      canvas.__benchShown = true;
      const entry = { at: performance.now(), frame: null, label: canvas.getAttribute('aria-label') };
      seen.shown.push(entry);
      requestAnimationFrame(() => { entry.frame = performance.now(); });
    }
  }).observe(document, { attributes: true, subtree: true, attributeFilter: ['style'] });
  window.addEventListener('pointerup', (event) => seen.released.push(event.timeStamp), true);
  const counted = (original) => function (callback, ...rest) {
    return original.call(this, typeof callback === 'function'
      ? (...values) => { ++seen.callbacks; return callback(...values); } : callback, ...rest);
  };
  window.setTimeout = counted(window.setTimeout);
  window.setInterval = counted(window.setInterval);
  window.requestAnimationFrame = counted(window.requestAnimationFrame);
}

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
};

// scale: the size the pupil chose (0: the largest that fits the screen);
// link: the network's conditions, where not loopback's.
async function firstFrame(browser, site, context, { scale = 1, link = null } = {}) {
  context = context || await browser.createBrowserContext();
  const page = await context.newPage();
  await page.evaluateOnNewDocument(watch);
  if (scale)
    await page.evaluateOnNewDocument((chosen) => localStorage.setItem('numbrio-scale', chosen), String(scale));
  await page.setViewport({ width: 1024, height: 804 });
  if (link) {
    const session = await page.createCDPSession();
    await session.send('Network.enable');
    await session.send('Network.emulateNetworkConditions', link);
  }
  const before = site.sent ? site.sent.bytes : 0;
  await page.goto(site.url, { waitUntil: 'domcontentloaded' });
  await page.waitForFunction(() => window.__bench.shown.some((s) => s.frame !== null), { polling: 5, timeout: 60000 });
  const beforeFrame = site.sent ? site.sent.bytes - before : 0;
  const shown = await page.evaluate(() => window.__bench.shown.find((s) => s.frame !== null));
  if (link)
    return { page, context, frame: shown.frame };
  await new Promise((resolve) => setTimeout(resolve, 1500)); // what a service worker fetches besides
  const bytes = site.sent.bytes - before;
  return { page, context, frame: shown.frame, bytes, beforeFrame };
}

// The processor time (ticks) of this browser's page renderers and their
// threads' switches; other browsers on the machine are not counted.
function parentOf(pid) {
  try {
    return +/^PPid:\s+(\d+)/m.exec(fs.readFileSync(`/proc/${pid}/status`, 'latin1'))[1];
  } catch (error) {
    return 0;
  }
}

function descendsFrom(pid, ancestor) {
  for (let at = pid; at > 1; at = parentOf(at))
    if (at === ancestor)
      return true;
  return false;
}

function rendererUse(browserPid) {
  let ticks = 0, switches = 0;
  for (const pid of fs.readdirSync('/proc').filter((name) => /^\d+$/.test(name))) {
    let command;
    try { command = fs.readFileSync(`/proc/${pid}/cmdline`, 'latin1'); } catch (error) { continue; }
    // The page's renderers, not the one of the browser's own pages.
    if (!command.includes('--type=renderer') || command.includes('--top-chrome-webui') || !descendsFrom(+pid, browserPid))
      continue;
    const fields = fs.readFileSync(`/proc/${pid}/stat`, 'latin1').split(') ')[1].split(' ');
    ticks += +fields[11] + +fields[12];
    for (const task of fs.readdirSync(`/proc/${pid}/task`)) {
      const status = fs.readFileSync(`/proc/${pid}/task/${task}/status`, 'latin1');
      for (const kind of ['voluntary_ctxt_switches', 'nonvoluntary_ctxt_switches'])
        switches += +new RegExp(`^${kind}:\\s+(\\d+)`, 'm').exec(status)[1];
    }
  }
  return { ticks, switches };
}

// The idle spell begins once the page has settled: the site's offline copy
// made (the browser compiles the program it keeps), a few seconds passed.
async function idle(page) {
  const browserPid = page.browser().process().pid;
  await page.evaluate(() => 'serviceWorker' in navigator && navigator.serviceWorker.getRegistration()
    .then((registration) => registration && navigator.serviceWorker.ready).then(() => true));
  await new Promise((resolve) => setTimeout(resolve, 5000));
  const session = await page.createCDPSession();
  await session.send('Performance.enable');
  const metric = async () => Object.fromEntries((await session.send('Performance.getMetrics')).metrics
    .map((m) => [m.name, m.value]));
  const callbacks = () => page.evaluate(() => window.__bench.callbacks);
  const [startMetrics, startCallbacks, startUse] = [await metric(), await callbacks(), rendererUse(browserPid)];
  await new Promise((resolve) => setTimeout(resolve, idleSeconds * 1000));
  const [endMetrics, endCallbacks, endUse] = [await metric(), await callbacks(), rendererUse(browserPid)];
  const hz = 100;
  return {
    callbacks: endCallbacks - startCallbacks,
    script: (endMetrics.ScriptDuration - startMetrics.ScriptDuration) * 1000,
    task: (endMetrics.TaskDuration - startMetrics.TaskDuration) * 1000,
    cpu: (endUse.ticks - startUse.ticks) * 1000 / hz,
    switches: endUse.switches - startUse.switches,
  };
}

// Answers with a click, then closes the alert with Enter, again and again.
async function clickToAlert(browser, site) {
  const { page, context } = await firstFrame(browser, site);
  const times = [];
  for (let round = 0; round < 10; ++round) {
    const at = await page.evaluate(() => {
      const program = window.numbrioPage.program;
      const packed = program._numbrio_control_centre(1, 102 + program._numbrio_right_choice());
      return { x: Math.floor(packed / 65536), y: packed % 65536 };
    });
    const count = await page.evaluate(() => window.__bench.shown.length);
    await page.mouse.click(at.x, at.y);
    await page.waitForFunction((count) => window.__bench.shown.length > count
      && window.__bench.shown[window.__bench.shown.length - 1].frame !== null, { polling: 5 }, count);
    times.push(await page.evaluate(() => {
      const seen = window.__bench;
      const alert = seen.shown[seen.shown.length - 1];
      const released = seen.released[seen.released.length - 1];
      return { shown: alert.at - released, frame: alert.frame - released };
    }));
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => [...document.querySelectorAll('canvas')]
      .filter((c) => c.style.display === 'block').length === 1, { polling: 5 });
  }
  await context.close();
  return { shown: median(times.map((t) => t.shown)), frame: median(times.map((t) => t.frame)) };
}

// Every file of the site, its compressed copies left out.
function gzipSizes(folder, under = '') {
  const zlib = require('zlib');
  return fs.readdirSync(path.join(folder, under), { withFileTypes: true }).flatMap((entry) => {
    const name = path.join(under, entry.name);
    if (entry.isDirectory())
      return gzipSizes(folder, name);
    if (/\.(gz|br)$/.test(name))
      return [];
    const bytes = fs.readFileSync(path.join(folder, name));
    return [{ name, size: bytes.length, gzip: zlib.gzipSync(bytes, { level: 9 }).length }];
  });
}

(async () => {
  for (const folder of ['site', 'test-site', 'bench-floor'])
    if (!fs.existsSync(path.join(build, folder, 'index.html'))) {
      console.error(`no ${folder} in ${build}: ./scripts/web.sh --no-serve builds it`);
      process.exit(2);
    }
  const browser = await harness.launch();
  // The two pages' visits alternate, so that whatever else the machine
  // does weighs on both alike.
  const pages = [['numbrio', 'site'], ['floor', 'bench-floor']];
  const sites = {}, frames = {}, bytes = {}, beforeFrame = {}, last = {};
  for (const [name, folder] of pages) {
    sites[name] = await harness.serve(path.join(build, folder));
    frames[name] = [];
    bytes[name] = [];
    beforeFrame[name] = [];
  }
  const warm = {};
  for (const [name] of pages)
    warm[name] = [];
  for (let run = 0; run < runs; ++run)
    for (const [name] of pages) {
      if (last[name])
        await last[name].context.close();
      last[name] = await firstFrame(browser, sites[name]);
      frames[name].push(last[name].frame);
      bytes[name].push(last[name].bytes);
      beforeFrame[name].push(last[name].beforeFrame);
      // The next visit, with what the first left: the browser's caches and
      // the site's offline copy.
      await last[name].page.close();
      const again = await firstFrame(browser, sites[name], last[name].context);
      warm[name].push(again.frame);
      last[name] = again;
    }
  for (const [name] of pages)
    await last[name].context.close();
  // The first visit over a school's link, from scripts/web.sh's server.
  const slow = {};
  for (const [name, folder] of pages) {
    const server = await harness.serveAsWebSh(path.join(build, folder));
    slow[name] = [];
    for (let run = 0; run < slowRuns; ++run) {
      const visit = await firstFrame(browser, server, null, { link: SCHOOL_LINK });
      slow[name].push(visit.frame);
      await visit.context.close();
    }
    server.close();
  }
  // At the scale that fits a 1024 x 768 screen (2), as a pupil gets it.
  const fitted = [];
  for (let run = 0; run < runs; ++run) {
    const visit = await firstFrame(browser, sites.numbrio, null, { scale: 0 });
    fitted.push(visit.frame);
    await visit.context.close();
  }
  const results = {};
  for (const [name] of pages) {
    results[name] = { frame: median(frames[name]), fastest: Math.min(...frames[name]), bytes: median(bytes[name]),
      beforeFrame: median(beforeFrame[name]), warm: median(warm[name]), slow: median(slow[name]) };
    const alone = await firstFrame(browser, sites[name]);
    results[name].idle = await idle(alone.page);
    await alone.context.close();
    sites[name].close();
  }
  const testSite = await harness.serve(path.join(build, 'test-site'));
  const click = await clickToAlert(browser, testSite);
  testSite.close();
  await browser.close();

  const files = gzipSizes(path.join(build, 'site'));
  console.log('The site, build-web/site/:');
  for (const file of files)
    console.log(`  ${file.name.padEnd(22)} ${String(file.size).padStart(8)} bytes ${String(file.gzip).padStart(8)} gzip`);
  console.log(`  ${'total'.padEnd(22)} ${String(files.reduce((s, f) => s + f.size, 0)).padStart(8)} bytes ${String(files.reduce((s, f) => s + f.gzip, 0)).padStart(8)} gzip`);
  const n = results.numbrio, f = results.floor;
  const row = (label, a, b, unit) => console.log(`${label.padEnd(44)} ${String(a).padStart(10)} ${String(b).padStart(10)} ${unit}`);
  console.log(`\n${runs} cold visits each on loopback, in turn; idle over ${idleSeconds} s, one page alone:`);
  console.log(`(load average ${require('os').loadavg().map((v) => v.toFixed(1)).join(' ')} on ${require('os').cpus().length} processors)`);
  row('', 'numbrio', 'floor', '');
  row('navigation to the first frame, median', n.frame.toFixed(1), f.frame.toFixed(1), `ms (ratio ${(n.frame / f.frame).toFixed(2)})`);
  row('navigation to the first frame, fastest', n.fastest.toFixed(1), f.fastest.toFixed(1), `ms (ratio ${(n.fastest / f.fastest).toFixed(2)})`);
  row('the next visit, to the first frame, median', n.warm.toFixed(1), f.warm.toFixed(1), `ms (ratio ${(n.warm / f.warm).toFixed(2)})`);
  row('the first frame at the scale that fits (2), median', median(fitted).toFixed(1), '', 'ms');
  row('bytes transferred before the first frame, gzip', n.beforeFrame, f.beforeFrame, 'bytes (target <= 300 KB)');
  row('bytes transferred on the first visit, gzip', n.bytes, f.bytes, 'bytes');
  row(`first visit over 1.6 Mbit/s, 150 ms from web.sh, median of ${slowRuns}`, n.slow.toFixed(0), f.slow.toFixed(0),
    `ms (target <= 2500)`);
  row('idle: timer and animation-frame callbacks', n.idle.callbacks, f.idle.callbacks, '');
  row('idle: script time', n.idle.script.toFixed(1), f.idle.script.toFixed(1), 'ms');
  row('idle: renderer tasks', n.idle.task.toFixed(1), f.idle.task.toFixed(1), 'ms');
  row('idle: renderer processor time', n.idle.cpu.toFixed(0), f.idle.cpu.toFixed(0), 'ms');
  row('idle: renderer thread switches', n.idle.switches, f.idle.switches, '');
  console.log(`\nClick to the alert (median of 10, from the button's release):`);
  row("  the alert's canvas shown", click.shown.toFixed(1), '', 'ms');
  row('  the frame that paints it begins', click.frame.toFixed(1), '', 'ms');
})();
