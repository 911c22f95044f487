'use strict';
// The page around the program: the download of the report, the progress
// page made by numbrio-report, starting again after the end, and the
// offline copy of the site.

const page = window.numbrioPage = {
  screen: document.getElementById('screen'),
  strip: document.getElementById('strip'),
  ended: document.getElementById('ended'),
  progressView: document.getElementById('progress-view'),
  progressPage: document.getElementById('progress-page'),
  program: null,
};

createNumbrio({
  screen: page.screen,
  strip: page.strip,
  onEnded: () => {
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
    window.alert('No report has been written yet: one is written when a drill with an answer ends.');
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
  let html;
  try {
    reader.callMain(['--html', '/tmp/progress.html']);
    html = FS.readFile('/tmp/progress.html', { encoding: 'utf8' });
  } catch (error) {
    const escape = (text) => text.replace(/[&<>]/g, (c) => ({ '&': '&amp;', '<': '&lt;', '>': '&gt;' })[c]);
    html = '<p>No progress to show yet.</p><pre>' + escape(messages.join('\n')) + '</pre>';
  }
  page.progressPage.srcdoc = html;
  page.progressView.hidden = false;
}

document.getElementById('progress').addEventListener('click', () => { showProgress(); });
document.getElementById('close-progress').addEventListener('click', () => { page.progressView.hidden = true; });
document.getElementById('again').addEventListener('click', () => { location.reload(); });

// Offline after the first visit, where the browser allows a service worker
// (over https, or from this machine); elsewhere the page works without it.
// It is registered once the page has loaded, so that its copying waits
// behind the program's start.
if ('serviceWorker' in navigator && window.isSecureContext)
  window.addEventListener('load', () => navigator.serviceWorker.register('service-worker.js').catch(() => {}));
