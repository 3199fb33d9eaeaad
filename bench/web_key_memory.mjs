// SPDX-License-Identifier: MIT
// The browser's memory while the page makes the answer key of a large sheet, measured by hand in
// Debian's chromium (headless) on the built site (build/web, or $ZENOVAR_WEB_SITE): a sheet as a
// spreadsheet in Russian saves it (a byte-order mark, ";" and CRLF), by default 3 000 000 rows
// (about 21 MB, a key of about 300 MB). Memory is every process of the browser together (the
// proportional set size from /proc/PID/smaps_rollup, so that a page shared between processes
// counts once), sampled every 200 ms: before the key (the sheet chosen), at its peak and a few
// seconds after it. Each way the key leaves the page, in a browser of its own:
//   service-worker  streamed into a download (saved in a temporary folder)
//   file-picker     streamed into a file chosen in the save dialog (stubbed: a file of the
//                   origin's private file system, on disk)
//   memory          kept in memory and offered as a Blob, where neither is there
// A site without the streams (before them) makes its key in memory whatever the route.
//
// Usage: node bench/web_key_memory.mjs [ROWS] [ROUTE...]   (default: all three routes)
import { mkdtempSync, readdirSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { SITE, keyRoutePage, start, watchDownloads } from '../tests/web/support/browser.mjs';

const ROWS = Number(process.argv[2] || 3000000);
const ROUTES = process.argv.slice(3).length ? process.argv.slice(3) : ['service-worker', 'file-picker', 'memory'];
const MiB = 1024 * 1024;

// Every process of the browser: the browser's own and all below it.
function processes(root) {
  const parents = new Map();
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = readFileSync(`/proc/${entry}/stat`, 'utf8');
      parents.set(Number(entry), Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]));
    } catch { /* gone meanwhile */ }
  }
  const all = new Set([root]);
  for (let grew = true; grew;) {
    grew = false;
    for (const [pid, parent] of parents) {
      if (all.has(parent) && !all.has(pid)) {
        all.add(pid);
        grew = true;
      }
    }
  }
  return [...all];
}

function memory(root) {
  let pss = 0;
  for (const pid of processes(root)) {
    try {
      const rollup = readFileSync(`/proc/${pid}/smaps_rollup`, 'utf8');
      pss += Number(/^Pss:\s+(\d+) kB/m.exec(rollup)[1]) * 1024;
    } catch { /* gone meanwhile */ }
  }
  return pss;
}

async function measure(route, sheet, dir) {
  const session = await start();
  try {
    await watchDownloads(session.browser, join(dir, 'downloads'));
    const root = session.browser.process().pid;
    const page = await keyRoutePage(session, route, session.browser.defaultBrowserContext());
    const input = await page.$('#sheet');
    await input.uploadFile(sheet);
    await page.waitForFunction(() => !document.getElementById('key-link-box').hidden ||
      !document.getElementById('key-progress-box').hidden ||
      document.getElementById('key-status').textContent.startsWith('Ключ не'), { timeout: 600000 });
    const streamed = await page.$eval('#key', (link) => link.textContent.startsWith('Сохранить'));
    await new Promise((resolve) => setTimeout(resolve, 1000));
    const before = memory(root);
    let peak = before;
    const sampler = setInterval(() => { peak = Math.max(peak, memory(root)); }, 200);
    const t0 = Date.now();
    if (streamed) await page.click('#key');
    await page.waitForFunction(() => document.getElementById('key-progress-box').hidden &&
      /^(Ключ сохранён|Ключ готов|Ключ не)/.test(document.getElementById('key-status').textContent),
    { timeout: 1800000, polling: 500 });
    const seconds = (Date.now() - t0) / 1000;
    await new Promise((resolve) => setTimeout(resolve, 3000));
    clearInterval(sampler);
    const afterwards = memory(root);
    const status = await page.$eval('#key-status', (s) => s.textContent);
    let size = '';
    if (route === 'service-worker' && streamed) {
      const files = readdirSync(join(dir, 'downloads'));
      size = files.length ? ` (${(statSync(join(dir, 'downloads', files[0])).size / MiB).toFixed(0)} MiB saved)` : '';
    }
    console.log(`| ${route}${streamed ? '' : ' (in memory)'} | ${(before / MiB).toFixed(0)} | ` +
      `+${((peak - before) / MiB).toFixed(0)} | +${((afterwards - before) / MiB).toFixed(0)} | ` +
      `${seconds.toFixed(1)} | ${status}${size} |`);
  } finally {
    await session.close();
    rmSync(join(dir, 'downloads'), { recursive: true, force: true });
  }
}

const dir = mkdtempSync(join(tmpdir(), 'zenovar-memory-'));
try {
  const sheet = join(dir, 'sheet.csv');
  const rows = ['\ufeffначальной скорости (м/с);угла броска (градусы)'];
  for (let i = 0; i < ROWS; i++) rows.push(`${10 + (i % 90)};${i % 91}`);
  writeFileSync(sheet, rows.join('\r\n') + '\r\n');
  console.log(`# The browser's memory for a key of ${ROWS} rows (${new Date().toISOString().slice(0, 10)}, ${SITE})\n`);
  console.log(`The sheet: ${(statSync(sheet).size / MiB).toFixed(1)} MiB. Memory: all of the browser's processes, PSS, MiB.\n`);
  console.log('| route | before | peak | after | seconds | status |\n|---|---:|---:|---:|---:|---|');
  for (const route of ROUTES) await measure(route, sheet, dir);
} finally {
  rmSync(dir, { recursive: true, force: true });
}
