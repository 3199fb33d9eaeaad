// SPDX-License-Identifier: MIT
// Answer keys in the page: a sheet chosen or dropped becomes a key to save, byte for byte the
// key the command line writes for the same sheet, however the file falls into chunks, by each of
// the three ways a key leaves the page: streamed to a download by the service worker, streamed
// into a file chosen in the save dialog (the dialog stubbed with a file of the origin's private
// file system), and kept in memory where neither is there. «Отмена» ends a key.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import { existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { basename, dirname, join } from 'node:path';
import { FIXTURES, ROOT, SITE, keyRoutePage, start, watchDownloads } from './support/browser.mjs';
import { loadKeysModule } from './support/keys-module.mjs';

const CLI = process.env.ZENOVAR_CLI || join(ROOT, 'build/release/src/cli/zenovar-cli');
const haveCli = existsSync(CLI);
const noCli = haveCli ? false : `no ${CLI}: build the release preset's zenovar-cli first`;

let session;
let scratch;
let saved;  // the downloads' folder

before(async () => {
  session = await start();
  scratch = mkdtempSync(join(tmpdir(), 'zenovar-sheets-'));
  saved = join(scratch, 'downloads');
  downloads = await watchDownloads(session.browser, saved);
});
after(async () => {
  await session.close();
  rmSync(scratch, { recursive: true, force: true });
});

// The command line's answer for the sheet: the key it writes to a file (also when a row has a
// message) with the page's default digits and g or those given, or, for a sheet it refuses, why.
function cli(path, { digits = '3', g = '9,8' } = {}) {
  const key = join(scratch, 'cli-key.csv');
  rmSync(key, { force: true });
  try {
    // From the sheet's folder, so that a message names the file as the page does.
    execFileSync(CLI, ['--batch', basename(path), `--digits=${digits}`, `--g=${g}`, `--output=${key}`],
      { cwd: dirname(path), env: { ...process.env, LC_ALL: 'C' }, maxBuffer: 1 << 28 });
  } catch (error) {
    if (error.status === 2) return { refused: String(error.stderr).replace(/^zenovar-cli: /, '').trim() };
    if (error.status !== 1) throw error;
  }
  return { key: readFileSync(key) };
}

const digest = (bytes) => ({ size: bytes.length, sha256: createHash('sha256').update(bytes).digest('hex') });

function cliKey(path, choice) {
  const answer = cli(path, choice);
  assert.ok(answer.key, 'the command line refuses the sheet: ' + answer.refused);
  return digest(answer.key);
}

let downloads;

// The keys module the site carries, loaded here to read the keys the page writes.
let keysLoaded = null;
const keysModule = () => (keysLoaded ??= loadKeysModule(SITE));

const keyPage = (route) => keyRoutePage(session, route);

// Chooses `path` in input#sheet and waits for the key to be offered or for the word that there
// is none.
async function chooseSheet(page, path) {
  await page.evaluate(() => {
    document.getElementById('key-link-box').hidden = true;
    document.getElementById('key-status').textContent = '';
  });
  await (await page.$('#sheet')).uploadFile(path);
  await page.waitForFunction(() => !document.getElementById('key-link-box').hidden ||
    /^Ключ не/.test(document.getElementById('key-status').textContent), { timeout: 120000 });
  return page.evaluate(() => ({
    status: document.getElementById('key-status').textContent,
    offered: !document.getElementById('key-link-box').hidden,
    link: document.getElementById('key').textContent,
  }));
}

const keyDone = (page) => page.waitForFunction(() => document.getElementById('key-progress-box').hidden &&
  /^(Ключ сохранён|Ключ готов|Ключ не|Составление)/.test(document.getElementById('key-status').textContent),
{ timeout: 300000 });

// Saves the offered key by the page's route; resolves to {status, key: {size, sha256}} and, for
// the service worker, the download's address; with `whole`, also the key's bytes.
async function saveKey(page, whole = false) {
  if (page.route === 'memory') {
    return page.evaluate(async (whole) => {
      const bytes = await (await fetch(document.getElementById('key').href)).arrayBuffer();
      const hash = [...new Uint8Array(await crypto.subtle.digest('SHA-256', bytes))];
      return { status: document.getElementById('key-status').textContent,
        bytes: whole ? [...new Uint8Array(bytes)] : undefined,
        key: { size: bytes.byteLength, sha256: hash.map((b) => b.toString(16).padStart(2, '0')).join('') } };
    }, whole);
  }
  const download = page.route === 'service-worker' ? downloads.next() : null;
  await page.click('#key');
  await keyDone(page);
  const status = await page.$eval('#key-status', (s) => s.textContent);
  if (download) {
    const { url, state, path } = await download;
    assert.equal(state, 'completed', status);
    return { status, url, key: digest(readFileSync(path)), bytes: whole ? readFileSync(path) : undefined };
  }
  const { bytes, ...key } = await savedFile(page, whole);
  return { status, key, bytes };
}

// The file the stubbed save dialog gave, as the page left it.
const savedFile = (page, whole = false) => page.evaluate(async (whole) => {
  const root = await navigator.storage.getDirectory();
  const file = await (await root.getFileHandle('saved-key', { create: true })).getFile();
  const bytes = await file.arrayBuffer();
  const hash = [...new Uint8Array(await crypto.subtle.digest('SHA-256', bytes))];
  return { size: file.size, sha256: hash.map((b) => b.toString(16).padStart(2, '0')).join(''),
    bytes: whole ? [...new Uint8Array(bytes)] : undefined };
}, whole);

// A sheet as a spreadsheet in Russian saves it: a byte-order mark, ";" and CRLF, `rows` rows.
function longSheet(name, rows) {
  const lines = ['\ufeffначальной скорости (м/с);угла броска (градусы)'];
  for (let i = 0; i < rows; i++) lines.push(`${1 + (i % 997)},${i % 10};${(i * 7) % 91}`);
  const path = join(scratch, name);
  writeFileSync(path, lines.join('\r\n') + '\r\n');
  return path;
}

for (const route of ['service-worker', 'file-picker', 'memory']) {
  describe(`keys by ${route}`, () => {
    let page;
    before(async () => {
      page = await keyPage(route);
    });
    after(async () => {
      assert.deepEqual(page.problems, []);
      if (route !== 'service-worker') await page.browserContext().close();
      else await page.close();
    });

    // A key where the command line writes one, the same bytes; where it refuses the sheet, no key
    // and the same reason.
    for (const sheet of ['semicolon.csv', 'comma.csv', 'tab.csv', 'cp1251.csv']) {
      it(`${sheet}: the page answers as the command line does`, { skip: noCli }, async () => {
        const path = join(FIXTURES, 'sheets', sheet);
        const expected = cli(path);
        const chosen = await chooseSheet(page, path);
        if (expected.refused) {
          assert.deepEqual(chosen, { ...chosen, offered: false, status: 'Ключ не составлен: ' + expected.refused });
          return;
        }
        assert.equal(chosen.offered, true, chosen.status);
        assert.match(chosen.link, /ключ\.csv$/);
        const result = await saveKey(page);
        assert.deepEqual(result.key, digest(expected.key));
        assert.match(result.status, /30 строк/);
      });
    }

    // A workbook's key in its own format, loaded by the keys worker: the command line's cells
    // (the files embed when they were written, so the cells are compared, read by the module).
    for (const sheet of ['traps.ods', 'traps.xlsx']) {
      it(`${sheet}: a key in the sheet's own format, with the command line's cells`, { skip: noCli }, async () => {
        const format = sheet.slice(sheet.lastIndexOf('.') + 1);
        const path = join(ROOT, 'tests/keys/spreadsheet/files', sheet);
        const chosen = await chooseSheet(page, path);
        assert.equal(chosen.offered, true, chosen.status);
        assert.match(chosen.link, new RegExp(`traps — ключ\\.${format}$`));
        const result = await saveKey(page, true);
        assert.match(result.status, /^Ключ (сохранён|готов): 4 строки, из них с сообщением — 2\./);
        const expected = join(scratch, `cli-key.${format}`);
        rmSync(expected, { force: true });
        try {
          execFileSync(CLI, ['--batch', path, '--digits=3', `--output=${expected}`], { stdio: 'ignore' });
        } catch (error) {
          if (error.status !== 1) throw error;
        }
        const keys = await keysModule();
        const ours = keys.readSheet(Uint8Array.from(result.bytes), sheet);
        assert.equal(ours.error, null);
        assert.deepEqual(ours, keys.readSheet(readFileSync(expected), sheet));
        if (page.route === 'service-worker') {
          // Not stored at the first visit, the module is kept once used, for keys offline.
          const kept = await page.evaluate(async () => {
            for (const name of await caches.keys()) {
              if (await (await caches.open(name)).match('zenovar-keys.wasm')) return true;
            }
            return false;
          });
          assert.equal(kept, true, 'the service worker kept the keys module');
        }
      });
    }

    it('a sheet with no two quantities in its header gives no key and says why', async () => {
      const path = join(scratch, 'nothing.csv');
      writeFileSync(path, 'Фамилия;Класс\nИванов;9А\n');
      const chosen = await chooseSheet(page, path);
      assert.equal(chosen.offered, false);
      assert.match(chosen.status, /^Ключ не составлен: nothing\.csv/);
    });
  });
}

describe('keys streamed', () => {
  // About 2,3 MiB of sheet and 13 MiB of key: chunks end inside rows and letters.
  let long;
  before(() => {
    long = longSheet('long.csv', 150000);
  });

  for (const route of ['service-worker', 'file-picker']) {
    it(`by ${route}: a long sheet's key comes whole through the stream, the progress bar moving`, { skip: noCli }, async () => {
      const page = await keyPage(route);
      assert.equal((await chooseSheet(page, long)).offered, true);
      await page.evaluate(() => {
        window.progressSeen = new Set();
        new MutationObserver(() => window.progressSeen.add(document.getElementById('key-progress').value))
          .observe(document.getElementById('key-progress'), { attributes: true, attributeFilter: ['value'] });
      });
      const result = await saveKey(page);
      const seen = await page.evaluate(() => [...window.progressSeen]);
      assert.ok(seen.filter((value) => value > 0 && value < 1).length >= 2, 'the progress bar moved: ' + seen);
      assert.deepEqual(result.key, cliKey(long));
      assert.match(result.status, /^Ключ сохранён: 150000 строк/);
      if (route === 'service-worker') {
        assert.match(result.url, /\/key\/[0-9a-f-]{36}\/long%20%E2%80%94%20%D0%BA%D0%BB%D1%8E%D1%87\.csv$/);
      } else {
        assert.deepEqual(await page.evaluate(() => [window.picked, window.pickedName]), [1, 'long — ключ.csv']);
      }
      assert.equal(await page.$eval('#key', (a) => a.href.startsWith('blob:')), false, 'the key was kept whole');
      assert.deepEqual(page.problems, []);
      if (route === 'service-worker') await page.close();
      else await page.browserContext().close();
    });

    it(`by ${route}: «Отмена» ends the key, and the file is left without it`, { skip: noCli }, async () => {
      const page = await keyPage(route);
      await chooseSheet(page, long);
      const download = route === 'service-worker' ? downloads.next() : null;
      await page.click('#key');
      // «Отмена» is pressed in the page the moment the key is under way: a click sent from here
      // could arrive after the key has ended.
      await page.waitForFunction(() => {
        if (document.getElementById('key-progress-box').hidden) return false;
        if (!(document.getElementById('key-progress').value > 0.05)) return false;
        document.getElementById('key-cancel').click();
        return true;
      }, { polling: 10 });
      assert.equal(await page.$eval('#key-status', (s) => s.textContent), 'Составление ключа отменено.');
      assert.equal(await page.$eval('#key-link-box', (box) => box.hidden), false, 'the key can be saved again');
      if (download) {
        assert.notEqual((await download).state, 'completed');
      } else {
        assert.equal((await savedFile(page)).size, 0);
      }
      if (route === 'service-worker') await page.close();
      else await page.browserContext().close();
    });
  }
});

describe('keys kept in memory', () => {
  it('a dropped sheet gives its key too', { skip: noCli }, async () => {
    const page = await keyPage('memory');
    const path = join(FIXTURES, 'sheets', 'semicolon.csv');
    const content = readFileSync(path).toString('base64');
    await page.evaluate((base64) => {
      const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
      const data = new DataTransfer();
      data.items.add(new File([bytes], 'dropped.csv', { type: 'text/csv' }));
      const zone = document.getElementById('drop');
      zone.dispatchEvent(new DragEvent('dragover', { dataTransfer: data, bubbles: true, cancelable: true }));
      zone.dispatchEvent(new DragEvent('drop', { dataTransfer: data, bubbles: true, cancelable: true }));
    }, content);
    await keyDone(page);
    assert.deepEqual((await saveKey(page)).key, cliKey(path));
    await page.browserContext().close();
  });

  it('a new sheet, or «Отмена», while a key is being made ends that key', { skip: noCli }, async () => {
    const page = await keyPage('memory');
    const longer = longSheet('longer.csv', 60000);
    const short = join(FIXTURES, 'sheets', 'tab.csv');
    const input = await page.$('#sheet');
    await input.uploadFile(longer);
    await page.waitForFunction(() => !document.getElementById('key-progress-box').hidden);
    await input.uploadFile(short);
    await keyDone(page);
    assert.deepEqual((await saveKey(page)).key, cliKey(short));

    await input.uploadFile(longer);
    await page.waitForFunction(() => {
      if (document.getElementById('key-progress-box').hidden) return false;
      document.getElementById('key-cancel').click();
      return true;
    }, { polling: 10 });
    assert.deepEqual(await page.evaluate(() => [document.getElementById('key-status').textContent,
      document.getElementById('key-link-box').hidden]), ['Составление ключа отменено.', true]);
    await page.browserContext().close();
  });
});

// The key's digits and g, chosen in the page, give the command line's key for the same choice,
// byte for byte: a UTF-8 key (";" and "," sheets) with a byte-order mark, a Windows-1251 one in
// its own encoding, without.
describe("the key's digits and g", () => {
  let page;
  before(async () => {
    page = await keyPage('memory');
  });
  after(async () => {
    assert.deepEqual(page.problems, []);
    await page.browserContext().close();
  });

  // The key in memory, whole.
  const keptKey = () => page.evaluate(async () => {
    const bytes = new Uint8Array(await (await fetch(document.getElementById('key').href)).arrayBuffer());
    return btoa(String.fromCharCode(...bytes));
  }).then((base64) => Buffer.from(base64, 'base64'));
  const BOM = Buffer.from([0xef, 0xbb, 0xbf]);

  it('offers 2 to 15 digits and g of 9,8, 9,81 and 10; 3 and 9,8 at first', async () => {
    const lists = await page.evaluate(() => ['key-digits', 'key-g'].map((id) => {
      const list = document.getElementById(id);
      return { options: [...list.options].map((option) => option.value), value: list.value };
    }));
    assert.deepEqual(lists, [
      { options: ['2', '3', '4', '5', '6', '7', '8', '9', '10', '11', '12', '13', '14', '15'], value: '3' },
      { options: ['9,8', '9,81', '10'], value: '9,8' },
    ]);
  });

  const cases = [
    { sheet: 'semicolon.csv', digits: '3', g: '9,8', bom: true },
    { sheet: 'semicolon.csv', digits: '15', g: '10', bom: true },
    { sheet: 'comma.csv', digits: '2', g: '9,81', bom: true },
    { sheet: 'cp1251.csv', digits: '7', g: '9,81', bom: false },
    { sheet: 'cp1251.csv', digits: '3', g: '10', bom: false },
  ];
  for (const { sheet, digits, g, bom } of cases) {
    it(`${sheet} with ${digits} digits and g = ${g}: the command line's --output key`, { skip: noCli }, async () => {
      await page.select('#key-digits', digits);
      await page.select('#key-g', g);
      const path = join(FIXTURES, 'sheets', sheet);
      assert.equal((await chooseSheet(page, path)).offered, true);
      await keyDone(page);
      const key = await keptKey();
      assert.equal(key.subarray(0, 3).equals(BOM), bom, 'byte-order mark');
      assert.equal(key.toString('latin1'), cli(path, { digits, g }).key.toString('latin1'));
    });
  }

  it('a key already made is made again when the choice changes', { skip: noCli }, async () => {
    await page.select('#key-digits', '3');
    await page.select('#key-g', '9,8');
    const path = join(FIXTURES, 'sheets', 'semicolon.csv');
    await chooseSheet(page, path);
    await keyDone(page);
    const made = await keptKey();
    await page.evaluate(() => { document.getElementById('key-link-box').hidden = true; });
    await page.select('#key-g', '10');
    await page.waitForFunction(() => !document.getElementById('key-link-box').hidden);
    await keyDone(page);
    const remade = await keptKey();
    assert.notEqual(remade.toString(), made.toString());
    assert.equal(remade.toString('latin1'), cli(path, { g: '10' }).key.toString('latin1'));
  });
});
