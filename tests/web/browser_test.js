'use strict';
// Numbrio's test build in headless chromium, against what the desktop shows
// and writes: the main window, the configure window and the alerts pixel
// for pixel at scale 1 and 2, answers given with the browser's mouse, keys
// and a touch, the alerts' texts, Quit and the report, the download, a
// reload, the progress page, and Save kept over a reload; and the same drill
// in the browser's language, against the desktop in that language.
//
// Usage: node browser_test.js TEST_SITE GOLDEN_FOLDER REFERENCE_1 REFERENCE_2 SHOTS [LANGUAGE=REFERENCE ...]
//   REFERENCE_n: what tests/web/WebReferenceTest.cpp left at scale n;
//   LANGUAGE=REFERENCE: what it left at scale 1 speaking that language.
// Prints a line per check; exits 1 when one failed.

const fs = require('fs');
const os = require('os');
const path = require('path');
const harness = require('./harness');
const {
  shots, check, failures, SCHOOL_HOST, openPage, shown, settled, centre, click, press, windowShot, samePixels,
  rightChoice, alertText, download,
} = require('./drive');
const screens = require('./screens');
const loading = require('./loading');

const [siteFolder, goldenFolder, reference1, reference2, shotsFolder, ...spoken] = process.argv.slice(2);
const references = { 1: reference1, 2: reference2 };
const languageReferences = spoken.map((argument) => argument.split('='));
fs.mkdirSync(shotsFolder, { recursive: true });
shots.folder = shotsFolder;

// The reference run's drill: how each answer is given and whether it is right.
const ANSWERS = [['mouse', true], ['mouse', false], ['key', true], ['key', false], ['touch', true]];

// What the page itself says in a language: its two buttons, its end and
// the button that starts again; and the progress page's heading.
const PAGE_TEXTS = {
  de: ['Bericht herunterladen', 'Lernstand zeigen', 'Numbrio ist beendet.', 'Neu starten', 'Lernstand der Klasse'],
  pl: ['Pobierz raport', 'Pokaż postępy', 'Numbrio zakończył pracę.', 'Zacznij od nowa', 'postępy klasy'],
  ru: ['Скачать отчёт', 'Показать успехи', 'Работа Numbrio завершена.', 'Начать снова', 'успехи класса'],
};

// At a scale in English, or at scale 1 in a language other than English:
// the pictures equal the desktop's in that language, and every stored byte
// the English desktop's.
async function drill(browser, site, scale, work, language, languageReference) {
  const reference = language ? languageReference : references[scale];
  const run = language || `scale ${scale}`;
  const named = language || `scale${scale}`;
  const page = await openPage(browser, site, scale, undefined, language && [language, 'en']);
  const main = await windowShot(page, `main-${named}`, 'Numbrio');
  if (language) {
    samePixels(`${run}: the main window, its menu in that language, equals the desktop's`, main,
      path.join(reference, 'main.png'));
    const shown = await page.$$eval('#download, #progress', (buttons) => buttons.map((b) => b.textContent));
    check(`${run}: the page's buttons speak it`, JSON.stringify(shown) === JSON.stringify(PAGE_TEXTS[language].slice(0, 2)),
      JSON.stringify(shown));
  } else {
    const golden = scale === 1 ? 'main-addition-column.png' : 'main-addition-column-scale2.png';
    samePixels(`${run}: the main window equals its golden picture`, main, path.join(goldenFolder, golden));
  }

  // A translation moves the menu's letters: in another language the bar is
  // reached with F10, Configure lying right of Quit.
  const fromMenu = async (letter, stepsRight) => {
    if (!language)
      return press(page, `Key${letter}`, 'Alt');
    await press(page, 'F10');
    for (let step = 0; step < stepsRight; ++step)
      await press(page, 'ArrowRight');
    return press(page, 'Enter');
  };
  await fromMenu('C', 1);
  await click(page, 2, 201);
  const configure = await windowShot(page, `configure-${named}`, language ? undefined : 'Configure the Problems');
  samePixels(`${run}: the configure window equals the desktop's`, configure, path.join(reference, 'configure.png'));
  if (scale === 1 && !language)
    samePixels('the configure window equals its golden picture', configure,
      path.join(goldenFolder, 'configure-add-chosen.png'));
  await click(page, 2, 207);

  for (const [number, [how, right]] of ANSWERS.entries()) {
    const correct = await rightChoice(page);
    let place = 0;
    while (place < 4 && (place === correct) !== right)
      ++place;
    if (how === 'key')
      await press(page, `Digit${place + 1}`);
    else
      await click(page, 1, 102 + place, { touch: how === 'touch' });
    const text = await alertText(page);
    const expected = fs.readFileSync(path.join(reference, `alert-${number}.txt`), 'utf8');
    const saying = language ? expected.split('\r\n')[0] : right ? 'Very Good!' : 'Sorry, that is wrong!';
    check(`${run}: a ${right ? 'right' : 'wrong'} answer by ${how} brings "${saying}"`,
      text === expected && text.startsWith(saying + '\r\n'), JSON.stringify(text));
    // The alert's beep, through Web Audio: the exclamation (0x30) or the stop (0x10).
    const beeped = await page.evaluate((kind) => {
      const audio = window.numbrioPage.program.numbrioAudio;
      return !!audio.context && audio.sounds.has(kind) && audio.playing !== null;
    }, right ? 0x30 : 0x10);
    check(`${run}: and its beep plays through Web Audio`, beeped);
    const alert = await windowShot(page, `alert-${number}-${named}`);
    samePixels(`${run}: that alert equals the desktop's`, alert, path.join(reference, `alert-${number}.png`));
    await press(page, 'Enter');
  }

  // Drawn again part by part after each alert, the main window still shows
  // every pixel the desktop's does.
  samePixels(`${run}: after the answers the main window equals the desktop's`,
    await windowShot(page, `main-after-${named}`, 'Numbrio'), path.join(reference, 'main-after.png'));
  await fromMenu('Q', 0);
  const totals = await windowShot(page, `totals-${named}`);
  samePixels(`${run}: the totals equal the desktop's`, totals, path.join(reference, 'totals.png'));
  await page.keyboard.press('Enter');
  await page.waitForSelector('#ended:not([hidden])', { timeout: 10000 });
  const [, , ended, again] = language ? PAGE_TEXTS[language] : [null, null, 'Numbrio has ended', 'Start again'];
  check(`${run}: after Quit the page says the program has ended`,
    await page.$eval('#ended', (e, ended, again) => e.textContent.includes(ended)
      && document.getElementById('again').textContent === again, ended, again));

  // English or not, the report holds the bytes the English desktop writes.
  const expectedReport = fs.readFileSync(path.join(references[1], 'numbrio.rpt'));
  if (language)
    check(`${run}: the desktop's report in that language equals its report in English`,
      fs.readFileSync(path.join(reference, 'numbrio.rpt')).equals(expectedReport));
  const downloaded = await download(page, path.join(work, `download-${named}`));
  check(`${run}: the downloaded report's bytes equal the desktop's`,
    downloaded !== null && downloaded.equals(expectedReport), downloaded && JSON.stringify(downloaded.toString('latin1')));

  // The old page shows its program too until the new one has come.
  await Promise.all([page.waitForNavigation(), page.click('#again')]);
  await shown(page);
  const reloaded = await download(page, path.join(work, `again-${named}`));
  check(`${run}: started again, the report still holds the block`,
    reloaded !== null && reloaded.equals(expectedReport));

  {
    await page.click('#progress');
    await page.waitForFunction(() => {
      const frame = document.getElementById('progress-page');
      return !document.getElementById('progress-view').hidden && frame.contentDocument
        && frame.contentDocument.readyState === 'complete'
        && frame.contentDocument.body && frame.contentDocument.body.textContent.length > 0;
    }, { timeout: 10000 });
    const progress = await page.evaluate(() => document.getElementById('progress-page').contentDocument.body.textContent);
    await page.screenshot({ path: path.join(shotsFolder, `web-progress-${named}.png`), captureBeyondViewport: false });
    check(`${run}: the progress page shows the run and its missed problems`,
      progress.includes('2 + 12') && progress.includes('1 + 6'), progress.slice(0, 200));
    if (language) {
      check(`${run}: the progress page speaks it`, progress.includes(PAGE_TEXTS[language][4]), progress.slice(0, 200));
      // German, Polish and Russian write 22.12.2026, never the C library's 12/22/2026.
      check(`${run}: the progress page writes days as the language does`,
        /\b\d\d\.\d\d\.\d{4}\b/.test(progress) && !/\d\d\/\d\d\/\d{4}/.test(progress), progress.slice(0, 200));
    }
  }
  await page.close();
}

// The first of the browser's languages that has a catalogue speaks, by its
// region or without; English, coming first, keeps the program English.
async function languageChosen(browser, site) {
  const cases = [[['en-GB', 'de'], null], [['xx', 'de-AT', 'pl'], 'de'], [['pl-PL'], 'pl']];
  for (const [tags, expected] of cases) {
    const reference = languageReferences.find(([language]) => language === expected);
    if (expected && !reference)
      continue;
    const page = await openPage(browser, site, 1, undefined, tags);
    samePixels(`the browser's languages ${tags.join(', ')} show the main window in ${expected || 'English'}`,
      await windowShot(page, `main-${tags.join('-')}`, 'Numbrio'),
      expected ? path.join(reference[1], 'main.png') : path.join(goldenFolder, 'main-addition-column.png'));
    const button = await page.$eval('#download', (b) => b.textContent);
    check(`and the page's download button in it`,
      button === (expected ? PAGE_TEXTS[expected][0] : 'Download the report'), button);
    await page.close();
  }
}

// A window minimised waits in the page's strip, which restores it; a
// caption dragged moves the window, and the program hears where it went.
async function windowsOnThePage(browser, site) {
  const page = await openPage(browser, site, 1);
  const mainBox = () => page.evaluate(() => {
    const canvas = document.querySelector('canvas[aria-label="Numbrio"]');
    const rect = canvas.getBoundingClientRect();
    return { x: rect.left, y: rect.top, width: rect.width, shown: canvas.style.display === 'block' };
  });
  const before = await mainBox();
  // The minimise box, at the caption's right end.
  await page.mouse.click(before.x + before.width - 10, before.y + 10);
  await settled(page);
  const strip = await page.$$eval('#strip button', (buttons) => buttons.map((b) => b.textContent));
  check('a minimised window leaves the screen for a button in the strip',
    !(await mainBox()).shown && strip.length === 1 && strip[0] === 'Numbrio', JSON.stringify(strip));
  await page.click('#strip button');
  await settled(page);
  samePixels('the strip\'s button brings the window back as it was', await windowShot(page, 'restored', 'Numbrio'),
    path.join(goldenFolder, 'main-addition-column.png'));
  check('and the strip is empty again', (await page.$$('#strip button')).length === 0);

  const right = await centre(page, 1, 102 + await rightChoice(page));
  await page.mouse.move(before.x + 150, before.y + 10);
  await page.mouse.down();
  await page.mouse.move(before.x + 200, before.y + 40, { steps: 5 });
  await page.mouse.up();
  await settled(page);
  const after = await mainBox();
  check('a caption dragged moves the window with the pointer',
    after.x === before.x + 50 && after.y === before.y + 30, JSON.stringify([before, after]));
  // Where the right answer showed before the drag, moved with the window.
  await page.mouse.click(right.x + 50, right.y + 30);
  await settled(page);
  check('a click where the moved window shows its right answer brings "Very Good!"',
    (await alertText(page)).startsWith('Very Good!\r\n'));
  await page.close();
}

// With the configure window over the main window, a click on the strip of
// the main window that shows beside it brings the main window up, and a
// click on its answer button over the configure window answers it: the
// click reaches the window whose pixels are under the pointer.
async function windowsStackOnThePage(browser, site) {
  const page = await openPage(browser, site, 1);
  await press(page, 'KeyC', 'Alt');
  const main = await page.evaluate(() => {
    const rect = document.querySelector('canvas[aria-label="Numbrio"]').getBoundingClientRect();
    return { x: rect.left, y: rect.top };
  });
  await page.mouse.click(main.x + 12, main.y + 150);
  await settled(page);
  const top = await page.evaluate(() => {
    const shown = [...document.querySelectorAll('canvas')].filter((c) => c.style.display === 'block');
    return shown.sort((a, b) => +b.style.zIndex - +a.style.zIndex)[0].getAttribute('aria-label');
  });
  check('a click on the main window beside the configure window brings it up', top === 'Numbrio', top);
  await click(page, 1, 102 + await rightChoice(page));
  check('a click on its answer button over the configure window brings "Very Good!"',
    (await alertText(page)).startsWith('Very Good!\r\n'));
  await page.close();
}

// After the first visit the site starts with its server gone; from a host
// that is not this machine, over plain http, it starts without the offline
// copy, which browsers allow only to secure pages.
async function offlineAndElsewhere(browser) {
  const site = await harness.serve(path.resolve(siteFolder));
  const page = await openPage(browser, site, 1);
  await page.evaluate(() => navigator.serviceWorker.ready);
  site.close();
  await page.reload();
  await shown(page);
  samePixels('with the server gone, the page starts again from its offline copy',
    await windowShot(page, 'offline', 'Numbrio'), path.join(goldenFolder, 'main-addition-column.png'));
  await page.close();

  const again = await harness.serve(path.resolve(siteFolder));
  const elsewhere = await openPage(browser, again, 1, `http://${SCHOOL_HOST}:${again.port}/`);
  const secure = await elsewhere.evaluate(() => window.isSecureContext || 'serviceWorker' in navigator);
  samePixels('over plain http from another host the program runs, without the offline copy',
    secure ? null : await windowShot(elsewhere, 'elsewhere', 'Numbrio'), path.join(goldenFolder, 'main-addition-column.png'));
  await elsewhere.close();
  again.close();
}

// The page's address gives the practice's choices as the command line does:
// within=10 makes every sum at most 10; a value that is none of its
// choice's is said in the page's notice, which names it and says why.
async function practiceFromTheAddress(browser, site) {
  const page = await openPage(browser, site, 1, `${site.url}?within=10&tables=13`);
  const notice = await page.$eval('#address-notice', (element) => element.textContent).catch(() => null);
  await page.screenshot({ path: path.join(shotsFolder, 'web-address-notice.png') });
  check('the address\'s tables=13 is refused in a notice that says why',
    !!notice && notice.includes('tables=13: the tables are numbers from 0 to 12'), notice);
  const sums = [];
  for (let n = 0; n < 6; n++) {
    await click(page, 1, 102 + await rightChoice(page));
    sums.push(await alertText(page));
    await press(page, 'Enter');
  }
  const total = (text) => Number((/= (-?\d+)/.exec(text) || [])[1]);
  check('the address\'s within=10 is taken: every sum is at most 10',
    sums.every((text) => text.includes(' + ') && total(text) <= 10), JSON.stringify(sums));
  await page.close();
}

// Save writes the settings into the browser's storage before it returns: a
// tab closed right after loses nothing, and the site opened again reads them.
async function saveSurvivesReload(browser, site) {
  const page = await openPage(browser, site, 1);
  await press(page, 'KeyC', 'Alt');
  const before = await windowShot(page, 'configure-before-save', 'Configure the Problems');
  await click(page, 2, 214);
  await click(page, 2, 215);
  // Addition's highest value, typed: 20 becomes 12.
  await click(page, 2, 201);
  await click(page, 2, 210);
  await press(page, 'End');
  await press(page, 'Backspace');
  await press(page, 'Backspace');
  await page.keyboard.type('12');
  await settled(page);
  await click(page, 2, 211);
  const saved = await windowShot(page, 'configure-saved', 'Configure the Problems');
  await click(page, 2, 207);
  const settings = (tab) => tab.evaluate(() => {
    try {
      return window.numbrioPage.program.FS.readFile('.config/numbrio/numbrio.ini', { encoding: 'utf8' });
    } catch (error) {
      return null;
    }
  });
  const written = await settings(page);
  // The tab closed at once, before anything else could be stored, and the
  // site opened again.
  await page.close();
  const reopened = await openPage(browser, site, 1);
  const read = await settings(reopened);
  check('Save wrote the kinds and the typed value, and with the tab closed and opened again the file is there unchanged',
    written !== null && written.includes('AddMax=12\r\n') && written.includes('Type=3\r\n') && read === written,
    JSON.stringify([written, read]));
  // A page that doesn't read the stored files for the program (its
  // numbrioStorage kept empty): the program reads them itself.
  const unaided = await openPage(browser, site, 1, null, null,
    () => Object.defineProperty(window, 'numbrioStorage', { value: undefined }));
  const readAlone = await settings(unaided);
  check('without the page\'s read of the stored files, the program reads the saved settings itself',
    readAlone === written, JSON.stringify(readAlone));
  await unaided.close();
  // The page's read in long before the program's code (its instance held
  // back): the files are laid once the program's memory is there.
  const lateCode = await openPage(browser, site, 1, null, null, () => {
    const instantiate = WebAssembly.instantiate;
    WebAssembly.instantiate = (...values) => new Promise((resolve) => setTimeout(resolve, 500))
      .then(() => instantiate.apply(WebAssembly, values));
  });
  const readLate = await settings(lateCode);
  check('with the stored files read long before the program\'s code is in place, the saved settings are there whole',
    readLate === written, JSON.stringify(readLate));
  await lateCode.close();
  await press(reopened, 'KeyC', 'Alt');
  const after = await windowShot(reopened, 'configure-after-reload', 'Configure the Problems');
  // The four check boxes, whichever button has the focus.
  const kinds = (picture) => harness.crop(picture, 10, 30, 280, 80);
  check('opened again, the configure window shows the saved kinds',
    !!after && harness.differingPixels(kinds(after), kinds(saved)) === 0
      && harness.differingPixels(kinds(before), kinds(saved)) > 0);
  await reopened.close();
}

(async () => {
  const site = await harness.serve(path.resolve(siteFolder));
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'numbrio-web-test-'));
  const browser = await harness.launch({ env: { TZ: 'UTC' }, extra: [`--host-resolver-rules=MAP ${SCHOOL_HOST} 127.0.0.1`] });
  try {
    for (const scale of [1, 2]) {
      const context = await browser.createBrowserContext();
      await drill(context, site, scale, work);
      await context.close();
    }
    for (const [language, reference] of languageReferences) {
      const context = await browser.createBrowserContext();
      await drill(context, site, 1, work, language, reference);
      await context.close();
    }
    for (const flow of [languageChosen, windowsOnThePage, windowsStackOnThePage, saveSurvivesReload,
      practiceFromTheAddress, offlineAndElsewhere, ...screens.flows]) {
      const context = await browser.createBrowserContext();
      await flow(context, site);
      await context.close();
    }
    for (const flow of loading.flows) {
      const context = await browser.createBrowserContext();
      await flow(context, path.resolve(siteFolder));
      await context.close();
    }
  } catch (error) {
    check('the browser tests ran to their end', false, error.stack);
  } finally {
    await browser.close();
    site.close();
    fs.rmSync(work, { recursive: true, force: true });
  }
  process.exit(failures() ? 1 : 0);
})();
