'use strict';
// The page around the program: the download of the report, the progress
// page made by numbrio-report, starting again after the end, and the
// offline copy of the site.

// The page's own texts in the languages the program's catalogues speak, a
// table laid out by hand.
// clang-format off
const PAGE_WORDS = {
  de: ['Bericht herunterladen', 'Lernstand zeigen', 'Numbrio ist beendet.', 'Neu starten', 'Schließen',
    'Es wurde noch kein Bericht geschrieben: Er entsteht, wenn eine Übung mit einer Antwort endet.',
    'Noch kein Lernstand zu zeigen.', 'Lernstand',
    'Numbrio wird geladen…', 'Numbrio konnte nicht geladen werden.', 'Erneut versuchen', 'Kleiner', 'Größer'],
  fr: ['Télécharger le rapport', 'Voir les progrès', 'Numbrio est terminé.', 'Recommencer', 'Fermer',
    'Aucun rapport n\'a encore été écrit\u00A0: il l\'est quand un exercice avec une réponse se termine.',
    'Pas encore de progrès à montrer.', 'Progrès',
    'Chargement de Numbrio…', 'Numbrio n\'a pas pu être chargé.', 'Réessayer', 'Plus petit', 'Plus grand'],
  es: ['Descargar el informe', 'Ver el progreso', 'Numbrio ha terminado.', 'Empezar de nuevo', 'Cerrar',
    'Todavía no hay ningún informe: se escribe cuando termina un ejercicio con una respuesta.',
    'Todavía no hay progreso que mostrar.', 'Progreso',
    'Cargando Numbrio…', 'No se pudo cargar Numbrio.', 'Reintentar', 'Más pequeño', 'Más grande'],
  it: ['Scarica il resoconto', 'Mostra i progressi', 'Numbrio è terminato.', 'Ricomincia', 'Chiudi',
    'Non c\'è ancora nessun resoconto: viene scritto quando finisce un esercizio con una risposta.',
    'Ancora nessun progresso da mostrare.', 'Progressi',
    'Caricamento di Numbrio…', 'Impossibile caricare Numbrio.', 'Riprova', 'Più piccolo', 'Più grande'],
  pt_BR: ['Baixar o relatório', 'Mostrar o progresso', 'O Numbrio terminou.', 'Começar de novo', 'Fechar',
    'Ainda não há relatório: ele é gravado quando termina um exercício com uma resposta.',
    'Ainda não há progresso para mostrar.', 'Progresso',
    'Carregando o Numbrio…', 'Não foi possível carregar o Numbrio.', 'Tentar de novo', 'Menor', 'Maior'],
  nl: ['Verslag downloaden', 'Voortgang tonen', 'Numbrio is gestopt.', 'Opnieuw beginnen', 'Sluiten',
    'Er is nog geen verslag: het wordt geschreven als een oefening met een antwoord stopt.',
    'Nog geen voortgang om te tonen.', 'Voortgang',
    'Numbrio wordt geladen…', 'Numbrio kon niet worden geladen.', 'Opnieuw proberen', 'Kleiner', 'Groter'],
  pl: ['Pobierz raport', 'Pokaż postępy', 'Numbrio zakończył pracę.', 'Zacznij od nowa', 'Zamknij',
    'Nie ma jeszcze raportu: zapisuje się go, gdy kończy się ćwiczenie z odpowiedzią.',
    'Nie ma jeszcze postępów do pokazania.', 'Postępy',
    'Wczytywanie Numbrio…', 'Nie udało się wczytać Numbrio.', 'Spróbuj ponownie', 'Pomniejsz', 'Powiększ'],
  tr: ['Raporu indir', 'Gelişimi göster', 'Numbrio kapandı.', 'Yeniden başla', 'Kapat',
    'Henüz rapor yazılmadı: cevap verilen bir alıştırma bitince yazılır.',
    'Henüz gösterilecek bir gelişim yok.', 'Gelişim',
    'Numbrio yükleniyor…', 'Numbrio yüklenemedi.', 'Yeniden dene', 'Küçült', 'Büyüt'],
  ru: ['Скачать отчёт', 'Показать успехи', 'Работа Numbrio завершена.', 'Начать снова', 'Закрыть',
    'Отчёта ещё нет: он записывается, когда заканчивается упражнение с ответом.',
    'Пока нечего показать.', 'Успехи',
    'Загрузка Numbrio…', 'Не удалось загрузить Numbrio.', 'Повторить', 'Уменьшить', 'Увеличить'],
  uk: ['Завантажити звіт', 'Показати успіхи', 'Роботу Numbrio завершено.', 'Почати знову', 'Закрити',
    'Звіту ще немає: він записується, коли закінчується вправа з відповіддю.',
    'Поки що немає чого показати.', 'Успіхи',
    'Завантаження Numbrio…', 'Не вдалося завантажити Numbrio.', 'Спробувати ще раз', 'Зменшити', 'Збільшити'],
};
const PAGE_ENGLISH = ['Download the report', 'Show progress', 'Numbrio has ended.', 'Start again', 'Close',
  'No report has been written yet: one is written when a drill with an answer ends.',
  'No progress to show yet.', 'Progress',
  'Loading Numbrio…', 'Numbrio could not be loaded.', 'Try again', 'Smaller', 'Larger'];
// clang-format on

// The page's words by their English, in the language whose catalogue the
// page's start chose (index.html), English where the table has none.
function pageWords() {
  const loading = window.numbrioLoading;
  const language = loading && PAGE_WORDS[loading.language] ? loading.language : 'en';
  const words = PAGE_WORDS[language] || PAGE_ENGLISH;
  const byEnglish = new Map(PAGE_ENGLISH.map((english, index) => [english, words[index]]));
  return { language: language.replace('_', '-'), word: (english) => byEnglish.get(english) || english };
}

const words = pageWords();
document.documentElement.lang = words.language;
const loading = window.numbrioLoading;
loading.arrived('page.js');
const WORDED = [
  '#download', '#progress', '#smaller', '#larger', '#ended p', '#again', '#close-progress', '#loading-words',
  '#failed-words', '#try-again'
];
for (const element of document.querySelectorAll(WORDED.join(', ')))
  element.textContent = words.word(element.textContent);

const page = window.numbrioPage = {
  screen: document.getElementById('screen'),
  strip: document.getElementById('strip'),
  ended: document.getElementById('ended'),
  progressView: document.getElementById('progress-view'),
  bar: document.getElementById('bar'),
  program: null,
};

// The program's code as the page compiled it while the files came
// (index.html). The page's loop turns once before the program starts, so
// that the stored files' database, opened meanwhile, can answer: the
// program's start doesn't let it.
function instantiate(imports, receive) {
  const turned = new Promise((resolve) => setTimeout(resolve));
  turned
      .then(async () => {
        const code = await window.numbrioCode;
        receive(await WebAssembly.instantiate(code, imports), code);
      })
      .catch((error) => loading.fail(`numbrio.wasm: ${error.message}`));
  return {};
}

// The practice's choices in the page's address (?tables=7&review=1), handed
// to the program as its command line would give them; the program says
// which it refuses, and why, in a notice.
const PRACTICE_CHOICES = ['tables', 'factors', 'within', 'families', 'review'];
function addressArguments() {
  return [...new URLSearchParams(location.search)]
      .filter(([name]) => PRACTICE_CHOICES.includes(name))
      .map(([name, value]) => `--${name}=${value}`);
}

function showNotice(text) {
  const notice = document.createElement('div');
  notice.id = 'address-notice';
  notice.setAttribute('role', 'alert');
  const said = document.createElement('p');
  said.textContent = text;
  const close = document.createElement('button');
  close.type = 'button';
  close.textContent = words.word('Close');
  close.addEventListener('click', () => notice.remove());
  notice.append(said, close);
  document.body.appendChild(notice);
}

// The program starts once its script and its data are there; its data
// come as the page fetched them (index.html), its catalogue too.
async function start() {
  if (typeof createNumbrio !== 'function') {
    loading.fail('numbrio.js: it could not be loaded');
    return;
  }
  loading.arrived('numbrio.js');
  const ended = () => {
    page.ended.dispatchEvent(new Event('numbrio-ended'));
    page.screen.hidden = true;
    page.ended.hidden = false;
    document.getElementById('again').focus();
  };
  try {
    const data = await window.numbrioData;
    page.program = await createNumbrio({
      arguments: addressArguments(),
      onNotice: showNotice,
      screen: page.screen,
      strip: page.strip,
      storage: window.numbrioStorage,
      catalogue: window.numbrioCatalogue,
      getPreloadedPackage: () => data,
      instantiateWasm: instantiate,
      onAbort: (why) => loading.fail(`numbrio: ${why}`),
      onEnded: ended,
    });
  } catch (error) {
    loading.fail(`numbrio: ${error.message || error}`);
  }
}
if (document.readyState === 'loading')
  document.addEventListener('DOMContentLoaded', start);
else
  start();

// The page's buttons keep no focus, so that keys go on reaching the program.
for (const button of document.querySelectorAll('#bar button'))
  button.addEventListener('pointerup', () => button.blur());

function reportFile() {
  const program = page.program;
  if (!program)
    return null;
  const name = program.UTF8ToString(program._numbrio_report_name());
  try {
    return { name: name.split('/').pop() || 'numbrio.rpt', bytes: program.FS.readFile(name) };
  } catch (error) {
    return null;
  }
}

document.getElementById('download').addEventListener('click', () => {
  const report = reportFile();
  if (!report) {
    window.alert(words.word('No report has been written yet: one is written when a drill with an answer ends.'));
    return;
  }
  const link = document.createElement('a');
  link.href = URL.createObjectURL(new Blob([report.bytes], { type: 'application/octet-stream' }));
  link.download = report.name;
  document.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(link.href), 10000);
});

// numbrio-report reads the stored files as the program left them and makes
// its page, which is shown here.
function load(script) {
  return new Promise((resolve, reject) => {
    const element = document.createElement('script');
    element.src = script;
    element.onload = resolve;
    element.onerror = reject;
    document.head.appendChild(element);
  });
}

// numbrio-report speaks the program's language from the catalogues that
// came with the program's data.
function giveCatalogues(from, to) {
  const copy = (folder) => {
    to.mkdirTree(folder);
    for (const name of from.readdir(folder)) {
      const entry = `${folder}/${name}`;
      if (name === '.' || name === '..')
        continue;
      if (from.isDir(from.stat(entry).mode))
        copy(entry);
      else
        to.writeFile(entry, from.readFile(entry));
    }
  };
  try {
    if (from)
      copy('/locale');
  } catch (error) {
    // Without them it speaks English.
  }
}

async function showProgress() {
  if (typeof createNumbrioReport === 'undefined')
    await load('numbrio-report.js');
  const messages = [];
  const reader = await createNumbrioReport({ print: () => {}, printErr: (line) => messages.push(line) });
  const FS = reader.FS;
  const home = '/home/web_user';
  FS.mkdirTree(home);
  FS.mount(FS.filesystems.IDBFS, {}, home);
  await new Promise((resolve) => FS.syncfs(true, resolve));
  FS.chdir(home);
  giveCatalogues(page.program && page.program.FS, FS);
  let html;
  try {
    reader.callMain(['--html', '/tmp/progress.html']);
    html = FS.readFile('/tmp/progress.html', { encoding: 'utf8' });
  } catch (error) {
    const escape = (text) => text.replace(/[&<>]/g, (c) => ({ '&': '&amp;', '<': '&lt;', '>': '&gt;' })[c]);
    html = '<p>' + words.word('No progress to show yet.') + '</p><pre>' + escape(messages.join('\n')) + '</pre>';
  }
  // The frame is made the first time, so that the page's start makes none.
  let frame = document.getElementById('progress-page');
  if (!frame) {
    frame = document.createElement('iframe');
    frame.id = 'progress-page';
    page.progressView.prepend(frame);
  }
  frame.title = words.word('Progress');
  frame.srcdoc = html;
  page.progressView.hidden = false;
}

document.getElementById('progress').addEventListener('click', () => {
  showProgress();
});

// The size of the windows: the largest that fits the screen, or smaller
// where the pupil asked for it; the choice is kept for the site.
const smaller = document.getElementById('smaller');
const larger = document.getElementById('larger');
page.screen.addEventListener('numbrio-scale', (event) => {
  const { scale, fit } = event.detail;
  smaller.disabled = scale <= 1;
  larger.disabled = scale >= fit;
});
const desk = () => page.program && page.program.numbrioDesktop;
smaller.addEventListener('click', () => {
  const shown = desk();
  if (shown && shown.scale > 1)
    shown.choose(shown.scale - 1);
});
larger.addEventListener('click', () => {
  const shown = desk();
  if (shown && shown.scale < shown.fit)
    shown.choose(shown.scale + 1 >= shown.fit ? 0 : shown.scale + 1);
});
document.getElementById('close-progress').addEventListener('click', () => {
  page.progressView.hidden = true;
});
document.getElementById('again').addEventListener('click', () => {
  location.reload();
});

// Calls then once a window of the program has been painted on the page.
function afterFirstWindow(then) {
  const shown = () => [...page.screen.querySelectorAll('canvas')].some((canvas) => canvas.style.display === 'block');
  const painted = () => requestAnimationFrame(() => setTimeout(then));
  if (shown()) {
    painted();
    return;
  }
  const observer = new MutationObserver(() => {
    if (!shown())
      return;
    observer.disconnect();
    painted();
  });
  observer.observe(page.screen, { attributes: true, subtree: true, attributeFilter: ['style'] });
}

// The program's start: its first window painted, or its end.
const started = new Promise((resolve) => {
  afterFirstWindow(resolve);
  page.ended.addEventListener('numbrio-ended', resolve);
});

// The bar comes once the program has started: its words are the first text
// of the page, and laying them out (the browser finds and loads a font for
// them) would hold back the program's first window.
started.then(() => {
  loading.done();
  page.bar.hidden = false;
});

// Offline after the first visit, where the browser allows a service worker
// (over https, or from this machine); elsewhere the page works without it.
// It is registered once the page has loaded, the program's first window is
// on the screen and the browser has nothing else to do, so that its copying
// of the site (numbrio-report and every catalogue besides the program,
// which the browser compiles again for its copy) waits behind the start.
if ('serviceWorker' in navigator && window.isSecureContext) {
  const loaded = new Promise((resolve) => {
    if (document.readyState === 'complete')
      resolve();
    else
      window.addEventListener('load', resolve);
  });
  const idle = () => new Promise(
      (resolve) =>
          (window.requestIdleCallback ? requestIdleCallback(resolve, { timeout: 5000 }) : setTimeout(resolve, 1000)));
  Promise.all([loaded, started])
      .then(idle)
      .then(() => navigator.serviceWorker.register('service-worker.js'))
      .catch(() => {});
}
