// SPDX-License-Identifier: MIT
// Answer keys: a sheet file, chosen or dropped, gives its key as a file to save; nothing leaves
// the device. The key is made a chunk of the sheet at a time (key-maker.js), in a worker
// (keys-worker.js) when the page is served and on the page from a folder (where browsers refuse
// workers), and its bytes go out as they are made:
//   - into a download that the service worker streams, once it controls the page: the key's link
//     opens key/<token>/<name>, which sw.js answers with the key's stream;
//   - else into a file chosen in a save dialog, where the browser has one (File System Access);
//   - else (from a folder in most browsers, or over plain http) into memory, and the link
//     downloads that.
// Streamed, a sheet is checked when chosen (its first 64 KiB decide whether it gives a key) and
// its key is made as it is saved, when the link is pressed; kept in memory, the key is made at
// once. Either way a progress bar follows it and «Отмена» ends it.
(function () {
  'use strict';

  const $ = (id) => document.getElementById(id);
  const input = $('sheet');
  const drop = $('drop');
  const progressBox = $('key-progress-box');
  const progress = $('key-progress');
  const cancel = $('key-cancel');
  const status = $('key-status');
  const linkBox = $('key-link-box');
  const link = $('key');
  const digitsList = $('key-digits');
  const gList = $('key-g');

  const WORKER_CHUNK = 64 * 1024;
  // Small enough that one chunk keeps the page busy for only a few tens of milliseconds.
  const PAGE_CHUNK = 32 * 1024;
  const CHECKED = 64 * 1024;  // what decides whether a sheet gives a key
  const MEDIA_TYPES = {
    csv: 'text/csv',
    jsonl: 'application/jsonl',
    ods: 'application/vnd.oasis.opendocument.spreadsheet',
    xlsx: 'application/vnd.openxmlformats-officedocument.spreadsheetml.sheet',
  };

  let job = 0;         // the running key's number; a newer one ends it
  let chosen = null;   // the sheet chosen last
  let sheet = null;    // a checked sheet whose key is made as it is saved: {file, fileName}
  let keyUrl = null;   // a key kept in memory
  let worker = null;
  let noWorker = window.ZenovarCore.fromFolder || typeof Worker !== 'function';
  let endWaiting = null;  // ends the wait for the worker's answer to the key before
  let pageMaker = null;   // key-maker.js loaded on the page, where there is no worker

  const streamedTo = () =>
    navigator.serviceWorker && navigator.serviceWorker.controller ? 'service-worker'
      : typeof window.showSaveFilePicker === 'function' ? 'file-picker' : null;
  const mediaType = (fileName) =>
    MEDIA_TYPES[fileName.slice(fileName.lastIndexOf('.') + 1)] || 'application/octet-stream';

  function forgetKey() {
    linkBox.hidden = true;
    link.removeAttribute('href');
    link.removeAttribute('download');
    if (keyUrl) URL.revokeObjectURL(keyUrl);
    keyUrl = null;
  }

  function rowsText(n) {
    const tens = n % 100, ones = n % 10;
    if (tens >= 11 && tens <= 14) return n + ' строк';
    if (ones === 1) return n + ' строка';
    if (ones >= 2 && ones <= 4) return n + ' строки';
    return n + ' строк';
  }

  const summaryText = ({ rows, rowsWithMessages }) => rowsText(rows) +
    (rowsWithMessages ? ', из них с сообщением — ' + rowsWithMessages + '.' : ', все вычислены.');

  // What a key is made with: the lists' digits and g, and a file of its own (a UTF-8 CSV key then
  // starts with a byte-order mark, as the command line's --output key does).
  const keyOptions = () => ({ digits: Number(digitsList.value), g: gList.value, toFile: true });

  // ---------------------------------------------------------------------------------------------
  // Making a key: `request` is ZenovarKeyMaker.make's {file, to, key, limit?, mediaType?};
  // resolves to its answer, or null when a newer job ended it.

  function onPage(request, mine) {
    if (!pageMaker) pageMaker = window.ZenovarCore.loadScript('key-maker.js');
    return Promise.all([window.ZenovarCore.ready, pageMaker]).then(([core]) =>
      window.ZenovarKeyMaker.make(core, request.file, {
        ...request,
        chunk: PAGE_CHUNK,
        progress: (value) => { progress.value = value; },
        stopped: () => mine !== job,
        between: () => new Promise((resolve) => setTimeout(resolve, 0)),
      }));
  }

  // A worker that fails (it could not load the core) is given up for the page.
  function inWorker(request, mine) {
    if (!worker) worker = new Worker('keys-worker.js');
    return new Promise((resolve, reject) => {
      const listen = ({ data }) => {
        if (data.job !== mine) return;
        if (data.type === 'progress') {
          progress.value = data.value;
          return;
        }
        done();
        if (data.type === 'done') resolve({ key: data.key, summary: data.summary });
        else reject(new Error(data.message));
      };
      const broken = (event) => {
        event.preventDefault();
        done();
        worker.terminate();
        worker = null;
        noWorker = true;
        resolve(onPage(request, mine));
      };
      const done = () => {
        worker.removeEventListener('message', listen);
        worker.removeEventListener('error', broken);
        endWaiting = null;
      };
      endWaiting = () => {
        done();
        resolve(null);
      };
      worker.addEventListener('message', listen);
      worker.addEventListener('error', broken);
      const moved = request.to.kind === 'port' ? [request.to.port] : [];
      worker.postMessage({ type: 'key', job: mine, chunk: WORKER_CHUNK, ...request }, moved);
    });
  }

  // A new job: whatever key was being made ends.
  function nextJob() {
    if (endWaiting) endWaiting();
    job++;
    if (worker) worker.postMessage({ type: 'stop', job });
    return job;
  }

  // The answer of `request` for job `mine`; null when a newer job ended it or it failed (said in
  // the status line, after `failed`).
  async function make(request, mine, failed) {
    request = { ...request, key: keyOptions() };
    try {
      const made = await (noWorker ? onPage(request, mine) : inWorker(request, mine));
      return mine === job ? made : null;
    } catch (error) {
      if (mine === job) {
        progressBox.hidden = true;
        status.textContent = failed + error.message;
        if (sheet) linkBox.hidden = false;
      }
      return null;
    }
  }

  function working(text) {
    status.textContent = text;
    progress.value = 0;
    progressBox.hidden = false;
    linkBox.hidden = true;
  }

  // ---------------------------------------------------------------------------------------------
  // A sheet chosen or dropped.

  async function chooseSheet(file) {
    chosen = file;
    const mine = nextJob();
    sheet = null;
    forgetKey();
    progressBox.hidden = true;
    performance.mark('zenovar-key-start');
    if (streamedTo()) {
      status.textContent = 'Таблица «' + file.name + '» читается…';
      const checked = await make({ file, to: { kind: 'none' }, limit: CHECKED }, mine, 'Ключ не составлен: ');
      if (!checked) return;
      if (checked.summary.status !== 'done') {
        status.textContent = 'Ключ не составлен: ' + checked.summary.message;
        return;
      }
      sheet = { file, fileName: checked.summary.fileName };
      link.href = '#';
      link.textContent = 'Сохранить ключ: ' + sheet.fileName;
      linkBox.hidden = false;
      status.textContent = 'Ключ к «' + file.name + '» составится при сохранении.';
      return;
    }
    working('Ключ к «' + file.name + '» вычисляется…');
    const made = await make({ file, to: { kind: 'blob' } }, mine, 'Ключ не составлен: ');
    if (!made) return;
    progressBox.hidden = true;
    if (made.summary.status !== 'done') {
      status.textContent = 'Ключ не составлен: ' + made.summary.message;
      return;
    }
    const { fileName } = made.summary;
    keyUrl = URL.createObjectURL(made.key.slice(0, made.key.size, mediaType(fileName)));
    link.href = keyUrl;
    link.download = fileName;
    link.textContent = 'Скачать ключ: ' + fileName;
    linkBox.hidden = false;
    performance.mark('zenovar-key-done');
    status.textContent = 'Ключ готов: ' + summaryText(made.summary);
  }

  // ---------------------------------------------------------------------------------------------
  // Saving a checked sheet's key as it is made.

  async function save(to) {
    const { file } = sheet;
    const mine = nextJob();
    performance.mark('zenovar-key-start');
    working('Ключ к «' + file.name + '» составляется и сохраняется…');
    const made = await make({ file, to }, mine, 'Ключ не сохранён: ');
    if (!made) return;
    progressBox.hidden = true;
    linkBox.hidden = false;
    if (made.summary.status !== 'done') {
      status.textContent = 'Ключ не составлен: ' + made.summary.message;
      return;
    }
    performance.mark('zenovar-key-done');
    status.textContent = 'Ключ сохранён: ' + summaryText(made.summary);
  }

  async function saveToChosenFile(fileName) {
    let handle;
    try {
      handle = await window.showSaveFilePicker({ suggestedName: fileName });
    } catch (error) {
      if (error.name !== 'AbortError') status.textContent = 'Ключ не сохранён: ' + error.message;
      return;
    }
    if (sheet && sheet.fileName === fileName) save({ kind: 'file', handle });
  }

  link.addEventListener('click', (event) => {
    if (!sheet) return;  // a key in memory: the browser downloads it
    const route = streamedTo();
    if (route === 'service-worker') {
      // The navigation to the link's new address is the download, answered by the service
      // worker with the stream the key's maker sends it straight over this channel.
      const token = crypto.randomUUID();
      const { fileName } = sheet;
      link.href = 'key/' + token + '/' + encodeURIComponent(fileName);
      const channel = new MessageChannel();
      navigator.serviceWorker.controller.postMessage({
        type: 'key-stream', token, fileName, mediaType: mediaType(fileName), port: channel.port1,
      }, [channel.port1]);
      save({ kind: 'port', port: channel.port2 });
      return;
    }
    event.preventDefault();
    if (route === 'file-picker') saveToChosenFile(sheet.fileName);
  });

  cancel.addEventListener('click', () => {
    nextJob();
    progressBox.hidden = true;
    status.textContent = 'Составление ключа отменено.';
    if (sheet) linkBox.hidden = false;
    (sheet ? link : input).focus();
  });

  input.addEventListener('change', () => {
    if (input.files.length) chooseSheet(input.files[0]);
    input.value = '';
  });

  drop.addEventListener('dragover', (event) => {
    event.preventDefault();
    event.dataTransfer.dropEffect = 'copy';
    drop.classList.add('over');
  });
  drop.addEventListener('dragleave', () => drop.classList.remove('over'));
  drop.addEventListener('drop', (event) => {
    event.preventDefault();
    drop.classList.remove('over');
    if (event.dataTransfer.files.length) chooseSheet(event.dataTransfer.files[0]);
  });

  // A key kept in memory (or on its way there) is made again with the new choice; a streamed one
  // takes the lists as they are when it is saved.
  for (const list of [digitsList, gList]) {
    list.addEventListener('change', () => {
      if (chosen && !sheet && (keyUrl || !progressBox.hidden)) chooseSheet(chosen);
    });
  }

  window.ZenovarKeys = {
    reset() {
      nextJob();
      for (const list of [digitsList, gList]) {
        list.selectedIndex = [...list.options].findIndex((option) => option.defaultSelected);
      }
      chosen = null;
      sheet = null;
      forgetKey();
      progressBox.hidden = true;
      status.textContent = '';
    },
  };
})();
