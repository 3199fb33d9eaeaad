// SPDX-License-Identifier: MIT
// The WebAssembly core against the reference, under Node: reads the cases with the reference's
// answers (wasm_cases.cpp, one JSON object a line) from standard input and runs each on the
// core, byte for byte. Every compute whose two texts are UTF-8 also runs through the page's own
// call, compute(), with JavaScript strings, as the page makes it.
//
//   zenovar_wasm_cases | node wasm_differential.mjs CORE_DIR PROBE_DIR
//
// CORE_DIR holds zenovar-core.js and zenovar-core.wasm (the page's core); PROBE_DIR
// zenovar-core-probe.js and .wasm (the same libraries, called on bytes). Exit status 0 when
// nothing differs; the first differences are shown.
import { readFileSync } from 'node:fs';
import { createInterface } from 'node:readline';
import path from 'node:path';
import vm from 'node:vm';

const [coreDir, probeDir] = process.argv.slice(2);
if (!coreDir || !probeDir) {
  console.error('usage: node wasm_differential.mjs CORE_DIR PROBE_DIR < cases');
  process.exit(2);
}

// The loaders are classic scripts for the browser: run them here as the page would, and hand
// them the WebAssembly bytes (their own fetch of a file path does not work under Node).
async function load(dir, name, factory) {
  vm.runInThisContext(readFileSync(path.join(dir, `${name}.js`), 'utf8'), { filename: name });
  const wasmBinary = readFileSync(path.join(dir, `${name}.wasm`));
  return globalThis[factory]({ wasmBinary });
}

const core = await load(coreDir, 'zenovar-core', 'ZenovarModule');
const probe = await load(probeDir, 'zenovar-core-probe', 'ZenovarProbe');

const keys = ['v0', 'angle', 'time', 'range', 'height'];
const utf8 = new TextDecoder('utf-8', { fatal: true });
const fromHex = (hex) => Buffer.from(hex, 'hex');
const toHex = (bytes) => Buffer.from(bytes).toString('hex');
const show = (bytes) => JSON.stringify(Buffer.from(bytes).toString('latin1'));

function pageLines(plan) {
  return plan
    .map((action) => {
      switch (action.kind) {
        case 'focus': return `focus ${action.field}`;
        case 'message': return `message ${action.text}`;
        case 'verdict': return `message ${action.text}`;
        case 'results': return `results ${action.texts.join('|')}`;
        case 'fail': return `fail ${action.error} ${action.message}`;
        default: return `unknown action ${JSON.stringify(action)}`;
      }
    })
    .map((line) => line + '\n')
    .join('');
}

const counts = { read: 0, write: 0, solve: 0, page: 0 };
let differences = 0;
const shown = [];
function differ(what) {
  differences += 1;
  if (shown.length < 12) shown.push(what);
}

const lines = createInterface({ input: process.stdin, crlfDelay: Infinity });
for await (const line of lines) {
  if (!line.startsWith('{')) {
    console.log(line);  // the run's size and seed
    continue;
  }
  const c = JSON.parse(line);
  if (c.read !== undefined) {
    counts.read += 1;
    const got = probe.read(fromHex(c.read), c.d, c.t);
    if (got !== c.want) differ(`read ${show(fromHex(c.read))} [${c.d}|${c.t}]: ${got}, want ${c.want}`);
  } else if (c.write !== undefined) {
    counts.write += 1;
    const got = toHex(probe.write(c.write, c.d));
    if (got !== c.want) {
      differ(`write ${c.write} [${c.d}]: ${show(fromHex(got))}, want ${show(fromHex(c.want))}`);
    }
  } else if (c.solve !== undefined) {
    counts.solve += 1;
    const [p1, p2] = c.solve;
    const a = fromHex(c.a);
    const b = fromHex(c.b);
    const got = toHex(probe.plan(p1, p2, a, b, c.d, c.t));
    const where = `compute(${p1}, ${p2}, ${show(a)}, ${show(b)}) [${c.d}|${c.t}]`;
    if (got !== c.want) {
      differ(`${where}:\n    got  ${show(fromHex(got))}\n    want ${show(fromHex(c.want))}`);
    }
    let texts;
    try {
      texts = [utf8.decode(a), utf8.decode(b)];
    } catch {
      continue;  // not text a page can hold
    }
    counts.page += 1;
    const plan = core.compute(keys[p1] ?? null, keys[p2] ?? null, texts[0], texts[1],
                              { decimalSeparator: c.d, thousandSeparator: c.t });
    const page = pageLines(plan);
    const want = new TextDecoder().decode(fromHex(c.want));
    if (page !== want) {
      differ(`page's ${where}:\n    got  ${JSON.stringify(page)}\n    want ${JSON.stringify(want)}`);
    }
  } else {
    differ(`unknown case ${line}`);
  }
}

for (const what of shown) console.log(what);
const total = counts.read + counts.write + counts.solve;
console.log(`WebAssembly core against the reference: ${counts.read} texts read, ${counts.write} ` +
            `values written, ${counts.solve} computes (${counts.page} of them also through ` +
            `the page's call): ${differences} differences`);
if (total === 0) {
  console.log('no cases were given');
  process.exit(1);
}
process.exit(differences === 0 ? 0 : 1);
