// SPDX-License-Identifier: MIT
// A stand-in for the WebAssembly core while it is being built: the same interface, with just
// enough behaviour (the base pair, the messages, a failure of each kind, a trivial key) for the
// page to be developed and its browser test harness to run. TODO: removed once the real core
// is in the site.
(function () {
  'use strict';
  const keys = ['v0', 'angle', 'time', 'range', 'height'];
  const verdicts = [
    ['falls', 'Тело упадет  на Землю', (v) => v < 7910],
    ['earth-satellite', 'Тело станет спутником Земли', (v) => v >= 7910 && v < 11200],
    ['sun-satellite', 'Тело станет спутником Солнца', (v) => v >= 11200 && v < 16650],
    ['leaves-solar-system', 'Тело покинет пределы Солнечной системы', (v) => v >= 16650],
  ];
  class Failure extends Error {
    constructor(error, message) { super(message); this.error = error; }
  }
  function read(text) {
    if (!/^\d+(,\d*)?$/.test(text)) throw new Failure('convert', '"' + text + '" is an invalid float');
    return Number(text.replace(',', '.'));
  }
  function write(v) {
    if (!Number.isFinite(v)) return String(v);
    return String(Number(v.toPrecision(15))).replace('.', ',');
  }
  function boxText(message) {
    return (message.endsWith('.') ? message : message + '.') +
      '\n\nPress OK to ignore and risk data corruption.\nPress Abort to kill the program.';
  }
  function div(a, b) {
    if (b === 0) throw a === 0 ? new Failure('invalid-operation', 'Invalid floating point operation')
      : new Failure('division-by-zero', 'Division by zero');
    return a / b;
  }
  function solve(first, second, text1, text2) {
    const p1 = keys.indexOf(first), p2 = keys.indexOf(second);
    const given = {}; given[p1] = text1; given[p2] = text2;
    const G = 9.8, PI = 3.1415926535;
    let V0, A0, T, S, H;
    if (given[0] !== undefined && given[1] !== undefined) {
      V0 = read(given[0]); A0 = read(given[1]);
      const A = A0 * PI / 180;
      S = V0 * V0 * Math.sin(A * 2) / G; H = Math.sin(A) ** 2 * V0 * V0 / 19.6; T = V0 * 2 * Math.sin(A) / G;
    } else if (given[0] !== undefined && given[2] !== undefined) {
      V0 = read(given[0]); T = read(given[2]);
      const SI = div(T * G, V0 * 2);
      if (SI > 1) throw new Failure('invalid-operation', 'Invalid floating point operation');
      A0 = Math.asin(SI) * 180 / PI;
      S = V0 * V0 * 2 * SI * Math.sqrt(1 - SI * SI) / G; H = V0 * V0 / 19.6 * SI * SI;
    } else {
      return null;
    }
    return [V0, A0, T, S, H];
  }
  function compute(first, second, text1, text2) {
    if (text1 === '') return [{ kind: 'focus', field: 1 }, { kind: 'message', text: 'Введите данные' }];
    if (text2 === '') return [{ kind: 'focus', field: 2 }, { kind: 'message', text: 'Введите данные' }];
    const plan = [];
    if (first === second || [first, second].sort().join() === 'height,time') {
      plan.push({ kind: 'message', text: 'Невозможно вычислить' });
      return plan;
    }
    try {
      const values = solve(first, second, text1, text2);
      if (!values) return plan;
      plan.push({ kind: 'results', texts: values.map(write), values });
      const [code, text] = verdicts.find((v) => v[2](values[0]));
      plan.push({ kind: 'verdict', code, text });
    } catch (e) {
      plan.push({ kind: 'fail', error: e.error, message: e.message, boxText: boxText(e.message) });
    }
    return plan;
  }
  function solution(first, second, text1, text2, digits) {
    const plan = compute(first, second, text1, text2);
    const results = plan.find((a) => a.kind === 'results');
    if (!results) return null;
    return 'Дано:\n' + first + ' = ' + text1 + '\n' + second + ' = ' + text2 + '\n\nОтвет (' + digits +
      '):\n' + results.texts.join('\n') + '\n';
  }
  function filterTyped(text) {
    let out = '';
    for (const c of text) {
      if (c >= '0' && c <= '9') out += c;
      else if (c === ',' || c === '.') out += ',';
    }
    return out;
  }
  function keysSession(sheetName) {
    const decoder = new TextDecoder();
    const encoder = new TextEncoder();
    let pending = '', header = null, rows = 0, withMessages = 0;
    function line(text) {
      if (header === null) { header = text; return text + ';v0;angle;time;range;height;verdict;message\n'; }
      if (text.trim() === '') return '';
      rows++;
      const [a, b] = text.split(';');
      const plan = compute('v0', 'angle', a || '', b || '');
      const results = plan.find((x) => x.kind === 'results');
      const verdict = plan.find((x) => x.kind === 'verdict');
      const message = plan.find((x) => x.kind === 'message' || x.kind === 'fail');
      if (message) withMessages++;
      return text + ';' + (results ? results.texts.join(';') : ';;;;') + ';' + (verdict ? verdict.code : '') +
        ';' + (message ? message.text || message.message : '') + '\n';
    }
    return {
      push(bytes) {
        pending += decoder.decode(bytes, { stream: true });
        const lines = pending.split('\n');
        pending = lines.pop();
        return encoder.encode(lines.map((l) => line(l.replace(/\r$/, ''))).join(''));
      },
      finish() {
        pending += decoder.decode();
        const bytes = encoder.encode(pending ? line(pending) : '');
        if (header === null || !header.includes(';')) {
          return { bytes: new Uint8Array(0), summary: { status: 'refused', rows: 0, rowsWithMessages: 0,
            message: 'В первой строке таблицы не найдены названия двух величин', fileName: '' } };
        }
        return { bytes, summary: { status: 'done', rows, rowsWithMessages: withMessages, message: '',
          fileName: sheetName.replace(/\.[^.]*$/, '') + '-ключ.csv' } };
      },
      cancel() {},
      delete() {},
    };
  }
  const help = {
    lines: ['Программа "Зеновар" предназначена',
      'для решения задач школьного курса физики на баллистическое движение.',
      'Параметры баллистического движения изображены на картинке, это:',
      'дальность полета S,', 'начальная скорость v0.',
      'Основные формулы, определяющие баллистическое движение:', '',
      'Единственная неопределенная комбинация — это время полета и высота полета.',
      'Зная только эти параметры, рассчитать остальные невозможно.'],
    formulas: ['S = ϑ0² / g · sin 2α', 'h = ϑ0² / (2g) · sin²α', 't = 2·ϑ0·sin α / g'],
  };
  help.text = help.lines.join(' ');
  const catalogue = [
    { key: 'v0', listText: 'начальной скорости (м/с)', symbol: 'V0', unit: 'м/с' },
    { key: 'angle', listText: 'угла броска (градусы)', symbol: 'α', unit: '°' },
    { key: 'time', listText: 'времени полета (сек)', symbol: 't', unit: 'с' },
    { key: 'range', listText: 'дальности полета (м)', symbol: 'S', unit: 'м' },
    { key: 'height', listText: 'максимальной высоты полета (м)', symbol: 'h', unit: 'м' },
  ];
  globalThis.ZenovarModule = async function () {
    await new Promise((resolve) => setTimeout(resolve, 20));
    return { compute, solution, filterTyped, keys: keysSession, help: () => help,
      catalogue: () => catalogue, version: () => 'mock' };
  };
})();
