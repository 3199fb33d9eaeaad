// SPDX-License-Identifier: MIT
// Makes answer keys off the page's thread (keys.js sends the sheet file here when the page is
// served over http(s)): the core loaded once, one key at a time, a newer one ending the one
// before.
'use strict';
importScripts('zenovar-core.js', 'core.js');

const core = self.ZenovarModule({}).then(self.ZenovarCore.wrap);
let current = 0;

self.onmessage = async ({ data }) => {
  current = data.job;
  if (data.type !== 'key') return;
  const job = data.job;
  try {
    const result = await self.ZenovarCore.keyOfFile(await core, data.file, {
      chunk: data.chunk,
      progress: (value) => self.postMessage({ job, type: 'progress', value }),
      stopped: () => current !== job,
      between: () => new Promise((resolve) => setTimeout(resolve, 0)),
    });
    if (result) self.postMessage({ job, type: 'done', key: result.key, summary: result.summary });
  } catch (error) {
    self.postMessage({ job, type: 'error', message: String((error && error.message) || error) });
  }
};
