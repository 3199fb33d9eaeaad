// SPDX-License-Identifier: MIT
// Answer keys: a sheet file, chosen or dropped, is streamed through the core in chunks, and its
// key is offered as a download. Nothing leaves the device. Served over http(s) the key is made
// in a worker (keys-worker.js), so the page stays responsive however long the sheet; opened
// from a folder (file://), where browsers refuse workers, it is made here, a small chunk at a
// time with the event loop given back between chunks.
(function () {
  'use strict';

  const $ = (id) => document.getElementById(id);
  const input = $('sheet');
  const drop = $('drop');
  const progressBox = $('key-progress-box');
  const progress = $('key-progress');
  const status = $('key-status');
  const linkBox = $('key-link-box');
  const link = $('key');

  const WORKER_CHUNK = 256 * 1024;
  // Small enough that one chunk keeps the page busy for only a few tens of milliseconds.
  const PAGE_CHUNK = 32 * 1024;

  let job = 0;  // the running key's number; a new sheet or a restart ends the one before
  let keyUrl = null;
  let worker = null;
  let noWorker = window.ZenovarCore.fromFolder || typeof Worker !== 'function';
  let endWaiting = null;  // ends the wait for the worker's answer to the key before

  function forgetKey() {
    linkBox.hidden = true;
    link.removeAttribute('href');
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

  function onPage(file, mine) {
    return window.ZenovarCore.ready.then((core) => window.ZenovarCore.keyOfFile(core, file, {
      chunk: PAGE_CHUNK,
      progress: (value) => { progress.value = value; },
      stopped: () => mine !== job,
      between: () => new Promise((resolve) => setTimeout(resolve, 0)),
    }));
  }

  // The key from the worker; null when a newer key ended it. A worker that fails (it could not
  // load the core) is given up for the page.
  function inWorker(file, mine) {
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
        resolve(onPage(file, mine));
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
      worker.postMessage({ type: 'key', job: mine, file, chunk: WORKER_CHUNK });
    });
  }

  function stopRunning() {
    if (endWaiting) endWaiting();
    if (worker) worker.postMessage({ type: 'stop', job });
  }

  async function makeKey(file) {
    stopRunning();
    const mine = ++job;
    performance.mark('zenovar-key-start');
    forgetKey();
    status.textContent = 'Ключ к «' + file.name + '» вычисляется…';
    progress.value = 0;
    progressBox.hidden = false;
    try {
      const result = await (noWorker ? onPage(file, mine) : inWorker(file, mine));
      if (!result || mine !== job) return;
      progressBox.hidden = true;
      if (!result.key) {
        status.textContent = 'Ключ не составлен: ' + result.summary.message;
        return;
      }
      keyUrl = URL.createObjectURL(result.key);
      link.href = keyUrl;
      link.download = result.summary.fileName;
      link.textContent = 'Скачать ключ: ' + result.summary.fileName;
      linkBox.hidden = false;
      performance.mark('zenovar-key-done');
      const { rows, rowsWithMessages } = result.summary;
      status.textContent = 'Ключ готов: ' + rowsText(rows) +
        (rowsWithMessages ? ', из них с сообщением — ' + rowsWithMessages + '.' : ', все вычислены.');
    } catch (error) {
      if (mine !== job) return;
      progressBox.hidden = true;
      status.textContent = 'Ключ не составлен: ' + error.message;
    }
  }

  input.addEventListener('change', () => {
    if (input.files.length) makeKey(input.files[0]);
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
    if (event.dataTransfer.files.length) makeKey(event.dataTransfer.files[0]);
  });

  window.ZenovarKeys = {
    reset() {
      stopRunning();
      job++;
      forgetKey();
      progressBox.hidden = true;
      status.textContent = '';
    },
  };
})();
