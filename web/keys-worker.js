// SPDX-License-Identifier: MIT
// Makes answer keys off the page's thread (keys.js sends the sheet file here when the page is
// served over http(s)): the core loaded once, one key at a time. Every message carries a job
// number, rising; a message with a newer one ends the key being made (a new sheet, «Отмена»).
//   {type: 'key', job, file, to, key, name?, mediaType?, chunk, limit?}   ZenovarKeyMaker.make (key-maker.js)
//   {type: 'stop', job}
// Answers, each with its job: {type: 'progress', value}, {type: 'done', summary, key},
// {type: 'error', message}; a key that was ended gets no answer.
'use strict';
importScripts('zenovar-core.js', 'key-maker.js');

const core = self.ZenovarModule({});
// The answer keys' module, only for an .ods or .xlsx sheet: the core alone serves CSV.
let keysModule = null;
const workbooks = () => {
  if (!keysModule) {
    importScripts('zenovar-keys.js');
    keysModule = self.ZenovarKeysModule({});
  }
  return keysModule;
};
let current = 0;

self.onmessage = async ({ data }) => {
  current = data.job;
  if (data.type !== 'key') return;
  const job = data.job;
  try {
    const result = await self.ZenovarKeyMaker.make(await core, data.file, {
      to: data.to,
      key: data.key,
      name: data.name,
      mediaType: data.mediaType,
      chunk: data.chunk,
      limit: data.limit,
      workbooks,
      progress: (value) => self.postMessage({ job, type: 'progress', value }),
      stopped: () => current !== job,
      between: () => new Promise((resolve) => setTimeout(resolve, 0)),
    });
    if (result) self.postMessage({ job, type: 'done', summary: result.summary, key: result.key });
  } catch (error) {
    if (current === job) self.postMessage({ job, type: 'error', message: String((error && error.message) || error) });
  }
};
