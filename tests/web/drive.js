'use strict';
// Driving the test site in the browser, as the browser tests do: pages
// opened at a scale, in languages, on a slowed clock; the program's
// controls clicked and keys pressed where the program shows them; windows
// shot and compared; the report downloaded; each check printed.

const fs = require('fs');
const path = require('path');
const harness = require('./harness');

// Where the windows' pictures go (the test's SHOTS folder).
const shots = { folder: '.' };
let failures = 0;
function check(description, passed, detail) {
  console.log(`${passed ? 'ok' : 'FAILED'}: ${description}${passed || detail === undefined ? '' : ` (${detail})`}`);
  if (!passed)
    ++failures;
}

// The reference run's clock stood at this moment; the page's runs from it a
// hundred times slower than real time, so a run's report names the same
// second while the browser's storage still sees files change.
const FROZEN_AT = Date.UTC(2026, 11, 22, 10, 0, 0);
// A school's server, as the browser resolves it: this machine under another name.
const SCHOOL_HOST = 'numbrio.school.test';
function slowClock(start) {
  const RealDate = Date;
  const began = performance.now();
  const now = () => start + Math.floor((performance.now() - began) / 100);
  class SlowDate extends RealDate {
    constructor(...values) { if (values.length === 0) super(now()); else super(...values); }
    static now() { return now(); }
  }
  window.Date = SlowDate;
}

// The browser's languages, as its settings give them to the page.
function browserLanguages(tags) {
  Object.defineProperty(Navigator.prototype, 'languages', { get: () => tags });
  Object.defineProperty(Navigator.prototype, 'language', { get: () => tags[0] });
}

// A size chosen in the page's bar, as the site keeps it (0: the largest that fits).
function chosenScale(scale) {
  if (scale > 0)
    localStorage.setItem('numbrio-scale', String(scale));
}

// scale: the device's pixel ratio, and the scale the pictures are compared
// at; or a screen { width, height, ratio, touch } that the page fits itself.
async function openPage(browser, site, scale, url, languages, before) {
  const page = await browser.newPage();
  page.on('pageerror', (error) => console.log('page error:', error.message));
  await page.evaluateOnNewDocument(slowClock, FROZEN_AT);
  const screen = typeof scale === 'object' ? scale : null;
  if (!screen)
    await page.evaluateOnNewDocument(chosenScale, scale);
  if (before)
    await page.evaluateOnNewDocument(before);
  if (languages) {
    await page.evaluateOnNewDocument(browserLanguages, languages);
    await page.setExtraHTTPHeaders({ 'Accept-Language': languages.join(',') });
  }
  // The screen: 1024 x 768 of the platform's pixels above the page's bar.
  await page.setViewport(screen ? viewport(screen) : { width: 1024, height: 768 + 36, deviceScaleFactor: scale });
  await page.goto(url || site.url);
  await shown(page);
  return page;
}

function viewport({ width, height, ratio = 1, touch = false }) {
  return { width, height, deviceScaleFactor: ratio, isMobile: touch, hasTouch: touch };
}

// Until the program has shown its main window and rests, waiting for input,
// and the page's bar, which follows the first window, is there.
async function shown(page) {
  await page.waitForFunction(() => {
    const program = window.numbrioPage && window.numbrioPage.program;
    return program && [...document.querySelectorAll('canvas')].some((c) => c.style.display === 'block')
      && !document.getElementById('bar').hidden;
  }, { polling: 20, timeout: 20000 });
  await settled(page);
}

async function settled(page) {
  await page.waitForFunction(() => {
    const desk = window.numbrioPage.program.numbrioDesktop;
    return desk.wake !== null && desk.queue.length === 0;
  }, { polling: 10, timeout: 10000 });
}

// Where a control's centre shows on the page.
async function centre(page, slot, id) {
  return page.evaluate((slot, id) => {
    const program = window.numbrioPage.program;
    const packed = program._numbrio_control_centre(slot, id);
    const desk = program.numbrioDesktop;
    const css = (value) => (value + 0.5) * desk.scale / desk.ratio;
    return packed < 0 ? null : { x: css(Math.floor(packed / 65536)), y: css(packed % 65536) };
  }, slot, id);
}

async function click(page, slot, id, { touch = false } = {}) {
  const at = await centre(page, slot, id);
  if (touch)
    await page.touchscreen.tap(at.x, at.y);
  else
    await page.mouse.click(at.x, at.y);
  await settled(page);
}

async function press(page, key, modifier) {
  if (modifier)
    await page.keyboard.down(modifier);
  await page.keyboard.press(key);
  if (modifier)
    await page.keyboard.up(modifier);
  await settled(page);
}

// A window as the page shows it: its title, or the topmost window shown.
async function windowShot(page, name, title) {
  const box = await page.evaluate((title) => {
    const shown = [...document.querySelectorAll('canvas')].filter((c) => c.style.display === 'block');
    const canvas = title ? shown.find((c) => c.getAttribute('aria-label') === title)
      : shown.sort((a, b) => +b.style.zIndex - +a.style.zIndex)[0];
    if (!canvas)
      return null;
    const rect = canvas.getBoundingClientRect();
    return { x: rect.left, y: rect.top, width: rect.width, height: rect.height };
  }, title);
  if (!box)
    return null;
  const file = path.join(shots.folder, `web-${name}.png`);
  // Shot as the page stands: a capture beyond the viewport resizes the page
  // for a moment, and the program would fit its windows to that.
  await page.screenshot({ path: file, clip: box, captureBeyondViewport: false });
  return harness.readPng(fs.readFileSync(file));
}

function samePixels(description, shot, expectedFile) {
  if (!shot) {
    check(description, false, 'the window is not on the page');
    return;
  }
  const expected = harness.readPng(fs.readFileSync(expectedFile));
  const differing = harness.differingPixels(shot, expected);
  check(description, differing === 0,
    `${differing} pixels differ; shown ${shot.width} x ${shot.height}, expected ${expected.width} x ${expected.height}`);
}

async function rightChoice(page) {
  return page.evaluate(() => window.numbrioPage.program._numbrio_right_choice());
}

async function alertText(page) {
  return page.evaluate(() => {
    const program = window.numbrioPage.program;
    return program.UTF8ToString(program._numbrio_alert_text());
  });
}

async function download(page, folder) {
  fs.rmSync(folder, { recursive: true, force: true });
  fs.mkdirSync(folder, { recursive: true });
  const session = await page.browser().target().createCDPSession();
  await session.send('Browser.setDownloadBehavior',
    { behavior: 'allow', downloadPath: folder, browserContextId: page.browserContext().id, eventsEnabled: true });
  // The file's name is there from the download's start, empty until it
  // ends, and even the browser's word that it ended can come before its
  // bytes: that word is waited for, then the bytes (a report is never
  // empty).
  const ended = new Promise((resolve) => {
    session.on('Browser.downloadProgress', (event) => {
      if (event.state !== 'inProgress')
        resolve(event.state);
    });
    setTimeout(() => resolve('timed out'), 5000);
  });
  await page.click('#download');
  const state = await ended;
  await session.detach();
  const file = path.join(folder, 'numbrio.rpt');
  const size = () => (fs.existsSync(file) ? fs.statSync(file).size : 0);
  for (let tries = 0; state === 'completed' && tries < 200 && size() === 0; ++tries)
    await new Promise((resolve) => setTimeout(resolve, 25));
  return state === 'completed' && size() > 0 ? fs.readFileSync(file) : null;
}

module.exports = {
  shots, check, failures: () => failures, FROZEN_AT, SCHOOL_HOST, browserLanguages, openPage, viewport, shown, settled, centre, click, press,
  windowShot, samePixels, rightChoice, alertText, download,
};
