'use strict';
// The page on the screens a school has: a phone turned, a whiteboard, the
// pixel ratios 1.25 and 1.5, the size chosen in the bar, and typing on a
// touch screen through the page's text input.

const fs = require('fs');
const path = require('path');
const harness = require('./harness');
const { shots, check, openPage, viewport, settled, centre, click, press, rightChoice, alertText } = require('./drive');

// The page's area for windows, the windows shown on it and where the
// answer buttons' centres lie, in the page's pixels; the scale and the
// largest that fits.
async function layout(page) {
  return page.evaluate(() => {
    const box = (element) => {
      const rect = element.getBoundingClientRect();
      return { left: rect.left, top: rect.top, right: rect.right, bottom: rect.bottom };
    };
    const program = window.numbrioPage.program;
    const desk = program.numbrioDesktop;
    const css = (value) => (value + 0.5) * desk.scale / desk.ratio;
    const buttons = [];
    for (let id = 102; id <= 106; ++id) {
      const packed = program._numbrio_control_centre(1, id);
      buttons.push({ x: css(Math.floor(packed / 65536)), y: css(packed % 65536) });
    }
    const windows = [...document.querySelectorAll('canvas')].filter((c) => c.style.display === 'block')
      .map((canvas) => ({ title: canvas.getAttribute('aria-label'), ...box(canvas) }));
    return { screen: box(desk.screen), windows, buttons, scale: desk.scale, fit: desk.fit };
  });
}

const inside = (rect, area) => rect.left >= area.left && rect.top >= area.top && rect.right <= area.right
  && rect.bottom <= area.bottom;
const pointInside = (point, area) => point.x >= area.left && point.x < area.right && point.y >= area.top
  && point.y < area.bottom;

// Until the page has fit its windows to a changed screen and the program rests.
async function refitted(page) {
  await page.waitForFunction(() => {
    const desk = window.numbrioPage.program.numbrioDesktop;
    return desk.wake !== null && desk.queue.length === 0;
  }, { polling: 10, timeout: 10000 });
  await new Promise((resolve) => setTimeout(resolve, 100));
  await settled(page);
}

async function pageShot(page, name) {
  await page.screenshot({ path: path.join(shots.folder, `web-${name}.png`), captureBeyondViewport: false });
}

// A phone held upright, then turned: the main window fits at once, and once
// turned every answer button still lies inside the page and answers a tap.
async function phoneTurned(browser, site) {
  const upright = { width: 360, height: 640, ratio: 2, touch: true };
  const page = await openPage(browser, site, upright);
  const before = await layout(page);
  check('on a phone held upright the main window lies inside the page',
    before.windows.length === 1 && inside(before.windows[0], before.screen), JSON.stringify(before));
  await page.setViewport(viewport({ ...upright, width: 640, height: 360 }));
  await refitted(page);
  const after = await layout(page);
  check('turned to landscape, every answer button lies inside the page, the main window with them',
    after.buttons.every((button) => pointInside(button, after.screen)) && inside(after.windows[0], after.screen),
    JSON.stringify(after));
  check('and the windows are drawn at the larger scale that now fits', after.scale === 2 && before.scale === 1,
    `${before.scale} then ${after.scale}`);
  await pageShot(page, 'phone-turned');
  const right = after.buttons[await rightChoice(page)];
  await page.touchscreen.tap(right.x, right.y);
  await settled(page);
  check('a tap on the right answer where it now shows brings "Very Good!"',
    (await alertText(page)).startsWith('Very Good!\r\n'));
  // Two fingers set on the page's background, above the window, and spread.
  const session = await page.createCDPSession();
  const fingers = (apart) => [{ x: 200 - apart, y: 12, id: 1 }, { x: 200 + apart, y: 12, id: 2 }];
  await session.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: fingers(20) });
  for (let apart = 25; apart <= 150; apart += 5)
    await session.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: fingers(apart) });
  await session.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await settled(page);
  const zoomed = await page.evaluate(() => ({ zoom: window.visualViewport.scale,
    scale: window.numbrioPage.program.numbrioDesktop.scale }));
  check('two fingers spread on the page\'s background zoom the page, and leave the windows\' scale alone',
    zoomed.zoom > 2 && zoomed.scale === after.scale, JSON.stringify(zoomed));
  await page.close();
}

// A whiteboard of 1920 x 1080: the largest scale at which the main window
// fits; a dialog taller than that scale allows brings the scale down while
// it is open; Smaller and Larger choose the size, kept for the site.
async function whiteboard(browser, site) {
  const board = { width: 1920, height: 1080 };
  const page = await openPage(browser, site, board);
  const first = await layout(page);
  check('on a 1920 x 1080 whiteboard the windows are drawn at scale 2 or more, inside the page',
    first.scale >= 2 && first.scale === first.fit && inside(first.windows[0], first.screen), JSON.stringify(first));
  await pageShot(page, 'whiteboard');
  await press(page, 'KeyC', 'Alt');
  const configure = await layout(page);
  const dialog = configure.windows.find((w) => w.title === 'Configure the Problems');
  check('the configure window opened there lies inside the page whole',
    !!dialog && inside(dialog, configure.screen) && configure.scale <= first.scale, JSON.stringify(configure));
  await click(page, 2, 207);
  const closed = await layout(page);
  check('and once it is closed the main window is as large as before', closed.scale === first.scale,
    JSON.stringify(closed));

  const enabled = () => page.evaluate(() => ['smaller', 'larger'].map((id) => !document.getElementById(id).disabled));
  check('at the largest size that fits, Larger is off and Smaller on',
    JSON.stringify(await enabled()) === '[true,false]', JSON.stringify(await enabled()));
  await page.click('#smaller');
  await refitted(page);
  const smaller = await layout(page);
  await page.reload();
  await refitted(page);
  const reloaded = await layout(page);
  check('Smaller draws the windows a scale smaller, and the site keeps it',
    smaller.scale === first.scale - 1 && reloaded.scale === smaller.scale && inside(reloaded.windows[0],
      reloaded.screen), `${first.scale}, ${smaller.scale}, ${reloaded.scale}`);
  await page.click('#larger');
  await refitted(page);
  check('Larger brings back the largest that fits', (await layout(page)).scale === first.scale);
  await page.close();
}

// At the pixel ratios of many laptops, a window is its canvas's pixels one
// for one: no pixel of the screenshot differs from the canvas. Zoomed in
// from 1.25 to 1.5 (the page's pixels grow, the screen's stay), the
// windows are fit again, as large in the screen's pixels and as crisp.
async function crispAtEveryRatio(browser, site) {
  const page = await openPage(browser, site, { width: 1024, height: 804, ratio: 1.25 });
  for (const ratio of [1.25, 1.5]) {
    if (ratio !== 1.25) {
      const zoom = ratio / 1.25;
      await page.setViewport(viewport({ width: Math.round(1024 / zoom), height: Math.round(804 / zoom), ratio }));
      await refitted(page);
    }
    const drawn = await page.evaluate(() => {
      const canvas = document.querySelector('canvas[aria-label="Numbrio"]');
      const rect = canvas.getBoundingClientRect();
      const pixels = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
      let bytes = '';
      for (let at = 0; at < pixels.length; at += 8192)
        bytes += String.fromCharCode(...pixels.subarray(at, at + 8192));
      const desk = window.numbrioPage.program.numbrioDesktop;
      return { left: rect.left, top: rect.top, width: canvas.width, height: canvas.height, pixels: btoa(bytes),
        scale: desk.scale, fit: desk.fit };
    });
    const file = path.join(shots.folder, `web-ratio-${ratio}.png`);
    await page.screenshot({ path: file, captureBeyondViewport: false });
    const shot = harness.readPng(fs.readFileSync(file));
    const shown = harness.crop(shot, Math.round(drawn.left * ratio), Math.round(drawn.top * ratio), drawn.width,
      drawn.height);
    const canvas = { width: drawn.width, height: drawn.height, pixels: Buffer.from(drawn.pixels, 'base64') };
    const differing = harness.differingPixels(shown, canvas);
    check(`at a pixel ratio of ${ratio} the main window, at the largest scale that fits (${drawn.scale}), `
      + 'is its canvas pixel for pixel', differing === 0 && drawn.scale === drawn.fit
      && drawn.width === 367 * drawn.scale, `${differing} pixels differ; ${JSON.stringify({ ...drawn, pixels: 0 })}`);
  }
  await page.close();
}

// On a touch screen, a tap in the Maximum field gives the focus to the
// page's text input that lies over it, which opens the on-screen keyboard;
// what that keyboard types reaches the field; the input lets go of the
// focus with the field.
async function typingOnATouchScreen(browser, site) {
  const page = await openPage(browser, site, { width: 1024, height: 804, touch: true });
  await press(page, 'KeyC', 'Alt');
  const field = await centre(page, 2, 210);
  await page.touchscreen.tap(field.x, field.y);
  await settled(page);
  const focused = await page.evaluate(() => {
    const element = document.activeElement;
    const rect = element.getBoundingClientRect();
    return { tag: element.tagName, type: element.type, rect: { left: rect.left, top: rect.top, right: rect.right,
      bottom: rect.bottom } };
  });
  check('a tap in the Maximum field focuses a text input of the page lying over the field',
    focused.tag === 'INPUT' && focused.type === 'text' && pointInside(field, focused.rect), JSON.stringify(focused));
  for (const digit of '15') {
    await page.keyboard.sendCharacter(digit);
    await settled(page);
  }
  const text = await page.evaluate(() => {
    const program = window.numbrioPage.program;
    return program.UTF8ToString(program._numbrio_control_text(2, 210));
  });
  check('digits the on-screen keyboard types reach the field', text === '15', JSON.stringify(text));
  const ok = await centre(page, 2, 207);
  await page.touchscreen.tap(ok.x, ok.y);
  await settled(page);
  check('with the configure window closed the text input no longer has the focus',
    await page.evaluate(() => document.activeElement.tagName !== 'INPUT'));
  await page.close();
}

module.exports = { flows: [phoneTurned, whiteboard, crispAtEveryRatio, typingOnATouchScreen] };
