// SPDX-License-Identifier: MIT
// The web page's core under Node, by hand: its files' sizes raw and compressed, the time to
// compile and start it, one compute, one worked solution, and answer keys in rows a second.
//
//   node bench/web_core.mjs [CORE_DIR] [ROWS]   (defaults: build/wasm/src/web, 100000)
//
// Node runs the same WebAssembly as the browsers' engines (V8 here, as in Chromium): the times
// are those of the core alone, without the page; bench/web_page.mjs measures the page.
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { performance } from 'node:perf_hooks';
import vm from 'node:vm';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';

const dir = process.argv[2] ?? 'build/wasm/src/web';
const rows = Number(process.argv[3] ?? 100000);

const kb = (n) => (n / 1024).toFixed(1).padStart(7) + ' KiB';
console.log('file                        raw        gzip -9    brotli -11');
for (const name of ['zenovar-core.js', 'zenovar-core.wasm', 'zenovar-core-single.js']) {
  const bytes = readFileSync(path.join(dir, name));
  const gzip = gzipSync(bytes, { level: 9 }).length;
  const brotli = brotliCompressSync(bytes, {
    params: { [constants.BROTLI_PARAM_QUALITY]: 11, [constants.BROTLI_PARAM_SIZE_HINT]: bytes.length },
  }).length;
  console.log(`${name.padEnd(24)} ${kb(bytes.length)} ${kb(gzip)} ${kb(brotli)}`);
}

// The median of `runs` timings of `fn`, each over `inner` calls, in microseconds a call.
function time(fn, runs = 15, inner = 200) {
  const each = [];
  for (let r = 0; r < runs; r++) {
    const start = performance.now();
    for (let i = 0; i < inner; i++) fn(i);
    each.push(((performance.now() - start) * 1000) / inner);
  }
  each.sort((a, b) => a - b);
  return each[Math.floor(runs / 2)];
}

const loadStart = performance.now();
vm.runInThisContext(readFileSync(path.join(dir, 'zenovar-core.js'), 'utf8'));
const core = await globalThis.ZenovarModule({ wasmBinary: readFileSync(path.join(dir, 'zenovar-core.wasm')) });
console.log(`\nscript, compile and start: ${(performance.now() - loadStart).toFixed(1)} ms`);

const cases = [
  ['typical (v0, angle)', 'v0', 'angle', '20', '30'],
  ['two angles (v0, range)', 'v0', 'range', '20', '35,3479756640601'],
  ['range and height', 'range', 'height', '100', '20'],
  ['long text (28 digits, big exponent)', 'v0', 'angle', '1234567890123456789012345678e-20', '45'],
  ['not a number', 'v0', 'angle', '2x', '30'],
  ['empty field', 'v0', 'angle', '', '30'],
];
// Warm up: the engine compiles the hot code again, optimised, after its first calls.
for (let i = 0; i < 2000; i++) {
  for (const [, a, b, t1, t2] of cases) core.solution(a, b, t1, t2), core.compute(a, b, t1, t2);
}
console.log('\none call, µs (median of 15 runs of 200)        compute   solution');
for (const [name, a, b, t1, t2] of cases) {
  const compute = time(() => core.compute(a, b, t1, t2));
  const solution = time(() => core.solution(a, b, t1, t2));
  console.log(`${name.padEnd(44)} ${compute.toFixed(1).padStart(8)} ${solution.toFixed(1).padStart(10)}`);
}

// A sheet as a spreadsheet in Russian saves it, typical school values, as bench/batch.sh makes.
let seed = 20261215;
const random = () => ((seed = (seed * 1103515245 + 12345) % 2147483648) / 2147483648);
const lines = ['\ufeffv0;angle'];
for (let i = 0; i < rows; i++) {
  lines.push(`${5 + Math.floor(random() * 60)},${Math.floor(random() * 10)};` +
             `${10 + Math.floor(random() * 70)},${Math.floor(random() * 100)}`);
}
const sheet = new TextEncoder().encode(lines.join('\r\n') + '\r\n');
for (const [label, options] of [['CSV', {}], ['CSV with solutions', { solution: true }]]) {
  const start = performance.now();
  const session = core.keys('sheet.csv', options);
  let out = 0;
  for (let at = 0; at < sheet.length; at += 64 * 1024) {
    out += session.push(sheet.subarray(at, at + 64 * 1024)).length;
  }
  const end = session.finish();
  out += end.bytes.length;
  const seconds = (performance.now() - start) / 1000;
  console.log(`\nanswer key, ${label}: ${end.summary.rows} rows in ${seconds.toFixed(2)} s, ` +
              `${Math.round(end.summary.rows / seconds)} rows a second, ${(out / 1048576).toFixed(1)} MiB`);
}
