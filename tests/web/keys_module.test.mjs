// SPDX-License-Identifier: MIT
// The answer keys' module (src/web/keys/README.md) under Node: the spreadsheet files' libraries
// as built for WebAssembly read the files Calc saved as the native build does, and what the
// module writes reads back.
//
// The module comes from ZENOVAR_WEB_KEYS or build/wasm/src/web/keys (scripts/web-keys-test.sh).
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { describe, it, before } from 'node:test';
import { fileURLToPath } from 'node:url';
import vm from 'node:vm';

const dir = process.env.ZENOVAR_WEB_KEYS ??
  fileURLToPath(new URL('../../build/wasm/src/web/keys', import.meta.url));
const files = fileURLToPath(new URL('../keys/spreadsheet/files', import.meta.url));
let keys;

before(async () => {
  vm.runInThisContext(readFileSync(path.join(dir, 'zenovar-keys.js'), 'utf8'));
  keys = await globalThis.ZenovarKeysModule({
    wasmBinary: readFileSync(path.join(dir, 'zenovar-keys.wasm')),
  });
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
