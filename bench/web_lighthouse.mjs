// SPDX-License-Identifier: MIT
// Lighthouse (the npm package pinned in package-lock.json) on the served site in its mobile form
// (its default settings: a phone's screen, a simulated slow 4G link and a processor 4 × slower),
// run by hand in Debian's chromium (headless) on the built site (build/web, or
// $ZENOVAR_WEB_SITE), served compressed from this machine. Each run is a first visit. Prints the
// median of each category's score over RUNS runs, with the range, and the median of the main
// performance metrics. A busy 2-core machine makes the performance figure noisy: compare runs
// made side by side.
//
// Usage: node bench/web_lighthouse.mjs [RUNS]   (default 3)
import lighthouse from 'lighthouse';
import { SITE, start } from '../tests/web/support/browser.mjs';

const RUNS = Number(process.argv[2] || 3);
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

const session = await start();
await session.server.compressAll();
const runs = [];
try {
  for (let i = 0; i < RUNS; i++) {
    const page = await session.browser.newPage();
    const result = await lighthouse(session.url, { logLevel: 'error', output: 'json' }, undefined, page);
    runs.push(result.lhr);
    await page.close();
  }
} finally {
  await session.close();
}

console.log(`# Lighthouse ${runs[0].lighthouseVersion}, mobile (${new Date().toISOString().slice(0, 10)}, ${SITE}, ${RUNS} runs)\n`);
console.log('| category | median | range |\n|---|---:|---:|');
for (const [id, category] of Object.entries(runs[0].categories)) {
  const scores = runs.map((lhr) => Math.round(lhr.categories[id].score * 100));
  console.log(`| ${category.title} | ${median(scores)} | ${Math.min(...scores)}–${Math.max(...scores)} |`);
}
console.log('\n| metric | median |\n|---|---:|');
for (const id of ['first-contentful-paint', 'largest-contentful-paint', 'speed-index', 'total-blocking-time',
  'cumulative-layout-shift', 'interactive']) {
  const values = runs.map((lhr) => lhr.audits[id].numericValue);
  const unit = runs[0].audits[id].numericUnit;
  console.log(`| ${runs[0].audits[id].title} | ${unit === 'millisecond' ? (median(values) / 1000).toFixed(2) + ' s' : median(values).toFixed(3)} |`);
}
const failing = new Set();
for (const lhr of runs) {
  for (const [id, category] of Object.entries(lhr.categories)) {
    for (const ref of category.auditRefs) {
      const audit = lhr.audits[ref.id];
      if (ref.weight > 0 && audit.score !== null && audit.score < 1 && id !== 'performance') failing.add(`${id}: ${audit.title}`);
    }
  }
}
if (failing.size) console.log('\nAudits not passed in some run (outside performance):\n' + [...failing].map((f) => '- ' + f).join('\n'));
