// SPDX-License-Identifier: MIT
// Answer keys: a sheet file, chosen or dropped, is streamed through the core in chunks, and its
// key is offered as a download. Nothing leaves the device. Between chunks the page gets the
// event loop back, so it stays responsive and the progress bar moves on long sheets.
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

  // Small enough that one chunk keeps the page busy for only a few milliseconds.
  const CHUNK = 64 * 1024;

  let job = 0;  // the running key's number; a new sheet or a restart ends the one before
  let keyUrl = null;

  function nextTask() {
    return new Promise((resolve) => setTimeout(resolve, 0));
  }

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

  async function makeKey(file) {
    const mine = ++job;
    performance.mark('zenovar-key-start');
    forgetKey();
    status.textContent = 'Ключ к «' + file.name + '» вычисляется…';
    progress.value = 0;
    progressBox.hidden = false;
    let session = null;
    try {
      const core = await window.ZenovarCore.ready;
      if (mine !== job) return;
      session = core.keys(file.name);
      const parts = [];
      for (let offset = 0; offset < file.size; offset += CHUNK) {
        const bytes = new Uint8Array(await file.slice(offset, offset + CHUNK).arrayBuffer());
        if (mine !== job) return;
        const out = session.push(bytes);
        if (out.length) parts.push(out);
        progress.value = (offset + bytes.length) / file.size;
        await nextTask();
        if (mine !== job) return;
      }
      const end = session.finish();
      session = null;
      progressBox.hidden = true;
      if (end.summary.status !== 'done') {
        status.textContent = 'Ключ не составлен: ' + end.summary.message;
        return;
      }
      if (end.bytes.length) parts.push(end.bytes);
      keyUrl = URL.createObjectURL(new Blob(parts, { type: 'text/csv' }));
      link.href = keyUrl;
      link.download = end.summary.fileName;
      link.textContent = 'Скачать ключ: ' + end.summary.fileName;
      linkBox.hidden = false;
      performance.mark('zenovar-key-done');
      const { rows, rowsWithMessages } = end.summary;
      status.textContent = 'Ключ готов: ' + rowsText(rows) +
        (rowsWithMessages ? ', из них с сообщением — ' + rowsWithMessages + '.' : ', все вычислены.');
    } catch (error) {
      if (mine !== job) return;
      progressBox.hidden = true;
      status.textContent = 'Ключ не составлен: ' + error.message;
    } finally {
      if (session && mine !== job) session.cancel();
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
      job++;
      forgetKey();
      progressBox.hidden = true;
      status.textContent = '';
    },
  };
})();
