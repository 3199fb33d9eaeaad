// SPDX-License-Identifier: MIT
// The page before it is ready, as on a slow link: from its first paint, with its script files
// held back, a tap goes nowhere and what is typed shows, filtered; while the core is on its way
// the page says it is loading, and a tap computes once when the core is there, with what the
// fields hold then; the core's files are fetched once.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { blank, closeBox, holdBack, openBox, PHONE, results, start } from './support/browser.mjs';

const BASE = ['20', '30', '2,04081632647771', '35,3479756640601', '5,10204081606203'];
const FALLS = 'Тело упадет  на Землю';

let session;

before(async () => {
  session = await start();
});
after(async () => {
  await session.close();
});

// What the page shows of its loading.
const loadingState = (page) => page.evaluate(() => ({
  core: document.documentElement.dataset.core,
  status: document.getElementById('core-state').textContent,
  busy: document.getElementById('compute').getAttribute('aria-busy'),
  disabled: document.getElementById('compute').disabled,
}));

// A fresh browser context each time, so that no cache and no service worker help the page.
async function fresh(viewport = PHONE) {
  const context = await session.browser.createBrowserContext();
  const page = await blank(context, viewport);
  page.context = context;
  return page;
}

describe('with its script files held back', () => {
  it('a tap on «Вычислить» goes nowhere, typed text shows at once, filtered, and shortcuts type nothing', async () => {
    const page = await fresh();
    const cdp = await page.createCDPSession();
    await cdp.send('Network.enable');
    await cdp.send('Network.setBlockedURLs', { urls: ['*.js', '*.wasm'] });
    await page.goto(session.url, { waitUntil: 'load' });
    await page.evaluate(() => { window.samePage = true; });
    assert.deepEqual(await loadingState(page), { core: 'loading', status: 'Загрузка…', busy: 'true', disabled: false });

    await page.type('#value1', '12.5');
    await page.type('#value2', '-3e0 ');
    assert.deepEqual(await page.$$eval('#value1, #value2', (fields) => fields.map((f) => f.value)), ['12,5', '30']);
    // A phone keyboard's composed text passes the same filter.
    await page.focus('#value1');
    await cdp.send('Input.imeSetComposition', { text: '+7.', selectionStart: 3, selectionEnd: 3 });
    await cdp.send('Input.insertText', { text: '+7.' });
    assert.equal(await page.$eval('#value1', (f) => f.value), '12,57,');
    await page.keyboard.down('Control');
    await page.keyboard.press('KeyX', { commands: ['cut'] });
    await page.keyboard.up('Control');
    assert.equal(await page.$eval('#value1', (f) => f.value), '12,57,');

    await page.tap('#compute');
    await page.focus('#value2');
    await page.keyboard.press('Enter');
    await new Promise((resolve) => setTimeout(resolve, 300));
    assert.equal(page.url(), session.url);
    assert.equal(await page.evaluate(() => window.samePage), true);
    assert.deepEqual(await page.$$eval('#value1, #value2', (fields) => fields.map((f) => f.value)), ['12,57,', '30']);
    await page.context.close();
  });
});

describe('while the core loads', () => {
  it('says so, and a tap computes once the core is there, with the fields as they are then', async () => {
    const page = await fresh();
    const wasm = await holdBack(page, 'zenovar-core.wasm');
    const requests = [];
    page.on('request', (request) => requests.push(new URL(request.url()).pathname));
    await page.goto(session.url, { waitUntil: 'load' });
    await page.waitForFunction(() => window.ZenovarPage !== undefined);
    assert.deepEqual(await loadingState(page), { core: 'loading', status: 'Загрузка…', busy: 'true', disabled: false });

    await page.type('#value1', '20');
    await page.type('#value2', '3');
    await page.tap('#compute');
    await page.tap('#compute');
    assert.match((await loadingState(page)).status, /^Загрузка… Вычисление/);
    await page.type('#value2', '0');
    assert.equal(await page.$eval('#message', (box) => box.open), false);

    await wasm.release();
    assert.deepEqual(await openBox(page), { text: FALLS, error: false });
    await closeBox(page);
    await page.waitForFunction(() => document.documentElement.dataset.computing === 'no');
    assert.deepEqual(await results(page), BASE);
    await new Promise((resolve) => setTimeout(resolve, 300));
    assert.equal(await page.$eval('#message', (box) => box.open), false, 'one compute, not one a tap');
    assert.deepEqual(await loadingState(page), { core: 'ready', status: '', busy: null, disabled: false });
    // The preloaded core is the one the loader takes: each file fetched once.
    for (const file of ['/zenovar-core.js', '/zenovar-core.wasm']) {
      assert.equal(requests.filter((path) => path === file).length, 1, file);
    }
    assert.deepEqual(page.problems, []);
    await page.context.close();
  });

  it('a tap before the page\'s own script ran computes once, when all of it is there', async () => {
    const page = await fresh();
    const script = await holdBack(page, 'page.js');
    // The deferred scripts hold the document's end back: no waiting for it here.
    const loading = page.goto(session.url, { waitUntil: 'load' });
    await page.waitForSelector('#value2');
    await page.type('#value1', '20');
    await page.type('#value2', '30');
    await page.tap('#compute');
    await script.release();
    await loading;
    assert.deepEqual(await openBox(page), { text: FALLS, error: false });
    await closeBox(page);
    await page.waitForFunction(() => document.documentElement.dataset.computing === 'no');
    assert.deepEqual(await results(page), BASE);
    await page.context.close();
  });
});

// The core's files are asked for once the first screen is on the display, so that on a slow link
// they do not hold its drawing back; a tab opened in the background paints nothing and asks for
// them at once (waiting there for a paint would leave it loading until it is shown); a browser
// that reports no paints asks after its first frame.
describe("the core's files", () => {
  const cases = [
    { name: 'in a visible tab, are asked for once the first screen is painted', afterPaint: true },
    { name: 'in a hidden tab, are asked for at once', afterPaint: false,
      stub: () => Object.defineProperty(document, 'visibilityState', { get: () => 'hidden' }) },
    { name: 'where paints are not reported, are asked for all the same', afterPaint: undefined,
      stub: () => Object.defineProperty(PerformanceObserver, 'supportedEntryTypes', { get: () => ['mark'] }) },
  ];
  for (const { name, afterPaint, stub } of cases) {
    it(name, async () => {
      const page = await fresh();
      if (stub) await page.evaluateOnNewDocument(stub);
      await page.goto(session.url, { waitUntil: 'load' });
      await page.waitForFunction(() => document.documentElement.dataset.core === 'ready');
      const { paint, starts, keysModule } = await page.evaluate(() => ({
        paint: performance.getEntriesByName('first-contentful-paint')[0].startTime,
        starts: ['zenovar-core.js', 'zenovar-core.wasm'].map((file) => performance.getEntriesByType('resource')
          .filter((entry) => new URL(entry.name).pathname === '/' + file).map((entry) => entry.startTime)),
        keysModule: performance.getEntriesByType('resource').filter((entry) => /zenovar-keys/.test(entry.name)).length,
      }));
      // The spreadsheets' module is the keys worker's, for an .ods or .xlsx only.
      assert.equal(keysModule, 0, 'the page asked for the keys module');
      for (const [i, file] of ['zenovar-core.js', 'zenovar-core.wasm'].entries()) {
        assert.equal(starts[i].length, 1, `${file} fetched once`);
        if (afterPaint === undefined) continue;
        assert.equal(starts[i][0] >= paint, afterPaint, `${file} at ${starts[i][0]} ms, first paint at ${paint} ms`);
      }
      assert.deepEqual(page.problems, []);
      await page.context.close();
    });
  }
});
