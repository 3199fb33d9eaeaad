// SPDX-License-Identifier: MIT
// The answer keys' module (src/web/keys/README.md) loaded under Node from `dir`, which holds
// zenovar-keys.js and zenovar-keys.wasm: the build's folder or the site's.
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import vm from 'node:vm';

export async function loadKeysModule(dir) {
  vm.runInThisContext(readFileSync(join(dir, 'zenovar-keys.js'), 'utf8'));
  return globalThis.ZenovarKeysModule({ wasmBinary: readFileSync(join(dir, 'zenovar-keys.wasm')) });
}
