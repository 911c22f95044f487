'use strict';
// The page around the program: the download of the report, the progress
// page made by numbrio-report, starting again after the end, and the
// offline copy of the site.

// The page's own texts in the languages the program's catalogues speak,
// chosen as the program chooses its catalogue: the first of the browser's
// languages found here, by language and region, then language alone;
// English, the texts' own, stops the search.
const PAGE_WORDS = {
  de: ['Bericht herunterladen', 'Lernstand zeigen', 'Numbrio ist beendet.', 'Neu starten', 'Schließen',
    'Es wurde noch kein Bericht geschrieben: Er entsteht, wenn eine Übung mit einer Antwort endet.',
    'Noch kein Lernstand zu zeigen.', 'Lernstand'],
  fr: ['Télécharger le rapport', 'Voir les progrès', 'Numbrio est terminé.', 'Recommencer', 'Fermer',
    'Aucun rapport n\'a encore été écrit\u00A0: il l\'est quand un exercice avec une réponse se termine.',
    'Pas encore de progrès à montrer.', 'Progrès'],
  es: ['Descargar el informe', 'Ver el progreso', 'Numbrio ha terminado.', 'Empezar de nuevo', 'Cerrar',
    'Todavía no hay ningún informe: se escribe cuando termina un ejercicio con una respuesta.',
    'Todavía no hay progreso que mostrar.', 'Progreso'],
  it: ['Scarica il resoconto', 'Mostra i progressi', 'Numbrio è terminato.', 'Ricomincia', 'Chiudi',
    'Non c\'è ancora nessun resoconto: viene scritto quando finisce un esercizio con una risposta.',
    'Ancora nessun progresso da mostrare.', 'Progressi'],
  pt_BR: ['Baixar o relatório', 'Mostrar o progresso', 'O Numbrio terminou.', 'Começar de novo', 'Fechar',
    'Ainda não há relatório: ele é gravado quando termina um exercício com uma resposta.',
    'Ainda não há progresso para mostrar.', 'Progresso'],
  nl: ['Verslag downloaden', 'Voortgang tonen', 'Numbrio is gestopt.', 'Opnieuw beginnen', 'Sluiten',
    'Er is nog geen verslag: het wordt geschreven als een oefening met een antwoord stopt.',
    'Nog geen voortgang om te tonen.', 'Voortgang'],
  pl: ['Pobierz raport', 'Pokaż postępy', 'Numbrio zakończył pracę.', 'Zacznij od nowa', 'Zamknij',
    'Nie ma jeszcze raportu: zapisuje się go, gdy kończy się ćwiczenie z odpowiedzią.',
    'Nie ma jeszcze postępów do pokazania.', 'Postępy'],
  tr: ['Raporu indir', 'Gelişimi göster', 'Numbrio kapandı.', 'Yeniden başla', 'Kapat',
    'Henüz rapor yazılmadı: cevap verilen bir alıştırma bitince yazılır.',
    'Henüz gösterilecek bir gelişim yok.', 'Gelişim'],
  ru: ['Скачать отчёт', 'Показать успехи', 'Работа Numbrio завершена.', 'Начать снова', 'Закрыть',
    'Отчёта ещё нет: он записывается, когда заканчивается упражнение с ответом.',
    'Пока нечего показать.', 'Успехи'],
  uk: ['Завантажити звіт', 'Показати успіхи', 'Роботу Numbrio завершено.', 'Почати знову', 'Закрити',
    'Звіту ще немає: він записується, коли закінчується вправа з відповіддю.',
    'Поки що немає чого показати.', 'Успіхи'],
};
const PAGE_ENGLISH = ['Download the report', 'Show progress', 'Numbrio has ended.', 'Start again', 'Close',
  'No report has been written yet: one is written when a drill with an answer ends.',
  'No progress to show yet.', 'Progress'];

function pageLanguage(tags) {
  for (const tag of tags) {
    const [language, region] = tag.split('-');
    const lower = (language || '').toLowerCase();
    if (lower === 'en')
      return 'en';
    const named = region ? `${lower}_${region.toUpperCase()}` : null;
    if (named && PAGE_WORDS[named])
      return named;
    if (PAGE_WORDS[lower])
      return lower;
  }
  return 'en';
}

// The page's words by their English, in the browser's language.
function pageWords() {
  const language = pageLanguage(navigator.languages || [navigator.language || 'en']);
  const words = PAGE_WORDS[language] || PAGE_ENGLISH;
  const byEnglish = new Map(PAGE_ENGLISH.map((english, index) => [english, words[index]]));
  return { language: language.replace('_', '-'), word: (english) => byEnglish.get(english) || english };
}

const words = pageWords();
document.documentElement.lang = words.language;
for (const element of document.querySelectorAll('#download, #progress, #ended p, #again, #close-progress'))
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
// (index.html, which falls back to the fetched bytes itself). The page's
// loop turns once before the program starts, so that the stored files'
// database, opened meanwhile, can answer: the program's start doesn't let it.
function instantiate(imports, receive) {
  new Promise((resolve) => setTimeout(resolve)).then(() => window.numbrioCode)
    .then((code) => WebAssembly.instantiate(code, imports).then((instance) => receive(instance, code)))
    .catch((error) => console.error('numbrio: the program could not be loaded', error));
  return {};
}

createNumbrio({
  screen: page.screen,
  strip: page.strip,
  storage: window.numbrioStorage,
  instantiateWasm: window.numbrioCode ? instantiate : undefined,
  onEnded: () => {
    page.ended.dispatchEvent(new Event('numbrio-ended'));
    page.screen.hidden = true;
    page.ended.hidden = false;
    document.getElementById('again').focus();
  },
}).then((program) => { page.program = program; });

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

document.getElementById('progress').addEventListener('click', () => { showProgress(); });
document.getElementById('close-progress').addEventListener('click', () => { page.progressView.hidden = true; });
document.getElementById('again').addEventListener('click', () => { location.reload(); });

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
started.then(() => { page.bar.hidden = false; });

// Offline after the first visit, where the browser allows a service worker
// (over https, or from this machine); elsewhere the page works without it.
// It is registered once the page has loaded and the program's first window
// is on the screen, so that its copying of the site (the whole program
// again, which the browser compiles for its copy) waits behind the start.
if ('serviceWorker' in navigator && window.isSecureContext) {
  const loaded = new Promise((resolve) => {
    if (document.readyState === 'complete')
      resolve();
    else
      window.addEventListener('load', resolve);
  });
  Promise.all([loaded, started]).then(() => navigator.serviceWorker.register('service-worker.js')).catch(() => {});
}
