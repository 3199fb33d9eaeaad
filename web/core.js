// SPDX-License-Identifier: MIT
// Loads the program's core (WebAssembly) and gives the page one small interface to it. The page
// computes nothing itself: every result, message, filter decision, solution text and answer key
// comes from here.
//
// Served over http(s) the core is zenovar-core.js with zenovar-core.wasm beside it. Opened
// straight from a folder (file://) the browser refuses to fetch the .wasm, so the core is then
// zenovar-core-single.js, the same build with the WebAssembly embedded. (The keys' worker,
// keys-worker.js, loads the core for itself.)
//
// window.ZenovarCore.ready resolves to:
//   compute(first, second, text1, text2) -> [action, ...] in the order the page plays them:
//     {kind: 'focus', field: 1 | 2}
//     {kind: 'message', text}
//     {kind: 'results', texts: [5 strings], values: [5 numbers]}   (V0, α, t, S, h)
//     {kind: 'verdict', code, text}
//     {kind: 'fail', error, message, boxText}                       (always the last)
//   solution(first, second, text1, text2, digits) -> string | null
//   solutionMarkup(first, second, text1, text2, digits, mathml) -> the same as an HTML fragment,
//     its formulas in MathML or as plain text (src/web/README.md)
//   drawing(first, second, text1, text2, roomWidth, roomHeight, leastWidth, leastHeight)
//     -> what the drawing of that compute shows, scaled for the room, or null (src/web/README.md)
//   filterTyped(text) -> the text the value field inserts for these typed characters
//   help() -> {lines}: the help text line by line, '' where the formulas stand
//   catalogue() -> [{key, listText, symbol, unit}]: the five quantities in list order
//   keys(sheetName) -> the core's answer key session, as the module gives it (key-maker.js uses it)
(function () {
  'use strict';

  // The page's interface over the module's own.
  function wrap(module) {
    return {
      compute: (first, second, text1, text2) => module.compute(first, second, text1, text2),
      solution: (first, second, text1, text2, digits) =>
        module.solution(first, second, text1, text2, digits),
      solutionMarkup: (first, second, text1, text2, digits, mathml) =>
        module.solutionMarkup(first, second, text1, text2, digits, mathml),
      drawing: (first, second, text1, text2, roomWidth, roomHeight, leastWidth, leastHeight) =>
        module.drawing(first, second, text1, text2, roomWidth, roomHeight, leastWidth, leastHeight),
      filterTyped: (text) => module.filterTyped(text),
      help: () => module.help(),
      catalogue: () => module.catalogue(),
      keys: (sheetName, options) => module.keys(sheetName, options),
    };
  }

  const fromFolder = location.protocol === 'file:';
  const script = fromFolder ? 'zenovar-core-single.js' : 'zenovar-core.js';

  // The web app manifest, for adding the page to a home screen; a page opened from a folder
  // cannot read it (nor be added), so it is named only when served.
  if (!fromFolder) {
    const manifest = document.createElement('link');
    manifest.rel = 'manifest';
    manifest.href = 'manifest.webmanifest';
    document.head.appendChild(manifest);
  }

  function loadScript(src) {
    return new Promise((resolve, reject) => {
      const element = document.createElement('script');
      element.src = src;
      element.async = true;
      element.onload = resolve;
      element.onerror = () => reject(new Error('не удалось загрузить ' + src));
      document.head.appendChild(element);
    });
  }

  async function load() {
    if (typeof WebAssembly !== 'object') throw new Error('браузер не поддерживает WebAssembly');
    // Not before the first screen is painted (index.html's first script says when).
    if (window.ZenovarEarly) await window.ZenovarEarly.painted;
    await loadScript(script);
    if (typeof globalThis.ZenovarModule !== 'function') throw new Error(script + ' без ядра');
    const module = await globalThis.ZenovarModule({});
    return wrap(module);
  }

  const ready = load();
  ready.then(() => performance.mark('zenovar-core-ready'), () => {});
  window.ZenovarCore = { ready, fromFolder, loadScript };
})();
