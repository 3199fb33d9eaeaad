// SPDX-License-Identifier: MIT
// The page in a real browser: the compute command with its boxes in order, the clear command,
// the entry filter, help, the worked solution and its copy, what a screen reader is told,
// keyboard-only use.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { closeBox, computeBoxes, DESKTOP, open, openBox, results, setGiven, start } from './support/browser.mjs';

const EMPTY = ['', '', '', '', ''];
const ERROR_TAIL = '\n\nPress OK to ignore and risk data corruption.\nPress Abort to kill the program.';
const FALLS = 'Тело упадет  на Землю';

let session;
let page;

before(async () => {
  session = await start();
  await session.browser.defaultBrowserContext().overridePermissions(session.url.replace(/\/$/, ''),
    ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
  page = await open(session.browser, session.url, DESKTOP);
});
after(async () => {
  assert.deepEqual(page.problems, []);
  await session.close();
});

async function fresh() {
  await page.reload({ waitUntil: 'load' });
  await page.waitForFunction(() => document.documentElement.dataset.core === 'ready');
}

const focusedId = () => page.evaluate(() => document.activeElement && document.activeElement.id);

describe('start-up', () => {
  it('shows the lists on the initial speed and the angle, every field empty, the focus on the first list', async () => {
    await fresh();
    assert.deepEqual(await page.evaluate(() => [first.value, second.value, value1.value, value2.value]),
      ['v0', 'angle', '', '']);
    assert.deepEqual(await results(page), EMPTY);
    assert.equal(await focusedId(), 'first');
    assert.equal(await page.$eval('#solution', (b) => b.disabled), true);
    assert.equal(await page.$eval('#trajectory', (f) => f.hidden), true);
    const options = await page.$$eval('#first option, #second option', (all) => all.map((o) => [o.value, o.text]));
    const expected = [['v0', 'начальной скорости (м/с)'], ['angle', 'угла броска (градусы)'],
      ['time', 'времени полета (сек)'], ['range', 'дальности полета (м)'],
      ['height', 'максимальной высоты полета (м)']];
    assert.deepEqual(options, [...expected, ...expected]);
  });
});

describe('compute', () => {
  // The five result texts and the boxes after them, for every pair the core computes, in both
  // orders of the lists where the order matters for reading.
  const cases = [
    ['v0', '20', 'angle', '30', ['20', '30', '2,04081632647771', '35,3479756640601', '5,10204081606203']],
    ['angle', '30', 'v0', '20', ['20', '30', '2,04081632647771', '35,3479756640601', '5,10204081606203']],
    ['v0', '10', 'angle', '90', ['10', '90', '2,04081632653061', '9,16257536220733E-10', '5,10204081632653']],
    ['v0', '20', 'time', '2', ['20', '29,3405815758623', '2', '34,868897315516', '4,9']],
    ['v0', '20', 'range', '30', ['20', '23,6536080532072', '1,63757649016857', '30', '3,28502953241219']],
    ['v0', '20', 'height', '5', ['20', '29,668085129655', '2,02030508910442', '35,10915922127', '5']],
    ['angle', '30', 'time', '2', ['19,6000000005081', '30', '2', '33,9481958295233', '4,9']],
    ['angle', '30', 'range', '30', ['18,4250361814941', '30', '1,88010573275679', '30', '4,33012701877254']],
    ['angle', '30', 'height', '5', ['19,7989898737365', '30', '2,02030508910442', '34,6410161525748', '5']],
    ['range', '30', 'time', '2', ['17,91758912354', '33,15792388562', '2', '30', '4,9']],
    ['v0', '9,8', 'time', '2', ['9,8', '90,0000000025724', '2', '0', '4,9']],
    ['v0', '5,50', 'angle', '0', ['5,5', '0', '0', '0', '0']],
    ['range', '5', 'height', '2', ['7,38325808840515', '57,9946167935741', '1,27775312999988', '5', '2']],
  ];
  for (const [firstKey, text1, secondKey, text2, expected] of cases) {
    it(`${firstKey}=${text1}, ${secondKey}=${text2}`, async () => {
      await setGiven(page, firstKey, text1, secondKey, text2);
      const boxes = await computeBoxes(page);
      assert.deepEqual(await results(page), expected);
      assert.deepEqual(boxes, [{ text: FALLS, error: false }]);
    });
  }

  // One box for each verdict, the speed given or computed.
  const verdicts = [
    ['v0', '7909,999', 'Тело упадет  на Землю'],
    ['v0', '7910', 'Тело станет спутником Земли'],
    ['v0', '11200', 'Тело станет спутником Солнца'],
    ['v0', '16650', 'Тело покинет пределы Солнечной системы'],
    ['range', '20000000', 'Тело станет спутником Солнца'],
  ];
  for (const [key, text, verdict] of verdicts) {
    it(`${key}=${text} at 45° gives «${verdict}»`, async () => {
      await setGiven(page, key, text, 'angle', '45');
      assert.deepEqual(await computeBoxes(page), [{ text: verdict, error: false }]);
    });
  }

  it('draws the throw after results and keeps the drawing through a failed compute', async () => {
    await fresh();
    await setGiven(page, 'v0', '20', 'angle', '30');
    await computeBoxes(page);
    const drawn = await page.$eval('#trajectory', (f) => [f.hidden, f.querySelector('path') !== null,
      document.getElementById('trajectory-desc').textContent]);
    assert.equal(drawn[0], false);
    assert.equal(drawn[1], true);
    assert.equal(drawn[2], 'h = 5,10 м; S = 35,3 м; α = 30°');
    await setGiven(page, 'v0', '2x', 'angle', '30');
    await computeBoxes(page);
    assert.equal(await page.$eval('#trajectory-desc', (d) => d.textContent), drawn[2]);
  });
});

describe('the drawing', () => {
  const svgTexts = () => page.$$eval('#trajectory-svg text', (all) =>
    all.map((t) => t.textContent));
  // What the drawing shows for each compute, as the core gives it: its texts and whether the
  // flight is an arc (a path through the apex), a vertical line or not drawn.
  const GROUND = ['Парабола — лишь формулы', 'броска у поверхности Земли'];
  const cases = [
    ['a typical throw', ['v0', '20', 'angle', '30'], 'arc', ['α = 30°', 'h = 5,10 м', 'S = 35,3 м']],
    ['a vertical throw', ['v0', '9,8', 'angle', '90'], 'vertical', ['α = 90°', 'h = 4,9 м']],
    ['a height too low to see, enlarged, with its note', ['range', '100', 'height', '0,001'], 'arc',
      [/^Высота увеличена в [125]0* раз$/, 'α = 0,00229°', 'h = 0,001 м', 'S = 100 м']],
    ['an escape speed, with the verdict\'s note', ['v0', '16650', 'angle', '45'], 'arc',
      [...GROUND, 'α = 45°', 'h = 7,07·10⁶ м', 'S = 2,83·10⁷ м']],
    ['an angle above 90°: nothing to draw, and why', ['v0', '20', 'angle', '120'], 'none',
      ['Нечего рисовать:', 'S = −35,3 м']],
  ];
  for (const [name, [firstKey, text1, secondKey, text2], flight, texts] of cases) {
    it(name, async () => {
      await setGiven(page, firstKey, text1, secondKey, text2);
      await computeBoxes(page);
      // The enlargement's factor depends on the room the labels leave, so on the font.
      const shown = await svgTexts();
      assert.equal(shown.length, texts.length, JSON.stringify(shown));
      texts.forEach((text, i) => (text instanceof RegExp ? assert.match(shown[i], text) : assert.equal(shown[i], text)));
      const shape = await page.$eval('#trajectory-svg', (svg) => {
        const red = [...svg.querySelectorAll('[stroke="#c8281e"]')];
        if (red.length === 0) return 'none';
        return red[0].nodeName === 'line' ? 'vertical' : 'arc';
      });
      assert.equal(shape, flight);
      // Every text inside the picture, none over another.
      const boxes = await page.$$eval('#trajectory-svg text', (all) => all.map((t) => {
        const b = t.getBBox();
        return [b.x, b.y, b.x + b.width, b.y + b.height];
      }));
      const [, , width, height] = (await page.$eval('#trajectory-svg', (svg) =>
        svg.getAttribute('viewBox'))).split(' ').map(Number);
      for (const [i, [left, top, right, bottom]] of boxes.entries()) {
        assert.ok(left >= 0 && top >= 0 && right <= width && bottom <= height, `${shown[i]} outside`);
        for (const [l, t, r, b] of boxes.slice(i + 1)) {
          assert.ok(right <= l || r <= left || bottom <= t || b <= top, `${shown[i]} overlaps`);
        }
      }
    });
  }

  it('says what it shows to screen readers', async () => {
    await setGiven(page, 'range', '100', 'height', '0,001');
    await computeBoxes(page);
    assert.match(await page.$eval('#trajectory-desc', (d) => d.textContent),
      /^h = 0,001 м; S = 100 м; α = 0,00229°\. Высота увеличена в [125]0* раз$/);
  });
});

describe('messages and failures', () => {
  const base = ['20', '30', '2,04081632647771', '35,3479756640601', '5,10204081606203'];

  // Each case starts from the results of 20 m/s at 30°, so that "unchanged" shows.
  const cases = [
    { name: 'empty first field', given: ['v0', '', 'angle', '30'], boxes: ['Введите данные'], focus: 'value1' },
    { name: 'empty second field', given: ['v0', '20', 'angle', ''], boxes: ['Введите данные'], focus: 'value2' },
    { name: 'an empty first field before a bad second', given: ['v0', '', 'angle', 'x'], boxes: ['Введите данные'], focus: 'value1' },
    { name: 'blanks are not empty', given: ['v0', ' ', 'angle', '30'], fail: '" " is an invalid float.' },
    { name: 'the same quantity twice', given: ['time', '2', 'time', '2'], boxes: ['Невозможно вычислить'] },
    { name: 'time with height', given: ['height', '5', 'time', '2'], boxes: ['Невозможно вычислить'] },
    { name: 'a text that is not a number', given: ['v0', '2x', 'angle', '30'], fail: '"2x" is an invalid float.' },
    { name: 'the first read names the failure', given: ['angle', 'b', 'v0', 'a'], fail: '"a" is an invalid float.' },
    { name: '0/0', given: ['v0', '0', 'time', '0'], fail: 'Invalid floating point operation.' },
    { name: 'division by zero', given: ['v0', '0', 'time', '2'], fail: 'Division by zero.' },
    { name: 'arcsine above 1', given: ['v0', '20', 'range', '100'], fail: 'Invalid floating point operation.' },
    { name: 'overflow', given: ['v0', '1E4000', 'angle', '30'], fail: 'Floating point overflow.' },
  ];
  for (const c of cases) {
    it(c.name, async () => {
      await setGiven(page, 'v0', '20', 'angle', '30');
      await computeBoxes(page);
      await setGiven(page, ...c.given);
      const boxes = await computeBoxes(page);
      if (c.fail) {
        assert.deepEqual(boxes, [{ text: c.fail + ERROR_TAIL, error: true }]);
      } else {
        assert.deepEqual(boxes, c.boxes.map((text) => ({ text, error: false })));
      }
      assert.deepEqual(await results(page), base);
      if (c.focus) assert.equal(await focusedId(), c.focus);
    });
  }

  it('a NaN speed writes its results, then fails at the verdict', async () => {
    await setGiven(page, 'v0', 'Nan', 'angle', '1');
    const boxes = await computeBoxes(page);
    assert.deepEqual(await results(page), ['Nan', '1', 'Nan', 'Nan', 'Nan']);
    assert.deepEqual(boxes, [{ text: 'Invalid floating point operation.' + ERROR_TAIL, error: true }]);
  });

  it('the error box is a modal dialog with OK and Abort; Escape is OK', async () => {
    await setGiven(page, 'v0', '2x', 'angle', '30');
    await page.click('#compute');
    await openBox(page);
    const shown = await page.evaluate(() => {
      const box = document.getElementById('message');
      return {
        modal: box.matches(':modal'),
        buttons: [...box.querySelectorAll('button')].filter((b) => !b.hidden).map((b) => b.textContent),
        focus: document.activeElement.id,
        title: document.getElementById(box.getAttribute('aria-labelledby')).textContent,
        icon: document.getElementById('message-icon').getBoundingClientRect().width > 0,
      };
    });
    assert.deepEqual(shown, { modal: true, buttons: ['OK', 'Abort'], focus: 'message-ok', title: 'Зеновар', icon: true });
    await page.keyboard.press('Escape');
    await page.waitForFunction(() => !document.getElementById('message').open);
    assert.equal(await page.$eval('#value1', (f) => f.value), '2x');
    // A message box after it has no icon and no Abort.
    await setGiven(page, 'v0', '', 'angle', '30');
    await page.click('#compute');
    await openBox(page);
    assert.deepEqual(await page.evaluate(() => [document.getElementById('message-icon').getBoundingClientRect().width,
      document.getElementById('message-abort').getBoundingClientRect().width]), [0, 0]);
    await closeBox(page);
  });

  it('Abort starts the page again: lists on their first entries, every field empty, no drawing, no solution', async () => {
    await setGiven(page, 'v0', '20', 'angle', '30');
    await computeBoxes(page);
    await page.click('#solution');
    await page.select('#key-digits', '15');
    await page.select('#key-g', '10');
    await setGiven(page, 'time', '2x', 'range', '30');
    await page.click('#compute');
    assert.equal((await openBox(page)).error, true);
    await closeBox(page, '#message-abort');
    // The dialog is closed before its close event starts the page again.
    await page.waitForFunction(() => document.documentElement.dataset.computing === 'no');
    const state = await page.evaluate(() => ({
      lists: [first.value, second.value],
      fields: [value1.value, value2.value],
      trajectory: document.getElementById('trajectory').hidden,
      solution: [document.getElementById('solution').disabled, document.getElementById('solution-panel').hidden],
      focus: document.activeElement.id,
      label: value1.getAttribute('aria-label'),
      keyChoices: [document.getElementById('key-digits').value, document.getElementById('key-g').value],
    }));
    assert.deepEqual(state, {
      lists: ['v0', 'angle'], fields: ['', ''], trajectory: true, solution: [true, true], focus: 'first',
      label: 'Значение начальной скорости (м/с)', keyChoices: ['3', '9,8'],
    });
    assert.deepEqual(await results(page), EMPTY);
  });
});

describe('clear', () => {
  it('empties the seven fields, the drawing and the solution and keeps the lists', async () => {
    await setGiven(page, 'time', '2', 'range', '30');
    await computeBoxes(page);
    await page.click('#clear');
    assert.deepEqual(await page.evaluate(() => [first.value, second.value, value1.value, value2.value]),
      ['time', 'range', '', '']);
    assert.deepEqual(await results(page), EMPTY);
    assert.equal(await page.$eval('#trajectory', (f) => f.hidden), true);
    assert.equal(await page.$eval('#solution', (b) => b.disabled), true);
  });
});

describe('the entry filter', () => {
  // What typing each text shows.
  const typed = [
    ['12.5', '12,5'],
    ['-3', '3'],
    ['1e5', '15'],
    [' ', ''],
    ['1,2,3', '1,2,3'],
    ['+7.', '7,'],
    ['Zx*/', ''],
    ['абв9', '9'],
    ['½²٣', ''],
  ];
  for (const [keys, shown] of typed) {
    it(`typing ${JSON.stringify(keys)} shows ${JSON.stringify(shown)}`, async () => {
      await page.$eval('#value1', (f) => { f.value = ''; });
      await page.type('#value1', keys);
      assert.equal(await page.$eval('#value1', (f) => f.value), shown);
    });
  }

  it('inserts at the caret, replacing the selection, and Backspace deletes', async () => {
    await page.$eval('#value2', (f) => { f.value = '1234'; f.focus(); f.setSelectionRange(1, 3); });
    await page.keyboard.type('.');
    assert.deepEqual(await page.$eval('#value2', (f) => [f.value, f.selectionStart]), ['1,4', 2]);
    await page.keyboard.press('Backspace');
    assert.equal(await page.$eval('#value2', (f) => f.value), '14');
  });

  it('characters a phone keyboard composes pass the same filter', async () => {
    await page.$eval('#value1', (f) => { f.value = '7'; f.focus(); f.setSelectionRange(1, 1); });
    const cdp = await page.createCDPSession();
    await cdp.send('Input.imeSetComposition', { text: '-2.5', selectionStart: 4, selectionEnd: 4 });
    await cdp.send('Input.insertText', { text: '-2.5' });
    await cdp.detach();
    assert.equal(await page.$eval('#value1', (f) => f.value), '72,5');
  });

  it('pasted text is not filtered', async () => {
    await page.$eval('#value1', (f) => { f.value = '1'; f.focus(); f.setSelectionRange(1, 1); });
    await page.evaluate(() => navigator.clipboard.writeText(' -1.5e3 x'));
    await page.keyboard.down('Shift');
    await page.keyboard.press('Insert', { commands: ['paste'] });
    await page.keyboard.up('Shift');
    assert.equal(await page.$eval('#value1', (f) => f.value), '1 -1.5e3 x');
    await page.type('#value1', '.');
    assert.equal(await page.$eval('#value1', (f) => f.value), '1 -1.5e3 x,');
  });

  // The shortcuts that type a control character, which the filter drops: each with the editing
  // command a browser would run for it, none of which may run.
  const shortcuts = [
    ['Control', 'KeyC', 'copy'], ['Control', 'KeyV', 'paste'], ['Control', 'KeyX', 'cut'],
    ['Control', 'KeyZ', 'undo'], ['Control', 'KeyY', 'redo'], ['Control', 'Backspace', 'deleteWordBackward'],
    ['Meta', 'KeyV', 'paste'], ['Meta', 'KeyX', 'cut'],
  ];
  for (const [modifier, key, command] of shortcuts) {
    it(`${modifier}+${key} does nothing in a value field`, async () => {
      await page.evaluate(() => navigator.clipboard.writeText('99'));
      await page.$eval('#value2', (f) => { f.value = ''; f.focus(); });
      await page.keyboard.type('12,5');
      await page.$eval('#value2', (f) => f.setSelectionRange(1, 4));
      await page.keyboard.down(modifier);
      await page.keyboard.press(key, { commands: [command] });
      await page.keyboard.up(modifier);
      assert.deepEqual(await page.$eval('#value2', (f) => [f.value, f.selectionStart, f.selectionEnd]), ['12,5', 1, 4]);
      assert.equal(await page.evaluate(() => navigator.clipboard.readText()), '99');
    });
  }

  it('Ctrl+A still selects the whole text, and the paste event still pastes', async () => {
    await page.$eval('#value1', (f) => { f.value = '12,5'; f.focus(); f.setSelectionRange(0, 0); });
    await page.keyboard.down('Control');
    await page.keyboard.press('KeyA', { commands: ['selectAll'] });
    await page.keyboard.up('Control');
    assert.deepEqual(await page.$eval('#value1', (f) => [f.selectionStart, f.selectionEnd]), [0, 4]);
    // As the context menu's «Вставить» does: a paste event, not a key.
    const pasted = await page.$eval('#value1', (f) => {
      const data = new DataTransfer();
      data.setData('text/plain', 'x');
      return f.dispatchEvent(new ClipboardEvent('paste', { clipboardData: data, cancelable: true }));
    });
    assert.equal(pasted, true, 'the paste event is not cancelled');
  });

  it('a value field is named after its list', async () => {
    await page.select('#second', 'height');
    assert.equal(await page.$eval('#value2', (f) => f.getAttribute('aria-label')),
      'Значение максимальной высоты полета (м)');
  });
});

describe('help', () => {
  it('opens beside the page without blocking it; Escape leaves it open, as the help window; its close button closes it', async () => {
    await fresh();
    await page.click('#help');
    const shown = await page.$eval('#help-panel', (p) => [p.hidden, p.textContent.includes(
      'Единственная неопределенная комбинация — это время полета и высота полета.'), p.contains(document.activeElement)]);
    assert.deepEqual(shown, [false, true, true]);
    assert.equal(await page.$eval('#help', (b) => b.getAttribute('aria-expanded')), 'true');
    await setGiven(page, 'v0', '20', 'angle', '30');
    assert.equal((await computeBoxes(page)).length, 1);
    await page.focus('#help-close');
    await page.keyboard.press('Escape');
    assert.equal(await page.$eval('#help-panel', (p) => p.hidden), false);
    await page.keyboard.press('Enter');
    assert.equal(await page.$eval('#help-panel', (p) => p.hidden), true);
    assert.equal(await focusedId(), 'help');
  });
});

describe('the worked solution', () => {
  it('opens on «Решение», follows each compute and the digits, and copies as plain text', async () => {
    await fresh();
    await setGiven(page, 'v0', '20', 'angle', '30');
    await computeBoxes(page);
    assert.equal(await page.$eval('#solution', (b) => b.disabled), false);
    await page.click('#solution');
    const shown3 = await page.$eval('#solution-text', (p) => p.innerHTML);
    assert.match(shown3, /Дано/);
    assert.equal(await page.$eval('#solution-panel', (p) => p.hidden), false);

    // Each number of digits shows the core's solution for it, its formulas in MathML (Chromium
    // sets MathML): v with the subscript 0, fractions.
    // (as the browser writes it back: entities as characters)
    const coreMarkup = (digits) => page.evaluate(async (n) => {
      const template = document.createElement('template');
      template.innerHTML =
        (await window.ZenovarCore.ready).solutionMarkup('v0', 'angle', '20', '30', n, true);
      return template.innerHTML;
    }, digits);
    const coreText = (digits) => page.evaluate(async (n) =>
      (await window.ZenovarCore.ready).solution('v0', 'angle', '20', '30', n), digits);
    assert.equal(shown3, await coreMarkup(3));
    assert.equal(await page.$$eval('#solution-text msub', (m) => m.length > 0), true);
    assert.equal(await page.$$eval('#solution-text mfrac', (m) => m.length > 0), true);
    await page.select('#digits', '15');
    assert.equal(await page.$eval('#solution-text', (p) => p.innerHTML), await coreMarkup(15));
    const text15 = await coreText(15);
    assert.match(await page.$eval('#solution-text', (p) => p.textContent), /35,3479756640601/);

    await page.click('#copy');
    await page.waitForFunction(() => document.getElementById('copied').textContent !== '');
    assert.equal(await page.$eval('#copied', (s) => s.textContent), 'Скопировано');
    assert.equal(await page.evaluate(() => navigator.clipboard.readText()), text15);

    await setGiven(page, 'v0', '10', 'angle', '45');
    await computeBoxes(page);
    assert.match(await page.$eval('#solution-text', (p) => p.textContent), /10/);
    assert.notEqual(await page.$eval('#solution-text', (p) => p.textContent), text15);

    await page.focus('#solution-text');
    await page.keyboard.press('Escape');
    assert.equal(await page.$eval('#solution-panel', (p) => p.hidden), true);
    assert.equal(await focusedId(), 'solution');
  });

  it('wraps a line only between words and formula pieces, even on the narrowest phone', async () => {
    const small = await open(session.browser, session.url,
      { width: 320, height: 568, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
    await setGiven(small, 'v0', '8000', 'angle', '45');
    await computeBoxes(small);
    await small.click('#solution');
    const pieces = await small.$$eval('#solution-text .solution-formula', (spans) => spans.map((span) =>
      ({ text: span.textContent, rects: span.getClientRects().length, right: span.getBoundingClientRect().right })));
    assert.ok(pieces.length > 20);
    for (const piece of pieces) assert.equal(piece.rects, 1, piece.text);
    // «v₀ = 20 м/с» of Дано is one line.
    const given = await small.$eval('#solution-text .solution-line', (line) =>
      [...line.querySelectorAll('.solution-formula')].map((span) => span.getBoundingClientRect().top));
    assert.equal(given.length, 2);
    assert.ok(Math.abs(given[0] - given[1]) < 8, JSON.stringify(given));
    await small.close();
  });

  // As the window's: «Решение» stays on after a message or a failure and says why there are no
  // results; the drawing and the results stay as they were.
  for (const [name, given] of [['a message', ['v0', '', 'angle', '30']], ['a failure', ['v0', '20', 'range', '100']]]) {
    it(`explains ${name}`, async () => {
      await setGiven(page, 'v0', '20', 'angle', '30');
      await computeBoxes(page);
      await setGiven(page, ...given);
      await computeBoxes(page);
      assert.equal(await page.$eval('#solution', (b) => b.disabled), false);
      await page.click('#solution');
      assert.match(await page.$eval('#solution-text', (p) => p.textContent), /Решения нет/);
      // The core's solution of that compute, as the browser reads its markup.
      assert.equal(await page.$eval('#solution-text', (p) => p.innerHTML), await page.evaluate(async (args) => {
        const template = document.createElement('template');
        template.innerHTML = (await window.ZenovarCore.ready)
          .solutionMarkup(...args, Number(document.getElementById('digits').value), true);
        return template.innerHTML;
      }, [given[0], given[2], given[1], given[3]]));
      await page.click('#solution-close');
    });
  }

  it('is off after «Очистить», as at the start', async () => {
    await setGiven(page, 'v0', '20', 'angle', '30');
    await computeBoxes(page);
    await page.click('#clear');
    assert.equal(await page.$eval('#solution', (b) => b.disabled), true);
  });
});

describe('for a screen reader', () => {
  it('names the formulas as they are said, the two lists apart, and has no ARIA its roles forbid', async () => {
    await fresh();
    const tree = await page.accessibility.snapshot({ interestingOnly: true });
    const all = [];
    (function walk(node) {
      all.push(node);
      for (const child of node.children || []) walk(child);
    })(tree);
    const images = all.filter((n) => n.role === 'image' && /равно/.test(n.name)).map((n) => n.name);
    assert.deepEqual(images.slice(0, 3), [
      'Эс равно вэ ноль в квадрате, делённое на же, умноженное на синус двух альфа',
      'Аш равно вэ ноль в квадрате, делённое на два же, умноженное на синус в квадрате альфа',
      'Тэ равно два вэ ноль на синус альфа, делённое на же',
    ]);
    assert.equal(all.some((n) => n.role === 'MathMLMath' || n.role === 'math'), false, 'a formula read glyph by glyph');
    const lists = all.filter((n) => n.role === 'combobox' && /^Значение/.test(n.name)).map((n) => n.name);
    assert.deepEqual(lists, ['Значение — первая известная величина', 'Значение — вторая известная величина']);
    // What shows of the two labels: "Значение", the rest visually hidden.
    assert.deepEqual(await page.$$eval('label[for=first], label[for=second]', (labels) => labels.map((label) =>
      [...label.childNodes].filter((node) => node.nodeType === Node.TEXT_NODE || !node.matches('.visually-hidden'))
        .map((node) => node.textContent).join(''))), ['Значение', 'Значение']);
    assert.equal(await page.$eval('#solution-text', (p) => p.hasAttribute('aria-label')), false);
  });

  it('keeps the help\'s sentences apart: a line with a capital letter begins a paragraph, in the first paint as from the core', async () => {
    const fromCore = await page.$$eval('#help-text p', (ps) => ps.map((p) => p.textContent));
    const firstPaint = await page.evaluate(async () => {
      const html = await (await fetch('index.html')).text();
      const copy = new DOMParser().parseFromString(html, 'text/html');
      return [...copy.querySelectorAll('#help-text p')].map((p) => p.textContent);
    });
    assert.deepEqual(fromCore, firstPaint);
    assert.ok(fromCore.some((p) => p.endsWith('ускорение свободного падения')));
    assert.ok(fromCore.some((p) => p.startsWith('Программа позволяет')));
  });
});

describe('keyboard only', () => {
  it('types, computes, reads the verdict and closes it without a mouse', async () => {
    await fresh();
    await page.keyboard.press('ArrowDown');  // the first list on its second entry
    await page.keyboard.press('Tab');
    await page.keyboard.type('30');
    await page.keyboard.press('Tab');
    await page.keyboard.press('ArrowUp');  // the second list on its first entry
    await page.keyboard.press('Tab');
    await page.keyboard.type('20');
    await page.keyboard.press('Tab');
    assert.equal(await focusedId(), 'compute');
    await page.keyboard.press('Enter');
    assert.deepEqual(await openBox(page), { text: FALLS, error: false });
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => !document.getElementById('message').open);
    assert.equal(await focusedId(), 'compute');
    assert.deepEqual(await results(page), ['20', '30', '2,04081632647771', '35,3479756640601', '5,10204081606203']);
    // Tab skips the read-only results and reaches the other buttons.
    const order = [];
    for (let i = 0; i < 3; i++) {
      await page.keyboard.press('Tab');
      order.push(await focusedId());
    }
    assert.deepEqual(order, ['clear', 'help', 'solution']);
  });

  it('announces the results to screen readers', async () => {
    assert.match(await page.$eval('#announce', (a) => a.textContent),
      /Начальная скорость V0= 20; Угол броска α= 30; .*Максимальная высота полета h= 5,10204081606203/);
  });
});
