// SPDX-License-Identifier: MIT
// The answer keys' module (src/web/keys/README.md) under Node: the spreadsheet files' libraries
// as built for WebAssembly read the files Calc saved as the native build does, and what the
// module writes reads back.
//
// The module comes from ZENOVAR_WEB_KEYS or build/wasm/src/web/keys (scripts/web-keys-test.sh);
// the keys it makes are compared with the command line's, ZENOVAR_CLI or build/release/src/cli/zenovar-cli.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { describe, it, before } from 'node:test';
import { fileURLToPath } from 'node:url';
import vm from 'node:vm';
import { loadKeysModule } from './support/keys-module.mjs';

const dir = process.env.ZENOVAR_WEB_KEYS ??
  fileURLToPath(new URL('../../build/wasm/src/web/keys', import.meta.url));
const files = fileURLToPath(new URL('../keys/spreadsheet/files', import.meta.url));
const cli = process.env.ZENOVAR_CLI ??
  fileURLToPath(new URL('../../build/release/src/cli/zenovar-cli', import.meta.url));
let keys;

before(async () => {
  keys = await loadKeysModule(dir);
});

const file = (name) => readFileSync(path.join(files, name));
const shown = (rows) => rows.map((row) => `${row.number}: ` + row.cells.map((cell) =>
  cell.kind === 'text' ? JSON.stringify(cell.text) : `${cell.kind} ${cell.value}`).join(' | '));

describe('sheetKind', () => {
  it('tells the files apart by their bytes', () => {
    assert.equal(keys.sheetKind(file('variants.ods')).kind, 'zip');
    assert.equal(keys.sheetKind(file('variants.xlsx')).kind, 'zip');
    assert.equal(keys.sheetKind(Buffer.from('№;v0;α\n1;2;3\n')).kind, 'text');
    assert.equal(keys.sheetKind(Buffer.from([0xff, 0xfe, 0x76, 0])).kind, 'utf16');
    assert.deepEqual(keys.sheetKind(file('variants.xls')),
      { kind: 'other', words: { english: 'an Excel 97–2003 workbook (.xls)',
                                russian: 'книга Excel 97–2003 (.xls)' } });
  });
});

describe('readSheet', () => {
  it('reads the sheet Calc opens on, as the native build does', () => {
    for (const name of ['traps.ods', 'traps.xlsx']) {
      const sheet = keys.readSheet(file(name), name);
      assert.equal(sheet.error, null);
      assert.equal(sheet.sheetName, 'Варианты');
      assert.deepEqual(shown(sheet.rows).slice(0, 3), [
        '3: "№" | "Скорость, м/с" | "Угол, °" | "Заметки"',
        '4: number 1 | number 0.1 | number 30 | number 30',
        '5: number 2 | "  12,5  два  пробела " | error 0 | date 45296 | percentage 0.15',
      ]);
    }
  });

  it('refuses what it does not read, in both languages', () => {
    const sheet = keys.readSheet(file('protected.xlsx'), '9А.xlsx');
    assert.deepEqual(sheet.rows, []);
    assert.match(sheet.error.english, /^9А.xlsx is a workbook protected by a password/);
    assert.match(sheet.error.russian, /^9А.xlsx — книга, защищённая паролем/);
  });
});

describe('writeSheet', () => {
  for (const format of ['ods', 'xlsx']) {
    it(`writes ${format} that reads back`, () => {
      const rows = [['№ варианта', 'Вывод'], [1, 'Тело упадет  на Землю'], [0.1, null, 'x']];
      const written = keys.writeSheet(format, rows, 'Ключ');
      assert.ok(written.bytes instanceof Uint8Array);
      const sheet = keys.readSheet(written.bytes, `key.${format}`);
      assert.equal(sheet.error, null);
      assert.equal(sheet.sheetName, 'Ключ');
      assert.deepEqual(shown(sheet.rows), [
        '1: "№ варианта" | "Вывод"',
        '2: number 1 | "Тело упадет  на Землю"',
        '3: number 0.1 | empty 0 | "x"',
      ]);
    });
  }
});

describe('keyOfSheet', () => {
  // The command line's key of a sheet, written by --output to a file of the format asked for.
  const cliKey = (name, format) => {
    const folder = mkdtempSync(path.join(os.tmpdir(), 'zenovar-keys-'));
    try {
      const key = path.join(folder, `key.${format}`);
      try {
        execFileSync(cli, ['--batch', path.join(files, name), `--output=${key}`], { stdio: 'ignore' });
      } catch (error) {
        if (error.status !== 1) throw error;  // 1: rows with messages, the key written
      }
      return readFileSync(key);
    } finally {
      rmSync(folder, { recursive: true, force: true });
    }
  };
  const noCli = !existsSync(cli) && `no ${cli} (scripts/web-keys-test.sh builds it)`;

  for (const name of ['variants.ods', 'variants.xlsx', 'traps.ods', 'traps.xlsx']) {
    // The files embed the moment they were written: their cells are compared, a CSV key byte
    // for byte.
    for (const format of ['ods', 'xlsx', 'csv']) {
      it(`${name} to ${format}: the command line's key`, { skip: noCli }, () => {
        const made = keys.keyOfSheet(file(name), name, format, { toFile: true });
        assert.equal(made.summary.status, 'done', made.summary.message);
        assert.equal(made.summary.fileName, `${name.replace(/\.\w+$/, '')} — ключ.${format}`);
        const expected = cliKey(name, format);
        if (format === 'csv') {
          assert.equal(Buffer.from(made.bytes).toString('utf8'), expected.toString('utf8'));
          return;
        }
        const ours = keys.readSheet(made.bytes, `key.${format}`);
        const theirs = keys.readSheet(expected, `key.${format}`);
        assert.equal(ours.error, null);
        assert.deepEqual(ours, theirs);
        assert.ok(ours.rows.length > 1);
      });
    }
  }

  it('refuses a sheet it cannot read, with the words of the window, and no bytes', () => {
    const locked = keys.keyOfSheet(file('protected.xlsx'), '9А.xlsx', 'xlsx', {});
    assert.equal(locked.summary.status, 'refused');
    assert.match(locked.summary.message, /^9А.xlsx — книга, защищённая паролем/);
    assert.equal(locked.bytes.length, 0);
    const text = keys.keyOfSheet(Buffer.from('№;v0;α\n1;2;3\n'), 'a.ods', 'ods', {});
    assert.equal(text.summary.status, 'refused');
    assert.equal(text.bytes.length, 0);
  });

  it('refuses a sheet whose headers name no quantities', () => {
    const rows = [['Имя', 'Класс'], ['Аня', '9А']];
    const sheet = keys.writeSheet('ods', rows, 'Лист1').bytes;
    const made = keys.keyOfSheet(sheet, 'список.ods', 'ods', {});
    assert.equal(made.summary.status, 'refused');
    assert.notEqual(made.summary.message, '');
    assert.equal(made.bytes.length, 0);
  });
});

// The page's key maker (web/key-maker.js, as the keys' worker runs it): an .ods or .xlsx goes to
// this module whole and comes back as its key in its own format; a CSV still goes to the core.
describe('the key maker with a workbook', () => {
  let maker;
  before(() => {
    const context = { self: {}, Blob, TransformStream, Promise, Uint8Array };
    vm.runInNewContext(readFileSync(new URL('../../web/key-maker.js', import.meta.url), 'utf8'),
      context);
    maker = context.self.ZenovarKeyMaker;
  });
  const noCore = { keys: () => assert.fail('a workbook went to the CSV core') };
  const workbooks = () => Promise.resolve(keys);

  for (const name of ['traps.ods', 'traps.xlsx']) {
    it(`${name}: its key in its own format, as the command line's`, async () => {
      const format = name.slice(name.lastIndexOf('.') + 1);
      let progress = 0;
      const made = await maker.make(noCore, new Blob([file(name)]), {
        to: { kind: 'blob' }, key: { digits: 3, toFile: true }, name, workbooks,
        mediaType: 'x/y', progress: (value) => { progress = value; },
      });
      assert.equal(made.summary.status, 'done', made.summary.message);
      assert.equal(made.summary.fileName, `traps — ключ.${format}`);
      assert.equal(progress, 1);
      const bytes = new Uint8Array(await made.key.arrayBuffer());
      const direct = keys.keyOfSheet(file(name), name, format, { digits: 3, toFile: true });
      assert.deepEqual(keys.readSheet(bytes, name), keys.readSheet(direct.bytes, name));
    });
  }

  it('refuses a workbook where the module cannot be loaded, and one too long to keep', async () => {
    const sheet = new Blob([file('traps.ods')]);
    const fromFolder = await maker.make(noCore, sheet, { to: { kind: 'blob' }, key: {}, name: 'a.ods' });
    assert.equal(fromFolder.summary.status, 'refused');
    assert.match(fromFolder.summary.message, /сохраните таблицу как CSV/);
    const small = { ...keys, maxSheetBytes: () => 100, tooLong: keys.tooLong,
                    keyOfSheet: () => assert.fail('read past the limit') };
    const long = await maker.make(noCore, sheet, { to: { kind: 'blob' }, key: {}, name: 'a.ods',
                                                   workbooks: () => Promise.resolve(small) });
    assert.equal(long.summary.status, 'refused');
    assert.match(long.summary.message, /^a\.ods: файл таблицы читается целиком, до 128 МиБ/);
    assert.equal(keys.maxSheetBytes(), 128 * 1024 * 1024);
  });

  it('a workbook that gives no key writes nothing', async () => {
    const sheet = keys.writeSheet('xlsx', [['Имя'], ['Аня']], 'Лист1').bytes;
    let opened = false;
    const made = await maker.make(noCore, new Blob([sheet]), {
      to: { kind: 'port', port: { postMessage: () => { opened = true; }, close() {} } },
      key: {}, name: 'список.xlsx', workbooks,
    });
    assert.equal(made.summary.status, 'refused');
    assert.equal(opened, false);
  });
});
