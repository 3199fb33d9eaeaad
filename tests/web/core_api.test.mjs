// SPDX-License-Identifier: MIT
// The WebAssembly core's calls as the page makes them (src/web/README.md), under Node: what the
// bindings add to the core (quantity keys, separators, optional arguments, the error box's
// text, the answer key sessions) and that they pass everything else through. The numbers
// themselves are checked against the reference by tests/differential/wasm_differential.mjs.
//
// The core comes from ZENOVAR_WEB_CORE or build/wasm/src/web (scripts/web.sh --core-only).
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { describe, it, before } from 'node:test';
import { fileURLToPath } from 'node:url';
import vm from 'node:vm';

const dir = process.env.ZENOVAR_WEB_CORE ??
  fileURLToPath(new URL('../../build/wasm/src/web', import.meta.url));
let core;

before(async () => {
  vm.runInThisContext(readFileSync(path.join(dir, 'zenovar-core.js'), 'utf8'));
  core = await globalThis.ZenovarModule({ wasmBinary: readFileSync(path.join(dir, 'zenovar-core.wasm')) });
});

const typical = ['20', '30', '2,04081632647771', '35,3479756640601', '5,10204081606203'];
const choices = '\n\nPress OK to ignore and risk data corruption.\nPress Abort to kill the program.';

describe('compute', () => {
  const cases = [
    ['the base pair', ['v0', 'angle', '20', '30'], [
      { kind: 'results', texts: typical },
      { kind: 'verdict', code: 'falls', text: 'Тело упадет  на Землю' }]],
    ['the lists the other way round', ['angle', 'v0', '30', '20'], [
      { kind: 'results', texts: typical },
      { kind: 'verdict', code: 'falls', text: 'Тело упадет  на Землю' }]],
    ['an escape speed', ['v0', 'angle', '16650', '45'], [
      { kind: 'results' },
      { kind: 'verdict', code: 'leaves-solar-system', text: 'Тело покинет пределы Солнечной системы' }]],
    ['the first field empty', ['v0', 'angle', '', '30'], [
      { kind: 'focus', field: 1 }, { kind: 'message', text: 'Введите данные' }]],
    ['the second field empty', ['v0', 'angle', '20', ''], [
      { kind: 'focus', field: 2 }, { kind: 'message', text: 'Введите данные' }]],
    ['time and height', ['time', 'height', '2', '5'], [{ kind: 'message', text: 'Невозможно вычислить' }]],
    ['no selection: null', [null, 'angle', '20', '30'], []],
    ['no selection: empty', ['v0', '', '20', '30'], []],
    ['no selection: an unknown key', ['V0', 'angle', '20', '30'], []],
    ['no selection: not a string', [0, 'angle', '20', '30'], []],
    ['a text that is no number', ['v0', 'angle', '2x', '30'], [{
      kind: 'fail', error: 'convert', message: '"2x" is an invalid float',
      boxText: '"2x" is an invalid float.' + choices }]],
    ['a point where the comma is the separator', ['v0', 'angle', '20.5', '30'], [{
      kind: 'fail', error: 'convert', message: '"20.5" is an invalid float' }]],
    ['a division by zero', ['v0', 'time', '0', '1'], [{
      kind: 'fail', error: 'division-by-zero', boxText: 'Division by zero.' + choices }]],
    ['Nan: the results, then the failure', ['v0', 'angle', 'Nan', '1'], [
      { kind: 'results', texts: ['Nan', '1', 'Nan', 'Nan', 'Nan'] },
      { kind: 'fail', error: 'invalid-operation', message: 'Invalid floating point operation' }]],
  ];
  for (const [name, args, want] of cases) {
    it(name, () => {
      const plan = core.compute(...args);
      assert.equal(plan.length, want.length, JSON.stringify(plan));
      want.forEach((action, i) => assert.deepEqual(pick(plan[i], Object.keys(action)), action));
    });
  }

  it('gives the values beside the texts, as doubles for drawing', () => {
    const [results] = core.compute('v0', 'angle', '20', '30');
    assert.deepEqual(results.values.map((v) => v.toPrecision(15)), results.texts.map((t) =>
      Number(t.replace(',', '.')).toPrecision(15)));
    const [nan] = core.compute('v0', 'angle', 'Nan', '1');
    assert.ok(Number.isNaN(nan.values[0]));
    const [inf] = core.compute('range', 'angle', 'Inf', '30');
    assert.equal(inf.values[3], Infinity);
  });

  it('shortens a long quote in the box, never in the message', () => {
    const text = '7'.repeat(60) + 'x';
    const [fail] = core.compute('v0', 'angle', text, '30');
    assert.equal(fail.message, `"${text}" is an invalid float`);
    assert.equal(fail.boxText, `"${'7'.repeat(39)}…" is an invalid float.` + choices);
    const cyrillic = 'ж'.repeat(41);
    assert.equal(core.compute('v0', 'angle', cyrillic, '30')[0].boxText,
                 `"${'ж'.repeat(39)}…" is an invalid float.` + choices);
  });

  it('reads and writes with the separators it is given, the Russian ones by default', () => {
    const english = { decimalSeparator: '.', thousandSeparator: ',' };
    assert.deepEqual(core.compute('v0', 'angle', '20.5', '30', english)[0].texts.slice(0, 3),
                     ['20.5', '30', '2.09183673463965']);
    assert.equal(core.compute('v0', 'angle', '1 000', '30')[0].error, 'convert');
    assert.equal(core.compute('v0', 'angle', '1 000', '30', english)[0].error, 'convert');
    // A separator that is not one ASCII character is the default one.
    for (const odd of [{ decimalSeparator: ',,' }, { decimalSeparator: 'ж' }, { decimalSeparator: 5 }, null, 'x']) {
      assert.deepEqual(core.compute('v0', 'angle', '20,5', '30', odd)[0].texts[0], '20,5', JSON.stringify(odd));
    }
  });

  it('takes any text without failing: NUL, surrogates, a megabyte', () => {
    for (const text of ['1\0', '\ud800', '😀', '9'.repeat(1 << 20), '\u00a0', '-0', '1e99999']) {
      const plan = core.compute('v0', 'angle', text, '30');
      assert.ok(plan.length > 0);
    }
  });
});

describe('drawing', () => {
  const GROUND = ['Парабола — лишь формулы', 'броска у поверхности Земли'];
  // The compute, the room (width, height, least width, least height) and what the drawing shows.
  const cases = [
    ['a typical throw', ['v0', 'angle', '20', '30'], [150, 100, 20, 8], {
      drawable: true, reason: [], vertical: false, notes: [],
      heightLabel: 'h = 5,10 м', rangeLabel: 'S = 35,3 м', angleLabel: 'α = 30°',
      scale: { enlarged: 'none', width: 150, height: 21.65 } }],
    ['a vertical throw', ['v0', 'angle', '9,8', '90'], [150, 100, 20, 8], {
      drawable: true, vertical: true, notes: [], heightLabel: 'h = 4,9 м', angleLabel: 'α = 90°',
      // The solution's zero, not the result field's 3,67·10⁻⁹.
      rangeLabel: 'S = 0 м',
      scale: { enlarged: 'none', width: 0, height: 100 } }],
    ['a height too low to see, enlarged', ['range', 'height', '100', '0,001'], [150, 100, 20, 8], {
      drawable: true, vertical: false, notes: ['Высота увеличена в 10000 раз'],
      heightLabel: 'h = 0,001 м', rangeLabel: 'S = 100 м', angleLabel: 'α = 0,00229°',
      scale: { enlarged: 'height', width: 150, height: 15 } }],
    ['a range too short to see, enlarged', ['v0', 'angle', '20', '88'], [150, 100, 20, 8], {
      drawable: true, vertical: false, notes: ['Дальность увеличена в 2 раза'], rangeLabel: 'S = 2,85 м',
      scale: { enlarged: 'range', width: 27.94, height: 100 } }],
    ['an enlargement beyond a million, with the verdict\'s note first', ['range', 'height', '1000000', '0,001'],
      [100, 100, 20, 8], { notes: [...GROUND, 'Высота увеличена в 1·10⁸ раз'], rangeLabel: 'S = 1·10⁶ м',
        scale: { enlarged: 'height', width: 100, height: 10 } }],
    ['an escape speed, under the verdict\'s note', ['v0', 'angle', '16650', '45'], [150, 100, 20, 8], {
      drawable: true, notes: GROUND }],
    ['an angle above 90°', ['v0', 'angle', '20', '120'], [150, 100, 20, 8], {
      drawable: false, reason: ['Нечего рисовать:', 'S = −35,3 м'], notes: [], scale: null }],
    ['results that are not numbers, then a failure', ['v0', 'angle', 'Nan', '1'], [150, 100, 20, 8], {
      drawable: false, reason: ['Нечего рисовать:', 'V0 = Nan'], scale: null }],
  ];
  for (const [name, given, room, want] of cases) {
    it(name, () => {
      const drawing = core.drawing(...given, ...room);
      const { scale, ...rest } = want;
      assert.deepEqual(pick(drawing, Object.keys(rest)), rest);
      if (scale === undefined) return;
      if (scale === null) return assert.equal(drawing.scale, null);
      assert.equal(drawing.scale.enlarged, scale.enlarged);
      for (const key of ['width', 'height']) {
        if (key in scale) assert.ok(Math.abs(drawing.scale[key] - scale[key]) < 0.01, `${key}: ${drawing.scale[key]}`);
      }
    });
  }

  it('gives the scale in pixels a metre, one for both axes unless one is enlarged', () => {
    const typical = core.drawing('v0', 'angle', '20', '30', 150, 100, 20, 8).scale;
    assert.equal(typical.x, typical.y);
    assert.ok(Math.abs(typical.x * 35.3479756640601 - 150) < 1e-9);
    const low = core.drawing('range', 'height', '100', '0,001', 150, 100, 20, 8).scale;
    assert.deepEqual([low.x, low.y], [1.5, 15000]);
  });

  it('is null where the compute writes no results', () => {
    for (const given of [['time', 'height', '2', '5'], ['v0', 'angle', '', '30'],
      ['v0', 'angle', '2x', '30'], [null, 'angle', '20', '30'], ['v0', 'time', '0', '1']]) {
      assert.equal(core.drawing(...given, 150, 100, 20, 8), null, JSON.stringify(given));
    }
  });

  it('writes its labels with the settings\' decimal separator', () => {
    const drawing = core.drawing('v0', 'angle', '20.0', '30', 150, 100, 20, 8, { decimalSeparator: '.' });
    assert.equal(drawing.heightLabel, 'h = 5.10 м');
  });

  it('takes any room it is given: missing, negative or not a number is the least', () => {
    for (const room of [[], [NaN, -1, Infinity, 'x'], [0, 0, 1e9, 1e9], [1e300, 1e300, 20, 8]]) {
      const { scale } = core.drawing('v0', 'angle', '20', '30', ...room);
      for (const key of ['x', 'y', 'width', 'height']) {
        assert.ok(Number.isFinite(scale[key]) && scale[key] >= 0, `${JSON.stringify(room)} ${key}: ${scale[key]}`);
      }
    }
  });

  it('draws throws far beyond a double\'s range, in pixels a double holds', () => {
    for (const given of [['v0', 'angle', '1E-2000', '45'], ['v0', 'angle', '1E2000', '45'],
      ['range', 'height', '1E2000', '1E-2000'], ['range', 'angle', '1E-4000', '89'],
      ['height', 'angle', '1E4000', '1']]) {
      const drawing = core.drawing(...given, 150, 100, 20, 8);
      assert.equal(drawing.drawable, true, JSON.stringify(given));
      assert.ok(Number.isFinite(drawing.scale.width) && Number.isFinite(drawing.scale.height), JSON.stringify(drawing));
    }
  });
});

describe('solution', () => {
  it('is the school form of the same compute', () => {
    const text = core.solution('v0', 'angle', '20', '30');
    assert.match(text, /^Дано:\n/);
    assert.match(text, /\nОтвет:\n/);
    assert.ok(text.endsWith('\n'));
    assert.equal(core.solution('angle', 'v0', '30', '20', 3), core.solution('angle', 'v0', '30', '20'));
    assert.equal(core.solution('angle', 'v0', '30', '20', '7'), core.solution('angle', 'v0', '30', '20'));
  });

  it('says why where the compute writes no results, and what the page showed, in Russian', () => {
    for (const [args, shown] of [[['v0', 'angle', '', '30'], 'сообщение «Введите данные»'],
                                 [['time', 'height', '2', '5'], 'сообщение «Невозможно вычислить»'],
                                 [['v0', 'angle', '2x', '30'], 'окно ошибки чтения числа'],
                                 [[null, 'angle', '1', '2'], 'сообщение «Выберите величину в списке»']]) {
      const text = core.solution(...args);
      assert.match(text, /^Решения нет: /, JSON.stringify(args));
      assert.ok(text.endsWith(`Итог в программе: ${shown}.\n`), text);
      assert.doesNotMatch(text, /invalid|Программа/);
    }
    // What the page's value fields take, not what the command line reads.
    assert.match(core.solution('v0', 'angle', '2,,5', '30'), /В поле набирают только цифры/);
  });

  it('is also an HTML fragment with its formulas in MathML, or as plain text kept together', () => {
    const math = core.solutionMarkup('v0', 'angle', '20', '30');
    assert.equal(math, core.solutionMarkup('v0', 'angle', '20', '30', 3, true));
    assert.match(math, /^<div class="solution-section"><p class="solution-heading">Дано:<\/p>/);
    assert.ok(math.includes('<msub><mi>v</mi><mn>0</mn></msub>'), math);
    assert.ok(math.includes('<mfrac>'), math);
    const plain = core.solutionMarkup('v0', 'angle', '20', '30', 3, false);
    assert.doesNotMatch(plain, /<math/);
    assert.ok(plain.includes('<span class="solution-formula">20\u00A0м/с</span>'), plain);
    // The lines are the plain text's, line for line.
    const lines = (markup) => markup.match(/<p class="solution-(heading|line)">/g).length;
    const text = core.solution('v0', 'angle', '20', '30');
    assert.equal(lines(plain), text.split('\n').filter((line) => line !== '').length);
    assert.equal(lines(math), lines(plain));
    // What a user typed is never markup.
    const typed = core.solutionMarkup('v0', 'angle', '<b>&', '30');
    assert.ok(typed.includes('«&lt;b&gt;&amp;»'), typed);
  });

  it('rounds its answer to the digits asked: 3 by default, 2 to 15', () => {
    const answer = (digits) => core.solution('v0', 'angle', '20', '30', digits).split('Ответ:\n')[1].split('\n')[0];
    // A number and its unit are joined by a no-break space.
    assert.equal(answer(undefined), 't ≈ 2,04\u00A0с');
    assert.equal(answer(5), 't ≈ 2,0408\u00A0с');
    assert.equal(answer(1), 't ≈ 2,0\u00A0с');
    assert.equal(answer(99), 't = 2,04081632647771\u00A0с');
  });

  it('writes its numbers with the decimal separator given', () => {
    const text = core.solution('v0', 'angle', '20.5', '30', undefined, { decimalSeparator: '.', thousandSeparator: ',' });
    assert.match(text, /20\.5/);
    assert.doesNotMatch(text, /20,5/);
  });
});

describe('entry filter', () => {
  const cases = [
    ['digits pass', '0123456789', undefined, '0123456789'],
    ['both marks become the decimal comma', '1,5.2', undefined, '1,5,2'],
    ['or the separator given', '1,5', '.', '1.5'],
    ['letters, blanks, signs and control characters go', 'a -+eE\t\n\r\b', undefined, ''],
    ['characters outside ASCII go whole', 'жё😀1', undefined, '1'],
    ['nothing typed', '', undefined, ''],
  ];
  for (const [name, typed, separator, want] of cases) {
    it(name, () => assert.equal(core.filterTyped(typed, separator), want));
  }

  it('takes one character at a time too', () => {
    assert.equal(core.filterKey('7'), '7');
    assert.equal(core.filterKey('.'), ',');
    assert.equal(core.filterKey('.', '.'), '.');
    assert.equal(core.filterKey('ж'), '');
    assert.equal(core.filterKey(''), '');
  });
});

describe('catalogue', () => {
  it('lists the five quantities in list order', () => {
    assert.deepEqual(core.catalogue().map((q) => q.key), ['v0', 'angle', 'time', 'range', 'height']);
    assert.deepEqual(core.catalogue()[0], {
      key: 'v0', listText: 'начальной скорости (м/с)', symbol: 'v₀', unit: 'м/с',
      header: 'Начальная скорость, м/с', name: 'начальная скорость' });
  });
});

// The page's HTML holds the core's texts for its first paint, before the core is loaded: the
// lists' entries and the help's lines must be the core's own.
describe("the page's copy of the core's texts", () => {
  const html = readFileSync(fileURLToPath(new URL('../../web/index.html', import.meta.url)), 'utf8');
  const unescape = (text) => text.replaceAll('&quot;', '"').replaceAll('&lt;', '<')
    .replaceAll('&gt;', '>').replaceAll('&amp;', '&');
  const all = (pattern) => [...html.matchAll(pattern)].map((m) => unescape(m[1]));

  it('has the help text line by line, the formulas where the core has an empty line', () => {
    const helpHtml = html.slice(html.indexOf('id="help-text"'), html.indexOf('</aside>', html.indexOf('id="help-text"')));
    const pieces = helpHtml.split('class="help-formulas"');
    assert.equal(pieces.length, 2, 'one block of formulas');
    const [before, after] = pieces.map((piece) => [...piece.matchAll(/<span class="help-line">([^<]*)<\/span>/g)]
      .map((m) => unescape(m[1])));
    assert.deepEqual([...before, '', ...after], core.help().lines);
  });

  // The first paint's entry filter (inline in the page, for before the core is loaded) is the
  // core's, character by character: every code point but the lone surrogates, one at a time.
  it("filters typed characters as the core's filter does, every one of them", () => {
    const script = html.match(/<script>\n([\s\S]*?)<\/script>/)[1];
    const window = {};
    const document = { visibilityState: 'hidden', addEventListener() {}, createElement: () => ({}), head: { append() {} } };
    vm.runInNewContext(script, { window, document, location: { protocol: 'file:' }, WeakMap, Set });
    const early = window.ZenovarEarly.filter;
    const differ = [];
    for (let code = 0; code <= 0x10ffff; code++) {
      if (code >= 0xd800 && code <= 0xdfff) continue;
      const character = String.fromCodePoint(code);
      if (early(character) !== core.filterTyped(character)) differ.push(code.toString(16));
    }
    assert.deepEqual(differ.slice(0, 20), []);
    assert.equal(early('+1e5 -2.5,x'), core.filterTyped('+1e5 -2.5,x'));
  });

  it("has both lists with the catalogue's entries in list order", () => {
    const entries = core.catalogue().map((q) => [q.key, q.listText]);
    const options = [...html.matchAll(/<option value="([^"]*)"[^>]*>([^<]*)<\/option>/g)]
      .map((m) => [m[1], unescape(m[2])])
      .filter(([value]) => !/^[0-9,]+$/.test(value));  // not the solution's and the key's digits, nor g
    assert.deepEqual(options, [...entries, ...entries]);
  });
});

describe('answer keys', () => {
  const encode = (text) => new TextEncoder().encode(text);
  const decode = (bytes) => new TextDecoder().decode(bytes);
  const sheet = 'v0;angle\r\n20;30\r\n10;2x\r\n;\r\n5\r\n';

  function keyOf(pieces, options) {
    const session = core.keys('Вариант 1.csv', options);
    const parts = pieces.map((piece) => decode(session.push(encode(piece))));
    const end = session.finish();
    return { text: parts.join('') + decode(end.bytes), summary: end.summary };
  }

  it('is the same whatever the pieces the sheet comes in', () => {
    const whole = keyOf([sheet]);
    assert.equal(keyOf([...sheet]).text, whole.text);
    assert.equal(keyOf([sheet.slice(0, 7), sheet.slice(7)]).text, whole.text);
    assert.match(whole.text, /^v0;angle;v0;angle;time;range;height;verdict;message\r\n20;30;20;30;"2,04081632647771";/);
    assert.deepEqual(pick(whole.summary, ['status', 'rows', 'fileName']),
                     { status: 'done', rows: 3, fileName: 'Вариант 1 — ключ.csv' });
    assert.equal(whole.summary.rowsWithMessages, 2);
  });

  it('writes JSON Lines when asked, with the solution', () => {
    const { text, summary } = keyOf([sheet], { format: 'json', solution: true });
    const first = JSON.parse(text.split('\n')[0]);
    assert.equal(first.v0, '20');
    assert.match(first.solution, /^Дано:/);
    assert.equal(summary.fileName, 'Вариант 1 — ключ.jsonl');
  });

  // The page's choices: the g every row is computed with (either decimal mark; any other text is
  // the program's 9,8), and a key written to a file of its own, which then starts with a
  // byte-order mark, as the command line's --output key does.
  it('computes with the g it is given', () => {
    const row = (g) => keyOf(['v0;angle\r\n20;30\r\n'], { digits: 6, g }).text.split('\r\n')[1];
    const cases = [
      [undefined, '9,8'],
      ['9,8', '9,8'],
      ['9,81', '9,81'],
      ['9.81', '9,81'],
      ['10', '10'],
      [10, '10'],
      [9.81, '9,81'],
      ['9,7', '9,8'],
      ['', '9,8'],
    ];
    const rows = {
      '9,8': '20;30;20;30;"2,04082";"35,348";"5,10204";falls;',
      '9,81': '20;30;20;30;"2,03874";"35,3119";"5,09684";falls;',
      '10': '20;30;20;30;2;"34,641";5;falls;',
    };
    for (const [g, expected] of cases) assert.equal(row(g), rows[expected], String(g));
  });

  it('starts a UTF-8 CSV key with a byte-order mark when it goes to a file of its own', () => {
    const bytes = (options) => {
      const session = core.keys('a.csv', options);
      const out = [...session.push(encode('v0;angle\r\n20;30\r\n'))];
      out.push(...session.finish().bytes);
      return out;
    };
    const BOM = [0xef, 0xbb, 0xbf];
    const cases = [
      [{ toFile: true }, true],
      [{ toFile: false }, false],
      [{}, false],
      [{ toFile: true, format: 'json' }, false],
    ];
    for (const [options, bom] of cases) {
      assert.equal(bytes(options).slice(0, 3).join() === BOM.join(), bom, JSON.stringify(options));
    }
    // The rest of the key is the same either way.
    assert.deepEqual(bytes({ toFile: true }).slice(3), bytes({}));
  });

  it('refuses a sheet that gives no key, and says why in Russian, naming the sheet', () => {
    for (const bad of ['a;b\n1;2\n', '', 'v0\n1\n']) {
      const { text, summary } = keyOf([bad]);
      assert.equal(summary.status, 'refused', bad);
      assert.equal(text, '');
      assert.match(summary.message, /^Вариант 1\.csv/);
      assert.match(summary.message, /[а-я]/);
    }
  });

  it('hands the key over while the sheet still comes in (after its first 64 KiB)', () => {
    const rows = Array.from({ length: 20000 }, (_, i) => `${10 + (i % 50)};${i % 90}`).join('\n');
    const session = core.keys('long.csv');
    let early = 0;
    for (const piece of [encode('v0;angle\n' + rows + '\n'), encode('20;30\n')]) early += session.push(piece).length;
    const end = session.finish();
    assert.ok(early > 0, 'nothing before finish');
    assert.equal(end.summary.rows, 20001);
  });

  it('ends once: finished or cancelled, a session takes nothing more', () => {
    const finished = core.keys('a.csv');
    finished.finish();
    assert.throws(() => finished.push(encode('v0;angle\n')));
    assert.throws(() => finished.finish());
    const cancelled = core.keys('a.csv');
    cancelled.push(encode('v0;angle\n20;30\n'));
    cancelled.cancel();
    cancelled.cancel();
    assert.throws(() => cancelled.finish());
  });
});

it('tells its version', () => assert.match(core.version(), /^\d+\.\d+\.\d+$/));

function pick(object, keys) {
  return Object.fromEntries(keys.filter((k) => k in object).map((k) => [k, object[k]]));
}
