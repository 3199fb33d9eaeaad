// SPDX-License-Identifier: MIT
// Makes the answer key of a sheet file with the core's key session (keys() in src/web/README.md):
// the sheet read a chunk at a time, the key's bytes written out as they are made, whatever its
// format. This is the one owner of a key session: every session it opens ends here, finished
// or cancelled. It runs in the keys' worker (keys-worker.js) and, where there is no worker (a
// page opened from a folder), on the page.
//
//   ZenovarKeyMaker.make(core, file, {to, key, name, mediaType, chunk, limit, progress, stopped,
//                                     between, workbooks})
//     core      what has keys(sheetName, options): the core's module
//     workbooks () -> a Promise of the answer keys' module (src/web/keys/README.md), loaded only
//               for an .ods or .xlsx (a ZIP archive by its first bytes), which is read whole (up
//               to the module's maxSheetBytes()) and keyed in its own format; where it is not
//               given (a page opened from a folder), such a sheet is refused
//     key       the key session's options (keys() in src/web/README.md): digits, g, toFile, …
//     to        where the key's bytes go, as they are made:
//                 {kind: 'port', port}        a stream sent over this MessagePort (to the
//                                             service worker, for a download)
//                 {kind: 'file', handle}      a file chosen in the save dialog (File System Access)
//                 {kind: 'blob'}              kept, and handed back as a Blob of `mediaType`
//                 {kind: 'none'}              nowhere: the summary only
//     name      the sheet's name, for messages and the key's name (the file's own by default)
//     limit     read only this many bytes of the sheet (a sheet checked before its key is saved:
//               the first 64 KiB decide whether it gives a key)
//     progress(fraction of the sheet read), stopped() -> true ends the key, between(): awaited
//     after each chunk (where the page gets the event loop back)
//   resolves to {summary, key: Blob | undefined}, or null when stopped. A summary whose status
//   is not 'done' wrote nothing: a stream or file given is aborted, and so is one whose key was
//   stopped or failed. A key that cannot be written (the download cancelled, the disk full)
//   rejects with that error.
(function () {
  'use strict';

  // Where the key's bytes go: write(bytes) resolves once they are taken (so that a slow reader
  // holds the key back rather than the memory filling), close() ends a whole key, abort() one
  // that is not.
  async function openSink(to, mediaType) {
    if (to.kind === 'port') {
      const pipe = new TransformStream();
      to.port.postMessage(pipe.readable, [pipe.readable]);
      to.port.close();
      return writerSink(pipe.writable.getWriter());
    }
    if (to.kind === 'file') return writerSink((await to.handle.createWritable()).getWriter());
    const parts = [];
    return {
      write: async (bytes) => { if (to.kind === 'blob') parts.push(bytes); },
      close: async () => (to.kind === 'blob' ? new Blob(parts, { type: mediaType }) : undefined),
      abort: async () => { parts.length = 0; },
    };
  }

  function writerSink(writer) {
    return {
      write: (bytes) => writer.write(bytes),
      close: async () => { await writer.close(); },
      abort: (reason) => writer.abort(reason).catch(() => {}),
    };
  }

  const ZIP = [0x50, 0x4b, 0x03, 0x04];

  async function isWorkbook(file) {
    const start = new Uint8Array(await file.slice(0, ZIP.length).arrayBuffer());
    return ZIP.every((byte, i) => start[i] === byte);
  }

  const refused = (message) =>
    ({ summary: { status: 'refused', rows: 0, rowsWithMessages: 0, message, fileName: '' } });

  // An .ods or .xlsx: its key in its own format, made whole by the answer keys' module.
  async function makeOfWorkbook(file, { to, key, name = file.name, mediaType = '', workbooks,
                                        progress = () => {}, stopped = () => false }) {
    if (!workbooks) {
      return refused('таблицы .ods и .xlsx читаются страницей, открытой с сайта, а не из папки; ' +
                     'сохраните таблицу как CSV');
    }
    const keys = await workbooks();
    if (stopped()) return null;
    if (file.size > keys.maxSheetBytes()) return { summary: keys.tooLong(name).summary };
    const bytes = new Uint8Array(await file.arrayBuffer());
    if (stopped()) return null;
    const made = keys.keyOfSheet(bytes, name, '', key);
    progress(1);
    if (made.summary.status !== 'done') return { summary: made.summary };
    const sink = await openSink(to, mediaType);
    try {
      await sink.write(made.bytes);
    } catch (error) {
      await sink.abort(error);
      throw error;
    }
    return { summary: made.summary, key: await sink.close() };
  }

  async function make(core, file, options) {
    if (await isWorkbook(file)) return makeOfWorkbook(file, options);
    const { to, key, name = file.name, mediaType = '', chunk, limit = Infinity, progress = () => {},
            stopped = () => false, between = () => Promise.resolve() } = options;
    const size = Math.min(file.size, limit);
    const sink = await openSink(to, mediaType);
    const session = core.keys(name, key);
    let closed = false;
    try {
      for (let offset = 0; offset < size; offset += chunk) {
        const bytes = new Uint8Array(await file.slice(offset, Math.min(offset + chunk, size)).arrayBuffer());
        if (stopped()) return null;
        const out = session.push(bytes);
        if (out.length) await sink.write(out);
        progress((offset + bytes.length) / size);
        await between();
        if (stopped()) return null;
      }
      const end = session.finish();
      if (end.summary.status !== 'done') return { summary: end.summary };
      if (end.bytes.length) await sink.write(end.bytes);
      const key = await sink.close();
      closed = true;
      return { summary: end.summary, key };
    } finally {
      session.cancel();  // nothing after finish()
      if (!closed) await sink.abort(new Error('the key was not made whole'));
    }
  }

  self.ZenovarKeyMaker = { make };
})();
