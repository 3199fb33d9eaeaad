// SPDX-License-Identifier: MIT
// Answer keys in the page: a sheet chosen or dropped becomes a key to download, byte for byte the
// key the command line writes for the same sheet, however the file falls into chunks.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { basename, dirname, join } from 'node:path';
import { DESKTOP, FIXTURES, ROOT, open, start } from './support/browser.mjs';

const CLI = process.env.ZENOVAR_CLI || join(ROOT, 'build/release/src/cli/zenovar-cli');
const haveCli = existsSync(CLI);
const noCli = haveCli ? false : `no ${CLI}: build the release preset's zenovar-cli first`;

let session;
let page;
let scratch;

before(async () => {
  session = await start();
  page = await open(session.browser, session.url, DESKTOP);
  scratch = mkdtempSync(join(tmpdir(), 'zenovar-sheets-'));
});
after(async () => {
  assert.deepEqual(page.problems, []);
  await session.close();
  rmSync(scratch, { recursive: true, force: true });
});

// The command line's answer for the sheet: the key it writes (also when a row has a message),
// or, for a sheet it refuses, why.
function cli(path) {
  try {
    // From the sheet's folder, so that a message names the file as the page does.
    return { key: execFileSync(CLI, ['--batch', basename(path)],
      { cwd: dirname(path), env: { ...process.env, LC_ALL: 'C' }, maxBuffer: 1 << 28 }) };
  } catch (error) {
    if (error.status === 1) return { key: error.stdout };
    if (error.status === 2) return { refused: String(error.stderr).replace(/^zenovar-cli: /, '').trim() };
    throw error;
  }
}

function cliKey(path) {
  const answer = cli(path);
  assert.ok(answer.key, 'the command line refuses the sheet: ' + answer.refused);
  return answer.key;
}

// Chooses `path` in input#sheet and waits for the key or for the word that there is none.
async function chooseSheet(path) {
  const input = await page.$('#sheet');
  await input.uploadFile(path);
  return finished();
}

async function finished() {
  await page.waitForFunction(() => document.getElementById('key-progress-box').hidden &&
    document.getElementById('key-status').textContent !== '', { timeout: 120000 });
  return page.evaluate(async () => {
    const link = document.getElementById('key');
    const status = document.getElementById('key-status').textContent;
    if (document.getElementById('key-link-box').hidden) return { status, key: null };
    const bytes = new Uint8Array(await (await fetch(link.href)).arrayBuffer());
    let binary = '';
    for (const byte of bytes) binary += String.fromCharCode(byte);
    return { status, key: btoa(binary), name: link.download, text: link.textContent };
  });
}

function keyBytes(result) {
  return Buffer.from(result.key, 'base64');
}

describe('answer keys', () => {
  // A key where the command line writes one, the same bytes; where it refuses the sheet, no key
  // and the same reason.
  for (const sheet of ['semicolon.csv', 'comma.csv', 'tab.csv', 'cp1251.csv']) {
    it(`${sheet}: the page answers as the command line does`, { skip: noCli }, async () => {
      const path = join(FIXTURES, 'sheets', sheet);
      const expected = cli(path);
      const result = await chooseSheet(path);
      if (expected.refused) {
        assert.equal(result.key, null);
        assert.equal(result.status, 'Ключ не составлен: ' + expected.refused);
        return;
      }
      assert.notEqual(result.key, null, result.status);
      assert.deepEqual(keyBytes(result), expected.key);
      assert.match(result.status, /30 строк/);
      assert.match(result.name, /\.csv$/);
    });
  }

  it('a long sheet: chunks split rows and letters, the progress bar moves, the key is the same', { skip: noCli }, async () => {
    // A header in Cyrillic, CRLF, a byte-order mark and 150 000 rows (about 2,3 MiB: chunks end
    // inside rows).
    const rows = ['\ufeffначальной скорости (м/с);угла броска (градусы)'];
    for (let i = 0; i < 150000; i++) rows.push(`${1 + (i % 997)},${i % 10};${(i * 7) % 91}`);
    const path = join(scratch, 'long.csv');
    writeFileSync(path, rows.join('\r\n') + '\r\n');

    await page.evaluate(() => {
      window.progressSeen = new Set();
      new MutationObserver(() => window.progressSeen.add(document.getElementById('key-progress').value))
        .observe(document.getElementById('key-progress'), { attributes: true, attributeFilter: ['value'] });
    });
    const input = await page.$('#sheet');
    await input.uploadFile(path);
    const result = await finished();
    const seen = await page.evaluate(() => [...window.progressSeen]);
    assert.ok(seen.filter((value) => value > 0 && value < 1).length >= 2, 'the progress bar moved: ' + seen);
    assert.deepEqual(keyBytes(result), cliKey(path));
    assert.match(result.status, /150000 строк/);
  });

  it('a dropped sheet gives its key too', { skip: noCli }, async () => {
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
    const result = await finished();
    assert.deepEqual(keyBytes(result), cliKey(path));
  });

  it('a sheet with no two quantities in its header gives no key and says why', async () => {
    const path = join(scratch, 'nothing.csv');
    writeFileSync(path, 'Фамилия;Класс\nИванов;9А\n');
    const result = await chooseSheet(path);
    assert.equal(result.key, null);
    assert.match(result.status, /^Ключ не составлен: \S/);
    assert.equal(await page.$eval('#key-link-box', (p) => p.hidden), true);
  });

  it('a new sheet while a key is being made ends that key', { skip: noCli }, async () => {
    const rows = ['v0;angle'];
    for (let i = 0; i < 60000; i++) rows.push(`${i % 500 + 1};${i % 89 + 1}`);
    const long = join(scratch, 'longer.csv');
    writeFileSync(long, rows.join('\n') + '\n');
    const short = join(FIXTURES, 'sheets', 'tab.csv');
    const input = await page.$('#sheet');
    await input.uploadFile(long);
    await page.waitForFunction(() => !document.getElementById('key-progress-box').hidden);
    await input.uploadFile(short);
    const result = await finished();
    assert.deepEqual(keyBytes(result), cliKey(short));
  });
});
