// SPDX-License-Identifier: MIT
// The web page's weight and speed, measured by hand in Debian's chromium (headless) on the built
// site (build/web, or $ZENOVAR_WEB_SITE), served compressed from this machine:
//   - the bytes a first visit transfers (the page, the core and what the service worker stores),
//     and each file's size compressed with brotli and gzip;
//   - the time from navigation to the first possible compute: a first visit, a visit that the
//     service worker serves, a page opened from the folder (file://) (on slow links:
//     bench/web_slow_link.mjs);
//   - the time of one compute, in the core alone and from the click to the verdict's box;
//   - an answer key's rows a second in the page beside the command line's (zenovar-cli --batch),
//     and the longest the page was busy at once while it made the key.
//
// Usage: node bench/web_page.mjs [ROWS]   (ROWS of the answer-key sheet, default 200000)
import { execFileSync } from 'node:child_process';
import { existsSync, readdirSync, readFileSync, rmSync, statSync, writeFileSync, mkdtempSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, relative } from 'node:path';
import { brotliCompressSync, gzipSync, constants } from 'node:zlib';
import { closeBox, DESKTOP, PHONE, ROOT, SITE, open, start, watchDownloads } from '../tests/web/support/browser.mjs';

const ROWS = Number(process.argv[2] || 200000);
const CLI = join(ROOT, 'build/release/src/cli/zenovar-cli');
const kib = (bytes) => (bytes / 1024).toFixed(1) + ' KiB';
const ms = (value) => value.toFixed(1) + ' ms';

function files(dir) {
  return readdirSync(dir, { withFileTypes: true }).flatMap((entry) =>
    entry.isDirectory() ? files(join(dir, entry.name)) : [join(dir, entry.name)]);
}

function fileSizes() {
  console.log('\n## Files of the site, compressed\n');
  console.log('| file | bytes | brotli | gzip |\n|---|---:|---:|---:|');
  const totals = [0, 0, 0];
  for (const file of files(SITE).sort()) {
    const body = readFileSync(file);
    const binary = /\.png$/.test(file);
    const br = binary ? body.length
      : brotliCompressSync(body, { params: { [constants.BROTLI_PARAM_QUALITY]: 11 } }).length;
    const gz = binary ? body.length : gzipSync(body, { level: 9 }).length;
    console.log(`| ${relative(SITE, file)} | ${body.length} | ${br} | ${gz} |`);
    if (!/zenovar-core-single\.js$/.test(file)) {
      totals[0] += body.length; totals[1] += br; totals[2] += gz;
    }
  }
  console.log(`| everything a visit over http can load | ${totals[0]} | ${totals[1]} | ${totals[2]} |`);
}

async function readyTime(page) {
  await page.waitForFunction(() => performance.getEntriesByName('zenovar-core-ready').length > 0,
    { timeout: 120000 });
  return page.evaluate(() => performance.getEntriesByName('zenovar-core-ready')[0].startTime);
}

async function firstVisits() {
  console.log('\n## A first visit\n');
  const session = await start();
  await session.server.compressAll();
  try {
    // The browser itself started and warm, the visit in a context of its own (no cache, no
    // service worker).
    const warmUp = await session.browser.newPage();
    await warmUp.goto('about:blank');
    const context = await session.browser.createBrowserContext();
    const page = await context.newPage();
    await page.setViewport(PHONE);
    await page.goto(session.url, { waitUntil: 'load' });
    const cold = await readyTime(page);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 60000 });
    await page.evaluate(() => navigator.serviceWorker.ready);
    await new Promise((resolve) => setTimeout(resolve, 500));
    const sent = session.server.sent;
    console.log(`- bytes transferred, the service worker's store included: ${sent} (${kib(sent)}, target 1024 KiB)`);
    console.log(`- navigation to the first possible compute, first visit: ${ms(cold)}`);

    const warm = [];
    for (let i = 0; i < 5; i++) {
      await page.reload({ waitUntil: 'load' });
      warm.push(await readyTime(page));
    }
    console.log(`- the same, served by the service worker (median of 5): ${ms(warm.sort((a, b) => a - b)[2])}`);

    const folder = await session.browser.newPage();
    const fromFolder = [];
    for (let i = 0; i < 5; i++) {
      await folder.goto(session.fileUrl, { waitUntil: 'load' });
      fromFolder.push(await readyTime(folder));
    }
    console.log(`- the same, opened from the folder (file://, median of 5): ${ms(fromFolder.sort((a, b) => a - b)[2])}`);
  } finally {
    await session.close();
  }

}

async function computeTimes() {
  console.log('\n## One compute\n');
  const session = await start();
  try {
    const page = await open(session.browser, session.url, DESKTOP);
    const core = await page.evaluate(async () => {
      const core = await window.ZenovarCore.ready;
      const cases = [['v0', 'angle', '20', '30'], ['range', 'time', '30', '2'], ['v0', 'range', '20', '30']];
      const result = {};
      for (const given of cases) {
        for (let i = 0; i < 200; i++) core.compute(...given);
        const n = 5000;
        const t0 = performance.now();
        for (let i = 0; i < n; i++) core.compute(...given);
        result[given.join(' ')] = (performance.now() - t0) * 1000 / n;
      }
      return result;
    });
    for (const [given, us] of Object.entries(core)) {
      console.log(`- in the core, ${given}: ${us.toFixed(1)} µs`);
    }
    const clicks = [];
    await page.$eval('#value1', (f) => { f.value = '20'; });
    await page.$eval('#value2', (f) => { f.value = '30'; });
    for (let i = 0; i < 21; i++) {
      const t = await page.evaluate(() => new Promise((resolve) => {
        const box = document.getElementById('message');
        const t0 = performance.now();
        new MutationObserver((changes, observer) => {
          if (box.open) {
            observer.disconnect();
            requestAnimationFrame(() => resolve(performance.now() - t0));
          }
        }).observe(box, { attributes: true });
        document.getElementById('compute').click();
      }));
      clicks.push(t);
      await closeBox(page);
      await page.waitForFunction(() => document.documentElement.dataset.computing === 'no');
    }
    console.log(`- from the click to the verdict's box on the screen (median of 21): ${ms(clicks.sort((a, b) => a - b)[10])}`);
  } finally {
    await session.close();
  }
}

async function keySpeed() {
  console.log('\n## An answer key of ' + ROWS + ' rows\n');
  const dir = mkdtempSync(join(tmpdir(), 'zenovar-bench-'));
  const sheet = join(dir, 'sheet.csv');
  const rows = ['\ufeffначальной скорости (м/с);угла броска (градусы)'];
  for (let i = 0; i < ROWS; i++) rows.push(`${1 + (i % 997)},${i % 10};${(i * 7) % 91}`);
  writeFileSync(sheet, rows.join('\r\n') + '\r\n');
  console.log(`- the sheet: ${kib(statSync(sheet).size)}`);
  const session = await start();
  try {
    const page = await open(session.browser, session.url, DESKTOP);
    await page.evaluate(() => {
      window.longest = 0;
      new PerformanceObserver((list) => {
        for (const entry of list.getEntries()) window.longest = Math.max(window.longest, entry.duration);
      }).observe({ type: 'longtask' });
    });
    const input = await page.$('#sheet');
    await input.uploadFile(sheet);
    // Streamed, the key is made as it is saved (into a download here).
    await page.waitForFunction(() => !document.getElementById('key-link-box').hidden ||
      document.getElementById('key-status').textContent.startsWith('Ключ не'), { timeout: 600000 });
    if (await page.$eval('#key', (link) => link.textContent.startsWith('Сохранить'))) {
      await watchDownloads(session.browser, join(dir, 'downloads'));
      await page.click('#key');
    }
    await page.waitForFunction(() => performance.getEntriesByName('zenovar-key-done').length > 0 ||
      document.getElementById('key-status').textContent.startsWith('Ключ не'), { timeout: 600000 });
    const [seconds, longest] = await page.evaluate(() => {
      const start = performance.getEntriesByName('zenovar-key-start').at(-1).startTime;
      const done = performance.getEntriesByName('zenovar-key-done').at(-1).startTime;
      return [(done - start) / 1000, window.longest];
    });
    console.log(`- in the page: ${seconds.toFixed(2)} s, ${Math.round(ROWS / seconds)} rows a second; ` +
      `the longest the page was busy at once: ${longest ? ms(longest) : 'under 50 ms (no long task)'}`);
  } finally {
    await session.close();
  }
  if (existsSync(CLI)) {
    const times = [];
    for (let i = 0; i < 3; i++) {
      const t0 = process.hrtime.bigint();
      try {
        execFileSync(CLI, ['--batch', sheet], { stdio: ['ignore', 'ignore', 'ignore'] });
      } catch (error) {
        if (error.status !== 1) throw error;
      }
      times.push(Number(process.hrtime.bigint() - t0) / 1e9);
    }
    const best = Math.min(...times);
    console.log(`- the command line (zenovar-cli --batch, best of 3): ${best.toFixed(2)} s, ${Math.round(ROWS / best)} rows a second`);
  } else {
    console.log(`- the command line: ${CLI} not built`);
  }
  rmSync(dir, { recursive: true, force: true });
}

console.log(`# The web page, measured (${new Date().toISOString().slice(0, 10)}, ${SITE})`);
fileSizes();
await firstVisits();
await computeTimes();
await keySpeed();
